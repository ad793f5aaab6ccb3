// SPDX-License-Identifier: MIT
#include "quality/FontScore.h"

#include <algorithm>
#include <array>

#include "platform/FontDC.h"
#include "platform/ReferenceGlyphs.h"
#include "quality/EyeModel.h"
#include "quality/GlyphScore.h"

namespace trichrome::quality {

namespace {

// The model's kernels grown once to the largest glyph's box, rather than glyph by glyph.
void ReachForAll(EyeModel& model, const std::vector<ScoredGlyph>& glyphs) {
  int columns = 0, rows = 0;
  for (const ScoredGlyph& g : glyphs) {
    for (const InkImage* a : {&g.shown, &g.plain}) {
      const InkImage& b = g.ideal;
      const int left = std::min(a->left, b.left), right = std::max(a->left + a->width, b.left + b.width);
      const int top = std::max(a->top, b.top), bottom = std::min(a->top - a->height, b.top - b.height);
      columns = std::max(columns, right - left);
      rows = std::max(rows, top - bottom);
    }
  }
  model.Reach(columns, rows);
}

}  // namespace

QualityScore ScoreGlyphs(EyeModel& model, const std::vector<ScoredGlyph>& glyphs) {
  Energy shown, plain;
  for (const ScoredGlyph& g : glyphs) {
    const std::vector<Energy> e = EnergiesAgainstIdeal(model, g.ideal, {&g.shown, &g.plain});
    shown += e[0];
    shown += e[1];
    plain += e[0];
    plain += e[2];
  }
  if (plain.Total() <= 0) return {.given = false};
  const double unit = 100 / plain.Total();
  return {shown.Total() * unit, shown.luminance * unit, shown.colour * unit};
}

ReferenceGlyphs RenderReferences(const FontFacePtr& face, const Font& font, const FontRecord& record,
                                 std::string_view codes) {
  FontDCPtr dc = CreateReferenceDC(face, font);
  ReferenceGlyphs references;
  std::array<bool, 256> seen{};
  for (const char ch : codes) {
    const auto code = static_cast<std::uint8_t>(ch);
    if (seen[code] || !record.HasEntry(code) || (record.Entry(code).flags & gfMissing)) continue;
    seen[code] = true;
    std::uint16_t glyph = 0;
    if (!GetCharacterPlacement(*dc, code, glyph) || glyph == 0) continue;
    references[code] = {FromLevels(IdealGlyph(*dc, glyph)), FromLevels(WholePixelGlyph(*dc, glyph))};
  }
  return references;
}

QualityScore ScoreFont(const FontFacePtr& face, const Font& font, const FontRecord& record, const Bitmap& strike,
                       std::string_view codes, const Panel& panel, DisplayFilter filter) {
  return ScoreFont(RenderReferences(face, font, record, codes), record, strike, codes, panel, filter);
}

QualityScore ScoreFont(const ReferenceGlyphs& references, const FontRecord& record, const Bitmap& strike,
                       std::string_view codes, const Panel& panel, DisplayFilter filter) {
  std::array<bool, 256> seen{};
  std::vector<ScoredGlyph> glyphs;
  for (const char ch : codes) {
    const auto code = static_cast<std::uint8_t>(ch);
    if (seen[code]) continue;
    seen[code] = true;
    const auto it = references.find(code);
    if (it == references.end()) continue;
    glyphs.push_back({Filtered(ShownGlyph(record, strike, code), filter), it->second.ideal, it->second.plain});
  }
  EyeModel model(panel);
  ReachForAll(model, glyphs);
  return ScoreGlyphs(model, glyphs);
}

std::vector<std::string> WorseThanFreeType(const TextQuality& text) {
  std::vector<std::string> worse;
  if (text.lines.total > text.freetypeLines.total + 0.05) worse.push_back("lines");
  if (text.type.stemSpread > std::max(text.freetype.stemSpread, kStemSpreadSlack)) worse.push_back("stem spread");
  if (text.type.alignmentBreaks > text.freetype.alignmentBreaks) worse.push_back("alignment breaks");
  if (text.type.marksChanged > text.freetype.marksChanged) worse.push_back("marks changed");
  return worse;
}

}  // namespace trichrome::quality
