#pragma once

#include <cstdint>
#include <vector>

#include "platform/FontDC.h"
#include "platform/InkLevels.h"

namespace trichrome {

// A DC for these two renderings alone: sized and set up as CreateFontDC's, its design's
// metrics measured, but no glyph rendered to measure the cell (a conversion of the same
// font and size has measured it). Its cell metrics are not the font's.
FontDCPtr CreateReferenceDC(FontFacePtr face, const Font& font);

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
