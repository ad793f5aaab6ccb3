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
  for (int row = 0; row < rows && top + row < image.Height(); ++row) {
    const std::uint8_t* bits = strike.ScanLine(row);
    std::uint8_t* out = image.Row(static_cast<int>(top + row));
    for (int column = first; column < end; ++column) {
      // Most of a glyph's box is blank: skip a whole unlit byte at once.
      if (bits[column >> 3] == 0) {
        column |= 7;
        continue;
      }
      if (!(bits[column >> 3] & (0x80 >> (column & 7)))) continue;
      const std::int64_t at = glyph.left + (column - first) - layout.firstColumn;
      const auto position = static_cast<int>(at % 3);
      out[3 * (at / 3) + ink.channel[position]] = ink.value[position];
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
