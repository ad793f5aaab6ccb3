// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/FontFace.h"
#include "quality/EyeModel.h"
#include "quality/InkImage.h"
#include "quality/Panel.h"
#include "quality/TypeMeasures.h"

namespace trichrome::quality {

// A font's quality as the eye model sees it, in a unit where FreeType's plain 1-bit
// rendering of the same font and size (whole pixels, the font's own hinting) scores 100:
// under 100 is better than plain 1-bit text. Luminance and colour add up to the total.
struct QualityScore {
  double total = 0;
  double luminance = 0;
  double colour = 0;
  // False when plain 1-bit text of the sample has no ink (a font that draws nothing there):
  // there is no unit, and no figure can be given.
  bool given = true;
};

// One glyph to score: as shown, its outline, and plain 1-bit text of it (the unit).
struct ScoredGlyph {
  InkImage shown;
  InkImage ideal;
  InkImage plain;
};

// The score of shown glyphs against their ideals, in the unit of the same sum for plain.
QualityScore ScoreGlyphs(EyeModel& model, const std::vector<ScoredGlyph>& glyphs);

// A code's outline and plain 1-bit text of it, as the scores take them.
struct ReferenceGlyph {
  InkImage ideal;
  InkImage plain;
};
using ReferenceGlyphs = std::map<int, ReferenceGlyph>;  // by code

// The references of the distinct codes of `codes` that have a glyph of their own in `record`
// (an entry, not drawn as missing, a glyph in the font): rendered once for the glyphs' score
// and the lines'.
ReferenceGlyphs RenderReferences(const FontFacePtr& face, const Font& font, const FontRecord& record,
                                 std::string_view codes);

// Scores a converted font (its record and strike, as drawn with `filter`) over the distinct
// codes of `codes`, each glyph alone at its own pen on paper, against its outline. Codes
// without a glyph of their own (missing, or without an entry) are left out. `face` and
// `font` are those converted.
QualityScore ScoreFont(const FontFacePtr& face, const Font& font, const FontRecord& record, const Bitmap& strike,
                       std::string_view codes, const Panel& panel, DisplayFilter filter = DisplayFilter::None);
// The same with the references rendered already (RenderReferences of the same codes).
QualityScore ScoreFont(const ReferenceGlyphs& references, const FontRecord& record, const Bitmap& strike,
                       std::string_view codes, const Panel& panel, DisplayFilter filter = DisplayFilter::None);

// Beside the glyphs' score, text as it is read and as type: the sample's lines laid out
// (ScoreLines), and the type measures (MeasureType), of the bits shown and of FreeType's own
// (the same for FreeType's rendering).
struct TextQuality {
  QualityScore lines;
  QualityScore freetypeLines;
  TypeMeasures type;
  TypeMeasures freetype;
};

// The measures where the bits shown are worse than FreeType's: "lines", "stem spread"
// (by more than kStemSpreadSlack), "alignment breaks", "marks changed"; none for FreeType's.
inline constexpr int kStemSpreadSlack = 1;  // sub-pixels
std::vector<std::string> WorseThanFreeType(const TextQuality& text);

}  // namespace trichrome::quality
