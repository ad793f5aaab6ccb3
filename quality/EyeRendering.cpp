// SPDX-License-Identifier: MIT
#include "quality/EyeRendering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <cstdint>
#include <vector>

#include "platform/FontDC.h"
#include "quality/EyeSearch.h"
#include "platform/ReferenceGlyphs.h"
#include "quality/InkImage.h"
#include "quality/TypeMeasures.h"

namespace trichrome::quality {

EyeOutcome RenderForEye(PhaseAverage& kernels, const InkLevels& freetype, const InkLevels& ideal,
                        const EyeGlyphContext& context, std::int64_t budget) {
  EyeOutcome outcome;
  outcome.bits = freetype;
  if (freetype.width == 0 || freetype.height == 0) return outcome;
  EyeSearch search(kernels, freetype, ideal, context, budget);
  if (!search.Searchable()) {
    outcome.overBudget = true;
    return outcome;
  }
  const bool prepared = search.Prepare(freetype, ideal);
  if (prepared) search.Run();
  outcome.work = search.Work();
  if (!prepared || search.OverBudget()) {
    outcome.overBudget = true;
    return outcome;
  }
  if (search.Gained() < 0) outcome.bits = search.Result(freetype);
  return outcome;
}

InkLevels RenderForEye(EyeModel& model, const InkLevels& freetype, const InkLevels& ideal, int ascent, int descent) {
  PhaseAverage kernels(model);
  EyeGlyphContext context;
  context.ascent = ascent;
  context.descent = descent;
  return RenderForEye(kernels, freetype, ideal, context, context.defaults.glyphWork).bits;
}

void EyeRetouch::Begin(const FontFacePtr& face, const Font& font) {
  FontDCPtr dc = CreateFontDC(face, font);
  SetMapMode(*dc, MapMode::SubPixel);
  decisions_ = GetFontProblem(*dc).empty() ? DecideForFont(*dc, kernels_, defaults_) : FontDecisions{};
  hasDecisions_ = true;
  TextMetric tm{};
  if (!decisions_.stems.empty() && GetTextMetrics(*dc, tm)) TryStemClasses(*dc, tm.tmAscent, tm.tmDescent);
  if (decisions_.round.length > 0 && GetTextMetrics(*dc, tm)) TryRoundClass(*dc, tm.tmAscent, tm.tmDescent);
  remaining_ = defaults_.conversionWork;  // each conversion its own budget
  keptForBudget_ = 0;
}

// The lowercase class, where its run might leave its letters of more weights than FreeType
// drew them (some of their stems cannot take it and keep FreeType's), is tried on its
// letters: where their stems then spread (TypeMeasures) wider than FreeType's, or by more
// than a sub-pixel, the class takes its strict choice, within a sub-pixel of every one of
// FreeType's runs.
void EyeRetouch::TryStemClasses(FontDC& dc, int ascent, int descent) {
  for (StemClass& c : decisions_.stems) {
    if (c.length == c.strictLength || c.name != "lowercase") continue;
    EyeGlyphContext context;
    context.ascent = ascent;
    context.descent = descent;
    context.decisions = &decisions_;
    context.defaults = defaults_;
    GlyphImages freetype, eye;
    for (const char* letter = kStemLetters; *letter; ++letter) {
      std::uint16_t glyph = 0;
      if (!GetCharacterPlacement(dc, static_cast<std::uint8_t>(*letter), glyph) || !glyph) continue;
      const InkLevels bits = HintedGlyph(dc, glyph);
      if (bits.levels.empty()) continue;
      freetype[*letter] = FromLevels(bits);
      eye[*letter] = FromLevels(RenderForEye(kernels_, bits, IdealGlyph(dc, glyph), context, defaults_.glyphWork).bits);
    }
    const int before = StemSpread(StemWeights(freetype)), after = StemSpread(StemWeights(eye));
    if (after > std::max(before, 1)) c.length = c.strictLength;
  }
}

// The round class is tried on its letters: held only where the search left alone spreads
// their bowls' sides (TypeMeasures) wider than FreeType's, or by more than a sub-pixel, and
// the class spreads them less (with the model's run, else with FreeType's most common one);
// else the search is free there, as before, and costs the model nothing for a weight that
// reads no better.
void EyeRetouch::TryRoundClass(FontDC& dc, int ascent, int descent) {
  EyeGlyphContext context;
  context.ascent = ascent;
  context.descent = descent;
  context.decisions = &decisions_;
  context.defaults = defaults_;
  const auto spread = [&](bool freetype) {
    GlyphImages eye;
    for (const char* letter = kRoundLetters; *letter; ++letter) {
      std::uint16_t glyph = 0;
      if (!GetCharacterPlacement(dc, static_cast<std::uint8_t>(*letter), glyph) || !glyph) continue;
      const InkLevels bits = HintedGlyph(dc, glyph);
      if (bits.levels.empty()) continue;
      eye[*letter] = freetype ? FromLevels(bits)
                              : FromLevels(RenderForEye(kernels_, bits, IdealGlyph(dc, glyph), context, defaults_.glyphWork).bits);
    }
    for (const char* letter = kXHeightLetters; *letter; ++letter) {  // the band's rows
      std::uint16_t glyph = 0;
      if (!GetCharacterPlacement(dc, static_cast<std::uint8_t>(*letter), glyph) || !glyph) continue;
      const InkLevels bits = HintedGlyph(dc, glyph);
      if (!bits.levels.empty()) eye[*letter] = FromLevels(bits);
    }
    return StemSpread(RoundStemWeights(eye));
  };
  const int length = decisions_.round.length;
  decisions_.round.length = 0;
  const int free = spread(false);
  if (free <= std::max(spread(true), 1)) return;
  decisions_.round.length = length;
  if (spread(false) < free) return;
  // The model's run reads no better: FreeType's own weight of the bowls, if that does.
  decisions_.round.length = decisions_.round.hinted;
  if (decisions_.round.hinted == length || spread(false) >= free) decisions_.round.length = 0;
}

InkLevels EyeRetouch::Retouch(const InkLevels& freetype, const InkLevels& ideal, int ascent, int descent) {
  if (remaining_ <= 0) {
    ++keptForBudget_;
    return freetype;
  }
  EyeGlyphContext context;
  context.ascent = ascent;
  context.descent = descent;
  context.decisions = hasDecisions_ ? &decisions_ : nullptr;
  context.defaults = defaults_;
  EyeOutcome outcome = RenderForEye(kernels_, freetype, ideal, context, std::min(remaining_, defaults_.glyphWork));
  remaining_ -= outcome.work;
  keptForBudget_ += outcome.overBudget;
  return std::move(outcome.bits);
}

}  // namespace trichrome::quality
