// SPDX-License-Identifier: MIT
#include "quality/InkImage.h"

namespace trichrome::quality {

InkImage FromLevels(const InkLevels& levels) {
  InkImage image{levels.left, levels.top, levels.width, levels.height, {}};
  image.ink.reserve(levels.levels.size());
  for (const std::uint8_t level : levels.levels) image.ink.push_back(static_cast<float>(level) / 255.0f);
  return image;
}

InkImage FromBits(const std::uint8_t* bits, std::size_t rowBytes, int firstBit, int width, int height, int left, int top) {
  InkImage image{left, top, width, height, std::vector<float>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = bits + static_cast<std::size_t>(y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      const int bit = firstBit + x;
      image.At(x, y) = (row[bit >> 3] >> (7 - (bit & 7))) & 1 ? 1.0f : 0.0f;
    }
  }
  return image;
}

InkImage ShownGlyph(const FontRecord& record, const Bitmap& strike, int code) {
  const GlyphEntry& e = record.Entry(code);
  if (e.width == 0 || strike.Height() == 0) return InkImage{e.leftBearing, record.header.ascent, 0, 0, {}};
  const std::size_t rowBytes = strike.Height() > 1
                                   ? static_cast<std::size_t>(strike.ScanLine(1) - strike.ScanLine(0))
                                   : static_cast<std::size_t>((strike.Width() + 7) / 8);
  return FromBits(strike.ScanLine(0), rowBytes, e.offset, e.width, strike.Height(), e.leftBearing,
                  record.header.ascent);
}

InkImage Filtered(const InkImage& image, DisplayFilter filter) {
  if (filter == DisplayFilter::None || image.Empty()) return image;
  InkImage out{image.left - 1, image.top, image.width + 2, image.height,
               std::vector<float>(static_cast<std::size_t>(image.width + 2) * static_cast<std::size_t>(image.height))};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const float a = image.At(x, y);
      out.At(x, y) += 0.25f * a;
      out.At(x + 1, y) += 0.5f * a;
      out.At(x + 2, y) += 0.25f * a;
    }
  }
  return out;
}

}  // namespace trichrome::quality
