#pragma once

#include <cstdint>
#include <vector>

#include "platform/FontDC.h"

namespace trichrome {

// A glyph as ink levels on the sub-pixel grid, three columns to the pixel and whole rows:
// 0 paper, 255 full ink. Column 0 lies `left` columns right of the pen (which stands on a
// pixel's left edge), the top edge of row 0 `top` rows above the baseline.
struct InkLevels {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> levels;  // width x height, row by row
};

// The glyph as its outline draws it, the yardstick of the eye model: unhinted, at the DC's
// size, each sub-pixel holding the exact share of its area that the outline covers (the
// limit of ever finer supersampling), with the DC's synthetic bold. Empty for a glyph
// without ink, one that FreeType cannot render and one larger than an image is ever kept.
InkLevels IdealGlyph(FontDC& dc, std::uint16_t glyph);

// FreeType's one-bit rendering of the glyph in whole pixels at the DC's pixel size, with the
// font's own hinting and the DC's synthetic bold: plain 1-bit text, each pixel's ink over its
// three sub-pixels. Empty as IdealGlyph.
InkLevels WholePixelGlyph(FontDC& dc, std::uint16_t glyph);

}  // namespace trichrome
