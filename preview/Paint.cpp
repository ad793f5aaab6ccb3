#include "preview/Paint.h"

#include <algorithm>
#include <bit>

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

}  // namespace

RgbImage Paint(const TextLayout& layout, const Bitmap& strike, const PaintStyle& style) {
  RgbImage image(layout.Width(), layout.Height(), style.colours.paper);
  const InkTable ink = MakeInkTable(style);
  for (const PlacedGlyph& glyph : layout.glyphs) PaintGlyph(glyph, layout, strike, ink, image);
  return image;
}

RgbImage PaintText(const FontRecord& record, const Bitmap& strike, std::string_view text,
                   const PaintStyle& style) {
  return Paint(LayOutText(record, strike, text), strike, style);
}

}  // namespace trichrome::preview
