// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/FontFace.h"
#include "quality/EyeModel.h"
#include "quality/FontScore.h"
#include "quality/InkImage.h"

namespace trichrome::quality {

// Text scored as it is read: whole lines, each glyph at the pen where the layout puts it,
// so that neighbours' errors meet as they do on the screen.
//
// The shown lines are priced over the three phases at which a line may start (the line and
// its outline moved together by 0, 1 and 2 sub-pixel columns), where the stripes differ:
// every glyph is then seen at every phase. Plain 1-bit text, the unit, is whole pixels at
// whole-pixel pens and has no phase. Over a line the model's kernels reach across many
// glyphs; the sums run row against row through the FFT.

// A code drawn on a line: its entry at `pen` (sub-pixel columns from the line's start).
struct PlacedCode {
  int code = 0;
  std::int64_t pen = 0;
  int line = 0;
};

// A line's image, dense: `left` is the column of x = 0, `top` the rows above the baseline of
// row 0's top edge, as InkImage.
struct LineImage {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<double> v;
  double At(int x, int y) const { return v[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  double& At(int x, int y) { return v[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// Glyph images placed at their pens, added into one image (ink at most 1).
LineImage ComposeLine(const std::vector<std::pair<std::int64_t, const InkImage*>>& placed);

// The error of a shown line against its outline, averaged over the three start phases:
// the ideal's own energy, twice the cross term and the shown line's own, as GlyphEnergy
// with PhaseMeanShownEnergy.
Energy PhaseMeanLineEnergy(EyeModel& model, const LineImage& shown, const LineImage& ideal);

// The error of a line of whole pixels (every pixel's three columns alike, pixels from a
// column that is a multiple of 3) against its outline, at phase 0, as GlyphEnergy.
Energy WholePixelLineEnergy(EyeModel& model, const LineImage& plain, const LineImage& ideal);

// A converted font's record and strike, as shown.
struct ShownFont {
  const FontRecord* record;
  const Bitmap* strike;
};

// Scores the font's lines as each rendering of `shown` draws them (renderings of one font
// and size, with the same advances): the glyphs at `placed` (laid out with the first),
// against their outlines there, in the unit of plain 1-bit text laid out in whole pixels
// (each advance rounded to pixels). Codes without an entry or drawn as missing are left out.
std::vector<QualityScore> ScoreLines(const FontFacePtr& face, const Font& font, const std::vector<ShownFont>& shown,
                                     const std::vector<PlacedCode>& placed, const Panel& panel);
// A line of `placed` as the score sees it: each rendering of `shown` at the layout's pens,
// the outlines there (the ideal), plain 1-bit text at whole-pixel pens (each advance of the
// first record rounded to pixels) and the outlines at those pens. Lines with nothing drawn
// are left out.
struct ComposedLine {
  int line = 0;
  std::vector<LineImage> shown;
  LineImage ideal, plain, plainIdeal;
};
std::vector<ComposedLine> ComposeLines(const ReferenceGlyphs& references, const std::vector<ShownFont>& shown,
                                       const std::vector<PlacedCode>& placed);

// The same with the outlines and plain text rendered already (RenderReferences of the first
// record, over the codes placed).
std::vector<QualityScore> ScoreLines(const ReferenceGlyphs& references, const std::vector<ShownFont>& shown,
                                     const std::vector<PlacedCode>& placed, const Panel& panel);

}  // namespace trichrome::quality
