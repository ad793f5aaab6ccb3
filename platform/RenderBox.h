// SPDX-License-Identifier: MIT
#pragma once
// The box FreeType's one-bit renderer renders an outline into, found from the outline alone,
// and the other rules of a glyph's rendering that a bound on it must share with the
// rendering itself. Only the platform's own sources include this header.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace trichrome {

// A bitmap's place and size: left and top from the origin, in the slot's pixels.
struct RenderBox {
  long left = 0, top = 0;
  long width = 0, rows = 0;
};

// The box FT_Render_Glyph in FT_RENDER_MODE_MONO gives an outline: FreeType rounds the
// control box's edges to whole pixels (a left or bottom edge halfway between goes down,
// a right or top edge up: a pixel's centre is always inside) and widens a box that rounds
// to nothing by one pixel towards the larger remainder. The renderer draws into exactly
// this box, so a glyph's ink never reaches outside it. `cbox` is the outline's control box
// (FT_Outline_Get_CBox).
RenderBox MonoRenderBox(const FT_BBox& cbox);

// Whether FreeType's renderer refuses the box as too large: more than 16 em in either
// direction, or beyond its coordinate limits.
bool TooLargeToRender(const RenderBox& box, const FT_Size_Metrics& size);

// Whole pixels around a box in 26.6 units, and whether an image of them could be kept:
// a glyph outside it is measured from its outline only and never rendered.
struct PixelBox {
  long left, right, bottom, top;
  explicit PixelBox(const FT_BBox& box)
      : left(box.xMin >> 6), right((box.xMax + 63) >> 6), bottom(box.yMin >> 6), top((box.yMax + 63) >> 6) {}
  bool Keepable() const;
};

// A synthetic bold: stems widened by `columns` to the right, after the glyph is loaded
// (and hinted), its advance with them.
void EmboldenGlyph(FT_GlyphSlot slot, int columns);

}  // namespace trichrome
