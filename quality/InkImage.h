// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/ReferenceGlyphs.h"

namespace trichrome::quality {

// A glyph as the screen shows it or as the outline draws it: each sub-pixel's ink, 0 (paper)
// to 1 (no light). Column 0 lies `left` columns right of the pen, which stands on a pixel's
// left edge; the top edge of row 0 lies `top` rows above the baseline.
struct InkImage {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<float> ink;  // width x height, row by row

  float At(int x, int y) const { return ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  float& At(int x, int y) { return ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  bool Empty() const { return width == 0 || height == 0; }
};

// Levels 0..255 as ink 0..1.
InkImage FromLevels(const InkLevels& levels);

// A one-bit image (rows padded as `rowBytes`, most significant bit first) as ink.
InkImage FromBits(const std::uint8_t* bits, std::size_t rowBytes, int firstBit, int width, int height, int left, int top);

// The image that the record shows for a code (which must have an entry): its strike columns,
// every row of the cell, at its left bearing.
InkImage ShownGlyph(const FontRecord& record, const Bitmap& strike, int code);

// How the screen draws the bits.
enum class DisplayFilter : std::uint8_t {
  None,      // each sub-pixel as its bit says
  ThreeTap,  // each sub-pixel blends its own bit and its two neighbours', 1/4 1/2 1/4
};

// The image as the filter draws it; one column wider on each side for ThreeTap.
InkImage Filtered(const InkImage& image, DisplayFilter filter);

}  // namespace trichrome::quality
