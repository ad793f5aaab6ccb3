// SPDX-License-Identifier: MIT
#pragma once

#include "platform/FontDC.h"
#include "platform/InkLevels.h"
#include "quality/EyeModel.h"

namespace trichrome::quality {

// Chooses a glyph's sub-pixel bits for the eye: from FreeType's bits, the changes that the
// model sees closer to the outline (direct binary search: single bits toggled, nearby bits
// swapped, whole stems and runs moved, each change priced exactly by the model's kernels, the
// best one that keeps the rules taken, until none helps). Within the cell's rows; the
// advance is the caller's and stays.
// Rules of its own beside the model's error:
//  - the letter stays the letter FreeType drew: every bit changed is a simple point (the glyph
//    keeps its parts and its holes) and no stroke loses its end (a horizontal end, a
//    serif's or a bar's, may recede by one sub-pixel, once);
//  - no row or column broken into more runs of ink than FreeType's, no hole opened in a run;
//  - no speck: an ink sub-pixel without ink among its eight neighbours only where FreeType's
//    image has one;
//  - straight stems of one weight: where the outline has vertical stems (runs of rows whose
//    covered columns start and end at the same place), every row of a stem keeps one run of
//    ink of one start and one length, and stems of equal width in the outline keep equal
//    lengths; their bits change only by moves of whole stems.
// The result never scores above FreeType's bits: those are kept when nothing better is found.
InkLevels RenderForEye(EyeModel& model, const InkLevels& freetype, const InkLevels& ideal, int ascent, int descent);

// RenderForEye as a step of a conversion, with one model for every glyph.
class EyeRetouch : public GlyphRetouch {
 public:
  explicit EyeRetouch(const Panel& panel) : model_(panel) {}
  InkLevels Retouch(const InkLevels& freetype, const InkLevels& ideal, int ascent, int descent) override {
    return RenderForEye(model_, freetype, ideal, ascent, descent);
  }

 private:
  EyeModel model_;
};

}  // namespace trichrome::quality
