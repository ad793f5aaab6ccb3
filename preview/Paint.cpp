#include "preview/Paint.h"

#include <algorithm>

namespace trichrome::preview {
namespace {

std::uint8_t ChannelOf(const Rgb& colour, int channel) {
  return channel == 0 ? colour.red : channel == 1 ? colour.green : colour.blue;
}

// Where each sub-pixel position's byte lies within a pixel, and the ink's value for it.
struct SubpixelInk {
  int channel[3];
  std::uint8_t value[3];
};

SubpixelInk MakeInk(const PaintStyle& style) {
  SubpixelInk ink{};
  for (int position = 0; position < 3; ++position) {
    ink.channel[position] = ChannelAt(position, style.order);
    ink.value[position] = ChannelOf(style.colours.ink, ink.channel[position]);
  }
  return ink;
}

void PaintGlyph(const PlacedGlyph& glyph, const TextLayout& layout, const Bitmap& strike,
                const SubpixelInk& ink, RgbImage& image) {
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
    int column = first;
    while (column < end) {
      const std::uint8_t byte = bits[column >> 3];
      const int stop = std::min(end, (column | 7) + 1);
      if (byte == 0) {
        // Most of a glyph's box is blank: an unlit byte moves along in one step.
        position += stop - column;
        pixel += 3 * (position / 3);
        position %= 3;
        column = stop;
        continue;
      }
      for (; column < stop; ++column) {
        if (byte & (0x80 >> (column & 7))) pixel[ink.channel[position]] = ink.value[position];
        if (++position == 3) {
          position = 0;
          pixel += 3;
        }
      }
    }
  }
}

}  // namespace

RgbImage Paint(const TextLayout& layout, const Bitmap& strike, const PaintStyle& style) {
  RgbImage image(layout.Width(), layout.Height(), style.colours.paper);
  const SubpixelInk ink = MakeInk(style);
  for (const PlacedGlyph& glyph : layout.glyphs) PaintGlyph(glyph, layout, strike, ink, image);
  return image;
}

RgbImage PaintText(const FontRecord& record, const Bitmap& strike, std::string_view text,
                   const PaintStyle& style) {
  return Paint(LayOutText(record, strike, text), strike, style);
}

}  // namespace trichrome::preview
