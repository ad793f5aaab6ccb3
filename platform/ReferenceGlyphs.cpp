// The two renderings that the eye model measures against: the outline itself, and plain
// 1-bit text in whole pixels. Each is rendered on demand and not cached: the model asks
// for each glyph of a sample once.

#include "platform/ReferenceGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/FontDCImpl.h"

#include <utility>

namespace trichrome {
namespace {

// Widens stems by `pixels64` (26.6) as the DC's synthetic bold does.
void Embolden(FT_GlyphSlot slot, long pixels64) {
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || pixels64 == 0) return;
  FT_Outline_EmboldenXY(&slot->outline, pixels64, 0);
}

// Whether the loaded outline fits the largest image ever kept, with a pixel to spare.
bool Keepable(FT_GlyphSlot slot, long columnScale) {
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  FT_BBox box{};
  FT_Outline_Get_CBox(&slot->outline, &box);
  const long columns = ((box.xMax + 63) >> 6) - (box.xMin >> 6);
  const long rows = ((box.yMax + 63) >> 6) - (box.yMin >> 6);
  return columns * columnScale <= static_cast<long>(kMaxImageColumns) + 6 && rows <= static_cast<long>(kMaxImageRows) + 2;
}

// The rendered slot's bitmap as levels, each source pixel `repeat` columns wide.
InkLevels LevelsOf(const FT_GlyphSlot slot, int repeat) {
  const FT_Bitmap& bm = slot->bitmap;
  InkLevels ink;
  if (bm.width == 0 || bm.rows == 0) return ink;
  ink.left = slot->bitmap_left * repeat;
  ink.top = slot->bitmap_top;
  ink.width = static_cast<int>(bm.width) * repeat;
  ink.height = static_cast<int>(bm.rows);
  ink.levels.resize(static_cast<std::size_t>(ink.width) * static_cast<std::size_t>(ink.height));
  const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
  for (int y = 0; y < ink.height; ++y) {
    const std::uint8_t* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    std::uint8_t* out = &ink.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(ink.width)];
    for (unsigned x = 0; x < bm.width; ++x) {
      const std::uint8_t level = mono ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
      for (int k = 0; k < repeat; ++k) out[static_cast<int>(x) * repeat + k] = level;
    }
  }
  return ink;
}

// Loads, emboldens and renders the glyph with the size active; empty on any failure.
InkLevels Rendered(FontDC& dc, std::uint16_t glyph, FT_Int32 flags, FT_Render_Mode mode, long bold64, int repeat) {
  FT_GlyphSlot slot = dc.face->glyph;
  if (FT_Load_Glyph(dc.face, glyph, flags) != 0) return {};
  Embolden(slot, bold64);
  if (!Keepable(slot, repeat == 3 ? 3 : 1)) return {};
  if (FT_Render_Glyph(slot, mode) != 0) return {};
  return LevelsOf(slot, repeat);
}

}  // namespace

FontDCPtr CreateReferenceDC(FontFacePtr face, const Font& font) {
  FontDCPtr dc = OpenFontDC(std::move(face), font);
  if (dc->face) MeasureDesign(*dc);
  return dc;
}

InkLevels IdealGlyph(FontDC& dc, std::uint16_t glyph) {
  if (!dc.problem.empty() || !dc.face) return {};
  FT_Activate_Size(dc.size);
  return Rendered(dc, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING, FT_RENDER_MODE_NORMAL,
                  dc.emboldenColumns * 64L, 1);
}

InkLevels WholePixelGlyph(FontDC& dc, std::uint16_t glyph) {
  if (!dc.problem.empty() || !dc.face) return {};
  if (!dc.wholePixelSize) {
    // A size of its own, square pixels at the DC's em, made once.
    if (FT_New_Size(dc.face, &dc.wholePixelSize) != 0) {
      dc.wholePixelSize = nullptr;
      return {};
    }
    FT_Activate_Size(dc.wholePixelSize);
    if (FT_Set_Char_Size(dc.face, dc.em * 64, dc.em * 64, 72, 72) != 0) return {};
  }
  FT_Activate_Size(dc.wholePixelSize);
  InkLevels ink = Rendered(dc, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO, FT_RENDER_MODE_MONO,
                           dc.emboldenColumns / 3 * 64L, 3);
  FT_Activate_Size(dc.size);
  return ink;
}

}  // namespace trichrome
