// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

#include "platform/FontDC.h"
#include "platform/InkLevels.h"
#include "quality/EyeDefaults.h"
#include "quality/EyeModel.h"
#include "quality/FontDecisions.h"
#include "quality/PhaseAverage.h"
#include "quality/TypeMeasures.h"

namespace trichrome::quality {

// What one glyph's search is held to beside its own images: the cell, the font's decisions
// (null: none, each glyph decides alone) and the thresholds.
struct EyeGlyphContext {
  int ascent = 0, descent = 0;  // the cell's rows above and below the baseline
  const FontDecisions* decisions = nullptr;
  EyeSearchDefaults defaults = kEyeSearchDefaults;
};

struct EyeOutcome {
  InkLevels bits;
  std::int64_t work = 0;    // what the search cost, in the budget's units
  bool overBudget = false;  // the glyph keeps FreeType's bits because the search ran out
  double gained = 0;        // the change of the model's error from FreeType's bits (0 or less)
};

// Chooses a glyph's sub-pixel bits for the eye: from FreeType's bits, the changes that the
// model, averaged over the three pen phases (PhaseAverage), sees closer to the outline. Its
// phases, in order (EyeSearch, quality/EyeSearch.h, holds each as a member of its own):
//  1. the box: FreeType's ink and the outline's, clipped to the cell's rows (beyond them the
//     glyph keeps FreeType's bits);
//  2. protections: marks (accents, dots, the tilde) keep FreeType's bits; where FreeType's ink
//     stops at one of the font's alignment rows it stays on it and nothing crosses it;
//  3. stems: the outline's upright stems are found; a stem of one of the font's classes gets
//     the class's run on every row, its edges straight; other stems of one width in the
//     outline keep one length within the glyph;
//  4. moves (direct binary search): whole stems, stems' caps, whole runs, single bits and
//     swaps of nearby bits, each priced exactly by the kernels, the best that keeps the rules
//     taken, until none helps or the budget is spent.
// The rules every move keeps: the letter stays the letter FreeType drew (every bit changed is
// a simple point, so the glyph keeps its parts and its holes, and no stroke loses its end; a
// horizontal end may recede by one sub-pixel, once); a stem's cap FreeType drew stays; no row
// or column broken into more runs than FreeType's, no hole opened in a run; no speck where
// FreeType's image has none.
// The result never scores above FreeType's bits by the averaged model: those are kept when
// nothing better is found, and when the search exceeds `budget` (EyeSearchDefaults).
EyeOutcome RenderForEye(PhaseAverage& kernels, const InkLevels& freetype, const InkLevels& ideal,
                        const EyeGlyphContext& context, std::int64_t budget);

// The same for one glyph alone, without font-wide decisions, within a glyph's default budget.
InkLevels RenderForEye(EyeModel& model, const InkLevels& freetype, const InkLevels& ideal, int ascent, int descent);

// RenderForEye as a step of a conversion: the font's decisions made when the conversion
// begins, one model for every glyph, and a budget for the whole conversion.
class EyeRetouch : public GlyphRetouch {
 public:
  explicit EyeRetouch(const Panel& panel, const EyeSearchDefaults& defaults = kEyeSearchDefaults)
      : model_(panel), kernels_(model_), defaults_(defaults), remaining_(defaults.conversionWork) {}
  void Begin(const FontFacePtr& face, const Font& font) override;
  InkLevels Retouch(const InkLevels& freetype, const InkLevels& ideal, int ascent, int descent) override;

  const FontDecisions& Decisions() const { return decisions_; }
  // Glyphs that kept FreeType's bits because their search or the conversion's ran out.
  int KeptForBudget() const { return keptForBudget_; }
  // Whether the font is too small to search (tooSmallEmPixels, tooSmallXHeightRows): every
  // glyph keeps FreeType's bits.
  bool TooSmall() const { return tooSmall_; }

 private:
  void TryStemClasses(FontDC& dc, int ascent, int descent);
  void TryClass(FontDC& dc, int ascent, int descent, StemClass& c, const char* letters,
                std::vector<StemWeight> (*weights)(const GlyphImages&));
  void KeepFreeTypesWeights(FontDC& dc, int ascent, int descent, int round, int bar);
  GlyphImages FreeTypesLetters(FontDC& dc, const std::string& letters);
  GlyphImages SearchLetters(FontDC& dc, const EyeGlyphContext& context, const GlyphImages& freetype,
                            const std::string& letters, double& gained);

  EyeModel model_;
  PhaseAverage kernels_;
  EyeSearchDefaults defaults_;
  FontDecisions decisions_;
  bool hasDecisions_ = false;
  bool tooSmall_ = false;
  std::int64_t remaining_;
  int keptForBudget_ = 0;
  // The class trials' letters as searched under one choice of the round class and the bars'
  // (letter, round length, round kept, bar length, bar kept): image and gain.
  using LetterKey = std::tuple<char, int, bool, int, bool>;
  std::map<LetterKey, std::pair<InkImage, double>> searched_;
};

}  // namespace trichrome::quality
