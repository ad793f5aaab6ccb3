// SPDX-License-Identifier: MIT
// A DC's measurements bounded from the boxes FreeType would render its glyphs into: every
// glyph is loaded, hinted and emboldened as for rendering, in the same order, so that a
// font's bytecode sees what it sees in a conversion; no glyph is rendered.

#include "platform/FontBounds.h"

#include <algorithm>
#include <unordered_map>

#include "platform/FontDCImpl.h"
#include "platform/RenderBox.h"

namespace trichrome {
namespace {

// The box of a glyph as the DC would render it, or none when its rendering could fail or
// could be too large to keep. The glyph is loaded as for rendering, and rendered only when
// `needsInk` asks.
std::optional<GlyphBox> BoxOf(FontDC& dc, std::uint16_t glyph, const std::function<bool(const GlyphBox&)>& needsInk) {
  const FT_Error error = LoadGlyphForRendering(dc, glyph);
  const FT_GlyphSlot slot = dc.face->glyph;
  if (error || slot->format != FT_GLYPH_FORMAT_OUTLINE) return std::nullopt;
  FT_BBox cbox{};
  FT_Outline_Get_CBox(&slot->outline, &cbox);
  if (!PixelBox(cbox).Keepable()) return std::nullopt;
  const RenderBox box = MonoRenderBox(cbox);
  if (TooLargeToRender(box, dc.face->size->metrics)) return std::nullopt;
  const GlyphBox bound{static_cast<std::int32_t>(box.left), static_cast<std::int32_t>(box.top),
                       static_cast<std::int32_t>(box.width), static_cast<std::int32_t>(box.rows),
                       static_cast<std::int32_t>((slot->advance.x + 32) >> 6)};
  if (!needsInk || !needsInk(bound)) return bound;
  const CachedGlyph& g = RenderLoadedGlyph(dc, glyph, error);
  if (g.failed || g.oversize) return std::nullopt;
  return GlyphBox{g.gm.gmptGlyphOriginX, g.gm.gmptGlyphOriginY, static_cast<std::int32_t>(g.gm.gmBlackBoxX),
                  static_cast<std::int32_t>(g.gm.gmBlackBoxY), g.gm.gmCellIncX, true};
}

// Every code's box, each glyph loaded once, in the order the DC's cache renders them;
// the cell raised as EncloseHintedGlyphs raises it, by the boxes instead of the ink.
bool BoundGlyphs(FontDC& dc, FontBounds& bounds, const std::function<bool(const GlyphBox&)>& needsInk) {
  const TextMetric& tm = dc.tm;
  std::unordered_map<std::uint16_t, std::optional<GlyphBox>> boxOfGlyph;
  for (int code = tm.tmFirstChar; code <= tm.tmLastChar; ++code) {
    const std::uint16_t glyph = dc.source->glyphOfCode[static_cast<std::size_t>(code)];
    if (glyph == 0) {
      bounds.boxes.emplace_back();
      continue;
    }
    auto found = boxOfGlyph.find(glyph);
    if (found == boxOfGlyph.end()) found = boxOfGlyph.emplace(glyph, BoxOf(dc, glyph, needsInk)).first;
    const std::optional<GlyphBox>& box = found->second;
    if (!box) return false;
    bounds.boxes.push_back(box);
    // A blank glyph raises nothing, as in EncloseHintedGlyphs.
    const std::int32_t above = box->top, below = box->rows - box->top;
    if (box->width > 0 && (above > tm.tmAscent || below > tm.tmDescent)) {
      EncloseGlyph(dc, dc.source->design, glyph, above, below);
    }
  }
  return true;
}

}  // namespace

FontBounds BoundFont(const FontFacePtr& face, const Font& font,
                     const std::function<bool(const GlyphBox&)>& needsInk) {
  FontBounds bounds;
  FontDCPtr dc = OpenFontDC(face, font);
  if (!dc->face || !MeasureDesign(*dc)) return bounds;
  bounds.leastAscent = dc->tm.tmAscent;
  bounds.leastDescent = dc->tm.tmDescent;
  if (!BoundGlyphs(*dc, bounds, needsInk)) return FontBounds{};
  FinishMetrics(*dc);
  if (!dc->problem.empty()) return FontBounds{};
  bounds.tm = dc->tm;
  bounds.faceName = GetTextFace(*dc);
  bounds.bounded = true;
  return bounds;
}

bool GetRenderedBox(FontDC& dc, std::uint16_t glyph, GlyphBox& box) {
  if (!dc.problem.empty() || !dc.face) return false;
  const CachedGlyph& g = RenderedGlyph(dc, glyph);
  if (g.failed || g.oversize) return false;
  // The cache keeps only the ink: the glyph is rendered again, as it was, for its box.
  const FT_GlyphSlot slot = dc.face->glyph;
  if (LoadGlyphForRendering(dc, glyph) || FT_Render_Glyph(slot, FT_RENDER_MODE_MONO)) return false;
  box = GlyphBox{slot->bitmap_left, slot->bitmap_top, static_cast<std::int32_t>(slot->bitmap.width),
                 static_cast<std::int32_t>(slot->bitmap.rows), g.gm.gmCellIncX};
  return true;
}

}  // namespace trichrome
