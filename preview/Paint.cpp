// SPDX-License-Identifier: MIT
#include "preview/Paint.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace trichrome::preview {
namespace {

std::uint8_t ChannelOf(const Rgb& colour, int channel) {
  return channel == 0 ? colour.red : channel == 1 ? colour.green : colour.blue;
}

// Where a lit bit lands: for a run of strike bits whose first one falls on sub-pixel
// position p of a pixel, bit k of the run lands on byte offset[p][k] counted from that
// pixel's first byte, and takes the value value[p][k].
struct InkTable {
  std::uint8_t offset[3][8];
  std::uint8_t value[3][8];
};

InkTable MakeInkTable(const PaintStyle& style) {
  InkTable table{};
  for (int p = 0; p < 3; ++p) {
    for (int k = 0; k < 8; ++k) {
      const int channel = ChannelAt((p + k) % 3, style.order);
      table.offset[p][k] = static_cast<std::uint8_t>(3 * ((p + k) / 3) + channel);
      table.value[p][k] = ChannelOf(style.colours.ink, channel);
    }
  }
  return table;
}

void PaintGlyph(const PlacedGlyph& glyph, const TextLayout& layout, const Bitmap& strike,
                const InkTable& ink, RgbImage& image) {
  const int first = glyph.entry.offset;
  const int end = std::min(first + glyph.entry.width, strike.Width());
  const int rows = std::min(layout.rows, strike.Height());
  const std::int64_t top = std::int64_t{glyph.line} * layout.lineStep;
  // The image column of the glyph's first strike column, as a pixel and a sub-pixel.
  const std::int64_t start = glyph.left - layout.firstColumn;
  const auto startPixel = static_cast<std::size_t>(start / 3);
  const auto startPosition = static_cast<int>(start % 3);
  for (int row = 0; row < rows && top + row < image.Height(); ++row) {
    const std::uint8_t* bits = strike.ScanLine(row);
    std::uint8_t* pixel = image.Row(static_cast<int>(top + row)) + 3 * startPixel;
    int position = startPosition;
    // A strike byte at a time: only its lit bits cost anything, and most are unlit.
    for (int column = first; column < end;) {
      const int count = std::min(end, (column | 7) + 1) - column;
      auto run = static_cast<std::uint8_t>(bits[column >> 3] << (column & 7));
      run &= static_cast<std::uint8_t>(0xFF00 >> count);
      while (run != 0) {
        const int k = std::countl_zero(run);
        pixel[ink.offset[position][k]] = ink.value[position][k];
        run &= static_cast<std::uint8_t>(~(0x80 >> k));
      }
      position += count;
      pixel += 3 * (position / 3);
      position %= 3;
      column += count;
    }
  }
}

// The strike's bit for column `column` of a row, unlit past the strike.
bool Lit(const std::uint8_t* bits, int width, int column) {
  return column < width && (bits[column >> 3] & (0x80 >> (column & 7))) != 0;
}

// Paints each line's cell softened (PaintStyle::filtered) over the paper.
void PaintFiltered(const TextLayout& layout, const Bitmap& strike, const PaintStyle& style,
                   RgbImage& image) {
  std::uint8_t level[5][3];  // [quarters of ink][channel]
  for (int n = 0; n <= 4; ++n) {
    for (int channel = 0; channel < 3; ++channel) {
      level[n][channel] = FilteredLevel(ChannelOf(style.colours.ink, channel),
                                        ChannelOf(style.colours.paper, channel), n);
    }
  }
  const int rows = std::min(layout.rows, strike.Height());
  std::vector<std::uint8_t> lit;
  for (std::size_t line = 0; line < layout.cells.size(); ++line) {
    const LineCell& cell = layout.cells[line];
    const auto width = static_cast<std::size_t>(cell.right - cell.left);
    const std::int64_t top = static_cast<std::int64_t>(line) * layout.lineStep;
    for (int row = 0; row < rows && top + row < image.Height(); ++row) {
      // The line's bits across its cell, with an unlit column either side.
      lit.assign(width + 2, 0);
      for (const PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.line != static_cast<int>(line)) continue;
        for (int k = 0; k < glyph.entry.width; ++k) {
          if (Lit(strike.ScanLine(row), strike.Width(), glyph.entry.offset + k)) {
            lit[static_cast<std::size_t>(glyph.left + k - cell.left) + 1] = 1;
          }
        }
      }
      std::uint8_t* pixels = image.Row(static_cast<int>(top + row));
      for (std::size_t i = 0; i < width; ++i) {
        const int n = lit[i] + 2 * lit[i + 1] + lit[i + 2];
        const std::int64_t column = cell.left + static_cast<std::int64_t>(i) - layout.firstColumn;
        const int channel = ChannelAt(static_cast<int>(column % 3), style.order);
        pixels[3 * (column / 3) + channel] = level[n][channel];
      }
    }
  }
}

}  // namespace

std::uint8_t FilteredLevel(std::uint8_t ink, std::uint8_t paper, int n) {
  std::uint32_t v = (std::uint32_t{paper} * paper * static_cast<std::uint32_t>(4 - n) +
                     std::uint32_t{ink} * ink * static_cast<std::uint32_t>(n)) / 4;
  // Rounded-down square root, a bit at a time.
  std::uint32_t root = 0;
  for (std::uint32_t bit = 1u << 14; bit != 0; bit >>= 2) {
    if (v >= root + bit) {
      v -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return static_cast<std::uint8_t>(root);
}

RgbImage Paint(const TextLayout& layout, const Bitmap& strike, const PaintStyle& style) {
  RgbImage image(layout.Width(), layout.Height(), style.colours.paper);
  if (style.filtered) {
    PaintFiltered(layout, strike, style, image);
    return image;
  }
  const InkTable ink = MakeInkTable(style);
  for (const PlacedGlyph& glyph : layout.glyphs) PaintGlyph(glyph, layout, strike, ink, image);
  return image;
}

RgbImage PaintText(const FontRecord& record, const Bitmap& strike, std::string_view text,
                   const PaintStyle& style) {
  return Paint(LayOutText(record, strike, text), strike, style);
}

}  // namespace trichrome::preview
