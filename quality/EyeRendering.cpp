// SPDX-License-Identifier: MIT
#include "quality/EyeRendering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <cstdint>
#include <vector>

#include "platform/FontDC.h"
#include "quality/EyeSearch.h"
#include "platform/ReferenceGlyphs.h"
#include "quality/InkImage.h"
#include "quality/TypeMeasures.h"

namespace trichrome::quality {
namespace {

// The paper of a glyph's counters (paper that 4-connected paper does not link to the image's
// border), counted row by row: by the row's height above the baseline.
std::map<int, int> CounterWidths(const InkImage& g) {
  std::vector<std::uint8_t> outside(g.ink.size(), 0);
  std::vector<std::pair<int, int>> stack;
  const auto visit = [&](int x, int y) {
    const std::size_t c = static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x);
    if (g.At(x, y) > 0.5f || outside[c]) return;
    outside[c] = 1;
    stack.emplace_back(x, y);
  };
  for (int x = 0; x < g.width; ++x) visit(x, 0), visit(x, g.height - 1);
  for (int y = 0; y < g.height; ++y) visit(0, y), visit(g.width - 1, y);
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    if (x > 0) visit(x - 1, y);
    if (x + 1 < g.width) visit(x + 1, y);
    if (y > 0) visit(x, y - 1);
    if (y + 1 < g.height) visit(x, y + 1);
  }
  std::map<int, int> widths;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (g.At(x, y) <= 0.5f && !outside[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)]) {
        ++widths[g.top - y];
      }
    }
  }
  return widths;
}

// Whether a counter row of FreeType's keeps at least the share `keep` of its paper.
bool CountersKept(const InkImage& shown, const InkImage& freetype, double keep) {
  const std::map<int, int> is = CounterWidths(shown);
  for (const auto& [row, width] : CounterWidths(freetype)) {
    const auto it = is.find(row);
    if ((it == is.end() ? 0 : it->second) < keep * width) return false;
  }
  return true;
}

}  // namespace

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
// the class spreads them less (with the model's run, else with FreeType's most common one),
// with no row of a letter's counters narrowed below roundCounterShare of FreeType's where the
// free search kept it (a bowl held may not push the search into filling an eye); else the
// search is free there, as before, and costs the model nothing for a weight that reads no
// better.
void EyeRetouch::TryRoundClass(FontDC& dc, int ascent, int descent) {
  EyeGlyphContext context;
  context.ascent = ascent;
  context.descent = descent;
  context.decisions = &decisions_;
  context.defaults = defaults_;
  GlyphImages freetype;
  for (const std::string letters = std::string(kRoundLetters) + kXHeightLetters; const char letter : letters) {
    std::uint16_t glyph = 0;
    if (!GetCharacterPlacement(dc, static_cast<std::uint8_t>(letter), glyph) || !glyph) continue;
    const InkLevels bits = HintedGlyph(dc, glyph);
    if (!bits.levels.empty()) freetype[letter] = FromLevels(bits);
  }
  // The round letters as the search draws them, the x-height letters (the measure's band) as
  // FreeType does.
  const auto search = [&] {
    GlyphImages eye = freetype;
    for (const char* letter = kRoundLetters; *letter; ++letter) {
      std::uint16_t glyph = 0;
      if (!freetype.count(*letter) || !GetCharacterPlacement(dc, static_cast<std::uint8_t>(*letter), glyph)) continue;
      eye[*letter] = FromLevels(RenderForEye(kernels_, HintedGlyph(dc, glyph), IdealGlyph(dc, glyph), context, defaults_.glyphWork).bits);
    }
    return eye;
  };
  const int length = decisions_.round.length;
  decisions_.round.length = 0;
  const GlyphImages free = search();
  const int freeSpread = StemSpread(RoundStemWeights(free));
  if (freeSpread <= std::max(StemSpread(RoundStemWeights(freetype)), 1)) return;
  const auto better = [&] {
    const GlyphImages held = search();
    if (StemSpread(RoundStemWeights(held)) >= freeSpread) return false;
    for (const auto& [letter, image] : held) {
      const InkImage& own = freetype.at(letter);
      if (!CountersKept(image, own, defaults_.roundCounterShare) && CountersKept(free.at(letter), own, defaults_.roundCounterShare)) {
        return false;
      }
    }
    return true;
  };
  decisions_.round.length = length;
  if (better()) return;
  // The model's run reads no better: FreeType's own weight of the bowls, if that does.
  decisions_.round.length = decisions_.round.hinted;
  if (decisions_.round.hinted == length || !better()) decisions_.round.length = 0;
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
