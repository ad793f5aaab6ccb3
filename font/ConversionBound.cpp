// SPDX-License-Identifier: MIT
// InitFont's and DrawChar's refusals, asked of bounds instead of measurements: each check
// holds for every value the bounds allow, or the bound is not given.

#include "font/ConversionBound.h"

#include "font/InitFont.h"
#include "font/WriteFont.h"
#include "platform/FontBounds.h"

namespace trichrome {
namespace {

bool InByte(long low, long high) { return low >= 0 && high <= 255; }
bool InSignedByte(long low, long high) { return low >= -128 && high <= 127; }

// The header's 8-bit fields for every cell between the least and the largest the bounds
// allow. The point size of a cell height shrinks as the internal leading grows.
bool HeaderFits(const Font& font, const FontBounds& b) {
  const TextMetric& tm = b.tm;
  const long leastPointSize = font.Size >= 0 ? font.Size : -font.Size - tm.tmInternalLeading * 72L / font.PixelsPerInch;
  const long largestPointSize = font.Size >= 0 ? font.Size : -font.Size;
  // A cell of 0 rows is refused; the ink may raise the least cell by nothing.
  return b.leastAscent + b.leastDescent > 0 && InByte(leastPointSize, largestPointSize) &&
         InByte(b.leastAscent + b.leastDescent, tm.tmHeight) &&
         InByte(b.leastAscent, tm.tmAscent) && InByte(b.leastDescent, tm.tmDescent) &&
         InByte(tm.tmExternalLeading, tm.tmExternalLeading) && InByte(0, tm.tmInternalLeading) &&
         InByte(3L * tm.tmAveCharWidth, 3L * tm.tmAveCharWidth);
}

// The image's width and height and both bearings: of the ink as measured, or for the ink
// anywhere within FreeType's box or none at all (a blank glyph shares its advance between
// its bearings).
bool GlyphFits(const GlyphBox& box) {
  const long left = box.left, right = static_cast<long>(box.left) + box.width, advance = box.advance;
  const bool blankFits = InSignedByte(advance / 2, advance / 2) && InSignedByte(advance - advance / 2, advance - advance / 2);
  if (box.width <= 0) return blankFits;
  const bool imageFits = box.width <= static_cast<long>(kMaxImageColumns) && box.rows <= static_cast<long>(kMaxImageRows);
  if (box.ink) return imageFits && InSignedByte(left, left) && InSignedByte(advance - right, advance - right);
  // The ink's left edge lies in [left, right - 1], its right edge in [left + 1, right].
  return blankFits && imageFits && InSignedByte(left, right - 1) && InSignedByte(advance - right, advance - left - 1);
}

}  // namespace

std::optional<ConversionBound> BoundConversion(const FontFacePtr& face, const Font& font) {
  // A glyph whose box leaves a bearing in doubt (a wide dash, whose ink may start anywhere
  // in a box wider than a bearing's field) is rendered: its own ink settles it.
  const FontBounds b = BoundFont(face, font, [](const GlyphBox& box) { return !GlyphFits(box); });
  if (!b.bounded || !HeaderFits(font, b)) return std::nullopt;
  ConversionBound bound;
  bound.codes = static_cast<int>(b.boxes.size());
  bound.height = b.tm.tmHeight;
  for (const std::optional<GlyphBox>& box : b.boxes) {
    if (!box) continue;  // a code without a glyph borrows the default character's image
    if (!GlyphFits(*box)) return std::nullopt;
    bound.strikeColumns += box->width;
  }
  if (bound.strikeColumns > kMaxStrikeColumns) return std::nullopt;
  CopyFaceName(b.faceName, bound.faceName);
  return bound;
}

}  // namespace trichrome
