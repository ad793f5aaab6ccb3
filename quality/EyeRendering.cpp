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

// The font's x-height in rows above the baseline, as FreeType's letters stop at it; 0 where
// they agree on no row.
int XHeightRows(const FontDecisions& decisions) {
  for (const AlignmentRow& row : decisions.rows) {
    if (row.name == std::string("x-height")) return -row.row;
  }
  return 0;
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
  if (search.Gained() < 0) {
    outcome.bits = search.Result(freetype);
    outcome.gained = search.Gained();
  }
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
  searched_.clear();
  FontDCPtr dc = CreateFontDC(face, font);
  SetMapMode(*dc, MapMode::SubPixel);
  decisions_ = GetFontProblem(*dc).empty() ? DecideForFont(*dc, kernels_, defaults_) : FontDecisions{};
  hasDecisions_ = true;
  TextMetric tm{};
  const bool measured = GetTextMetrics(*dc, tm);
  const int xHeight = XHeightRows(decisions_);
  tooSmall_ = (measured && tm.tmHeight - tm.tmInternalLeading <= defaults_.tooSmallEmPixels) ||
              (xHeight > 0 && xHeight <= defaults_.tooSmallXHeightRows);
  searched_.clear();
  remaining_ = defaults_.conversionWork;  // each conversion its own budget
  keptForBudget_ = 0;
  if (tooSmall_) return;  // no glyph is searched, so no class is tried
  if (!decisions_.stems.empty() && GetTextMetrics(*dc, tm)) TryStemClasses(*dc, tm.tmAscent, tm.tmDescent);
  const int round = decisions_.round.length, bar = decisions_.bar.length;
  if (round > 0 && GetTextMetrics(*dc, tm)) {
    TryClass(*dc, tm.tmAscent, tm.tmDescent, decisions_.round, kRoundLetters, RoundStemWeights);
  }
  if (bar > 0 && GetTextMetrics(*dc, tm)) {
    TryClass(*dc, tm.tmAscent, tm.tmDescent, decisions_.bar, kBarLetters, BarWeights);
  }
  if ((round > 0 || bar > 0) && GetTextMetrics(*dc, tm)) KeepFreeTypesWeights(*dc, tm.tmAscent, tm.tmDescent, round, bar);
  searched_.clear();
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

// The round class and the bars' are tried on their letters: held only where the search left
// alone spreads their weights (TypeMeasures: the bowls' sides, the bars) wider than FreeType's
// (the sides by more than a sub-pixel too) and the class spreads them less (with the model's
// choice, else with FreeType's most common weight), with no row of a letter's counters
// narrowed below roundCounterShare of FreeType's where the free search kept it (a side or a
// bar held may not push the search into filling an eye), and the search's gain on them from
// FreeType's bits lessened by classGainShare of it at most; else the search is free there, as
// before, and costs the model nothing for a weight that reads no better, or not enough so.
void EyeRetouch::TryClass(FontDC& dc, int ascent, int descent, StemClass& c, const char* letters,
                          std::vector<StemWeight> (*weights)(const GlyphImages&)) {
  EyeGlyphContext context;
  context.ascent = ascent;
  context.descent = descent;
  context.decisions = &decisions_;
  context.defaults = defaults_;
  const GlyphImages freetype = FreeTypesLetters(dc, letters);
  const auto search = [&](double& gained) { return SearchLetters(dc, context, freetype, letters, gained); };
  const int length = c.length;
  c.length = 0;
  double freeGained = 0;
  const GlyphImages free = search(freeGained);
  const int freeSpread = StemSpread(weights(free));
  const int slack = &c == &decisions_.round ? defaults_.roundSpreadSlack : defaults_.barSpreadSlack;
  if (freeSpread <= std::max(StemSpread(weights(freetype)), slack)) return;
  const auto better = [&] {
    double heldGained = 0;
    const GlyphImages held = search(heldGained);
    if (StemSpread(weights(held)) >= freeSpread) return false;
    if (heldGained - freeGained > -defaults_.classGainShare * freeGained) return false;
    for (const auto& [letter, image] : held) {
      const InkImage& own = freetype.at(letter);
      if (!CountersKept(image, own, defaults_.roundCounterShare) && CountersKept(free.at(letter), own, defaults_.roundCounterShare)) {
        return false;
      }
    }
    return true;
  };
  c.length = length;
  if (better()) return;
  // The model's choice reads no better: FreeType's own weight of the class, if that does.
  c.length = c.hinted;
  if (c.hinted == length || !better()) c.length = 0;
}

// FreeType's images of the letters and of the x-height letters (the measures' band).
GlyphImages EyeRetouch::FreeTypesLetters(FontDC& dc, const std::string& letters) {
  GlyphImages freetype;
  for (const std::string all = letters + kXHeightLetters; const char letter : all) {
    std::uint16_t glyph = 0;
    if (!GetCharacterPlacement(dc, static_cast<std::uint8_t>(letter), glyph) || !glyph) continue;
    const InkLevels bits = HintedGlyph(dc, glyph);
    if (!bits.levels.empty()) freetype[letter] = FromLevels(bits);
  }
  return freetype;
}

// The letters as the search draws them, the others of `freetype` as FreeType does; `gained`
// the search's change of the error on them.
GlyphImages EyeRetouch::SearchLetters(FontDC& dc, const EyeGlyphContext& context, const GlyphImages& freetype,
                                      const std::string& letters, double& gained) {
  GlyphImages eye = freetype;
  gained = 0;
  for (const char letter : letters) {
    std::uint16_t glyph = 0;
    if (!freetype.count(letter) || !GetCharacterPlacement(dc, static_cast<std::uint8_t>(letter), glyph)) continue;
    // The trials search a letter again and again under the same two classes: each once.
    const LetterKey key{letter, decisions_.round.length, decisions_.round.keepFreeTypes, decisions_.bar.length,
                        decisions_.bar.keepFreeTypes};
    auto it = searched_.find(key);
    if (it == searched_.end()) {
      const EyeOutcome o = RenderForEye(kernels_, HintedGlyph(dc, glyph), IdealGlyph(dc, glyph), context, defaults_.glyphWork);
      it = searched_.emplace(key, std::make_pair(FromLevels(o.bits), o.gained)).first;
    }
    eye[letter] = it->second.first;
    gained += it->second.second;
  }
  return eye;
}

// Each class is tried alone, with the other at its first choice; the search then sees both
// as they were finally decided, and a bowl or a bar that the other class's hold kept may
// spread again (e's bar held kept e's side). So both are measured once more on their letters
// with the decisions as they stand. A class that then spreads its weights wider than
// FreeType's (and than roundSpreadSlack or barSpreadSlack) tries, in turn, FreeType's runs of its
// width held as they are (StemClass::keepFreeTypes), its run held, FreeType's common one
// held, whatever they cost the model: its letters read of one weight before the model gains.
// The bars first, whose holds also keep bowls' sides; the first that spreads no wider is
// kept, else the one that spreads least.
void EyeRetouch::KeepFreeTypesWeights(FontDC& dc, int ascent, int descent, int round, int bar) {
  EyeGlyphContext context;
  context.ascent = ascent;
  context.descent = descent;
  context.decisions = &decisions_;
  context.defaults = defaults_;
  const std::string letters = std::string(kRoundLetters) + kBarLetters;
  const GlyphImages freetype = FreeTypesLetters(dc, letters);
  struct Trial {
    StemClass* c;
    int decided;
    std::vector<StemWeight> (*weights)(const GlyphImages&);
    int allowed;
  };
  const Trial trials[] = {
      {&decisions_.bar, bar, BarWeights, std::max(StemSpread(BarWeights(freetype)), defaults_.barSpreadSlack)},
      {&decisions_.round, round, RoundStemWeights, std::max(StemSpread(RoundStemWeights(freetype)), defaults_.roundSpreadSlack)}};
  double gained = 0;
  GlyphImages eye = SearchLetters(dc, context, freetype, letters, gained);
  for (const Trial& trial : trials) {
    StemClass& c = *trial.c;
    int spread = StemSpread(trial.weights(eye));
    if (trial.decided <= 0 || spread <= trial.allowed) continue;
    std::vector<std::pair<int, bool>> choices{{trial.decided, true}, {trial.decided, false}};
    if (c.hinted != trial.decided) choices.emplace_back(c.hinted, false);
    std::pair<int, bool> best{c.length, c.keepFreeTypes};
    GlyphImages bestEye = eye;
    for (const auto& [length, keep] : choices) {
      if (length <= 0 || (length == best.first && keep == best.second)) continue;
      c.length = length;
      c.keepFreeTypes = keep;
      GlyphImages tried = SearchLetters(dc, context, freetype, letters, gained);
      if (const int s = StemSpread(trial.weights(tried)); s < spread) {
        spread = s;
        best = {length, keep};
        bestEye = std::move(tried);
        if (spread <= trial.allowed) break;
      }
    }
    c.length = best.first;
    c.keepFreeTypes = best.second;
    eye = std::move(bestEye);
  }
}

InkLevels EyeRetouch::Retouch(const InkLevels& freetype, const InkLevels& ideal, int ascent, int descent) {
  if (tooSmall_) return freetype;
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
