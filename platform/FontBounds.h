// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Font.h"
#include "platform/FontDC.h"
#include "platform/FontFace.h"

namespace trichrome {

// The box FreeType renders a glyph into, in the units of the glyph images (sub-pixel
// columns across, rows down), and its advance. A glyph's ink, and so its cropped image,
// lies within it.
struct GlyphBox {
  std::int32_t left = 0;    // pen to the box's left edge
  std::int32_t top = 0;     // baseline up to the box's top row
  std::int32_t width = 0;
  std::int32_t rows = 0;
  std::int32_t advance = 0;  // as the DC measures it
  // The glyph was rendered after all: the box is its ink, as the DC measures it (no
  // width for a blank glyph).
  bool ink = false;
  bool operator==(const GlyphBox&) const = default;
};

// What a DC of the font at its size would measure, found from every glyph's outline as
// hinted and emboldened but without rendering one: a bound for a conversion that need not
// be made. Only a font whose every glyph can be bounded is: one that FreeType cannot load,
// that is not an outline, or that is too large to render or to keep leaves it unbounded.
struct FontBounds {
  bool bounded = false;
  // The DC's metrics; tmAscent, tmDescent, tmHeight and tmInternalLeading at most what the
  // DC measures (the rendered ink can only raise the cell less than the boxes do).
  TextMetric tm{};
  // The cell before any glyph raised it: the DC's ascent and descent are at least these.
  std::int32_t leastAscent = 0;
  std::int32_t leastDescent = 0;
  // The box of every code from tmFirstChar to tmLastChar; none for a code without a glyph.
  std::vector<std::optional<GlyphBox>> boxes;
  std::string faceName;  // as GetTextFace gives it
};

// The bounds of the font at its size, resolution, style and hinting, from the held face.
// A glyph whose box `needsInk` finds too loose is rendered after all, as the DC renders
// it, and its ink given instead.
FontBounds BoundFont(const FontFacePtr& face, const Font& font,
                     const std::function<bool(const GlyphBox&)>& needsInk = {});

// The box that FreeType renders the glyph into for the DC, false for a glyph that failed
// or was too large to render: for checking that BoundFont finds the same box.
bool GetRenderedBox(FontDC& dc, std::uint16_t glyph, GlyphBox& box);

}  // namespace trichrome
