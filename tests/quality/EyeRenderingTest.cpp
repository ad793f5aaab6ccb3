// SPDX-License-Identifier: MIT
// The rendering for the eye against FreeType's, over real fonts and sizes: never worse by the
// model averaged over the three pen phases, glyph by glyph, and no speck that FreeType's
// image lacks; the font's stem classes and rows held; marks as FreeType drew them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "font/WriteFont.h"
#include "platform/FontDC.h"
#include "platform/ReferenceGlyphs.h"
#include "preview/SampleText.h"
#include "quality/EyeRendering.h"
#include "quality/GlyphScore.h"
#include "quality/TypeMeasures.h"
#include "support/TestSupport.h"

namespace trichrome::quality {
namespace {

bool Ink(const InkImage& g, int column, int row) {
  const int x = column - g.left;
  return x >= 0 && x < g.width && row >= 0 && row < g.height && g.At(x, row) != 0;
}

// Ink at a column (from the pen) and row of the cell without ink around it.
bool Speck(const InkImage& g, int column, int row) {
  if (!Ink(g, column, row)) return false;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx || dy) && Ink(g, column + dx, row + dy)) return false;
    }
  }
  return true;
}

// The model's error of a glyph drawn at each of the three pen phases, averaged: the glyph and
// its outline moved together by a sub-pixel at a time.
double AveragedEnergy(EyeModel& model, InkImage shown, InkImage ideal) {
  double total = 0;
  for (int phase = 0; phase < 3; ++phase) {
    total += GlyphEnergy(model, shown, ideal).Total();
    ++shown.left;
    ++ideal.left;
  }
  return total / 3;
}

struct Case {
  const char* file;
  int size;
  std::uint8_t style;
};

class EyeRendering : public testing::TestWithParam<Case> {};

TEST_P(EyeRendering, NeverScoresAGlyphAboveFreeTypesAtTheThreePhasesAndAddsNoSpeck) {
  const Case c = GetParam();
  const Font font = test::MakeFont(c.file, c.size, c.style);
  const FontFacePtr face = OpenFontFace(font);
  EyeRetouch eye{Panel{}};
  Bitmap plainStrike, eyeStrike;
  const FontRecordPtr plain = WriteFont(face, font, plainStrike);
  const FontRecordPtr chosen = WriteFont(face, font, eyeStrike, &eye);
  EXPECT_EQ(chosen->header.ascent, plain->header.ascent);
  EXPECT_EQ(chosen->header.descent, plain->header.descent);
  FontDCPtr dc = CreateFontDC(face, font);
  EyeModel model{Panel{}};
  int better = 0;
  const std::string text = preview::EncodeText(preview::kDefaultSampleText, CodePageOf(font), 32).codes;
  for (const char ch : text) {
    const auto code = static_cast<std::uint8_t>(ch);
    if (!plain->HasEntry(code)) continue;  // the newlines
    const GlyphEntry& p = plain->Entry(code);
    const GlyphEntry& e = chosen->Entry(code);
    if (p.flags & gfMissing) continue;
    EXPECT_EQ(e.leftBearing + e.width + e.rightBearing, p.leftBearing + p.width + p.rightBearing) << code;
    std::uint16_t glyph = 0;
    ASSERT_TRUE(GetCharacterPlacement(*dc, code, glyph));
    const InkImage ideal = FromLevels(IdealGlyph(*dc, glyph));
    const InkImage before = ShownGlyph(*plain, plainStrike, code), after = ShownGlyph(*chosen, eyeStrike, code);
    const double was = AveragedEnergy(model, before, ideal), is = AveragedEnergy(model, after, ideal);
    EXPECT_LE(is, was * (1 + 1e-9)) << "code " << int{code};
    better += is < was;
    for (int row = 0; row < after.height; ++row) {
      for (int column = after.left - 1; column <= after.left + after.width; ++column) {
        EXPECT_FALSE(Speck(after, column, row) && !Speck(before, column, row))
            << "code " << int{code} << " column " << column << " row " << row;
      }
    }
  }
  EXPECT_GT(better, 20);
}

INSTANTIATE_TEST_SUITE_P(Fonts, EyeRendering,
                         testing::Values(Case{test::kDejaVuSans, 8, 0}, Case{test::kDejaVuSans, 12, fsBold},
                                         Case{test::kLiberationSerif, 9, 0}, Case{test::kLiberationSerif, 14, 0},
                                         Case{"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", 10, 0}));

// The runs of ink along a row of a glyph image: start and length.
std::vector<std::pair<int, int>> RowRuns(const InkImage& g, int row) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < g.width; ++x) {
    if (g.At(x, row) == 0) continue;
    if (x == 0 || g.At(x - 1, row) == 0) runs.emplace_back(x, 0);
    ++runs.back().second;
  }
  return runs;
}

// Straight stems of one weight: H's rows of two stems are all one pair of runs of one
// length, and l is one run from its second row to its last but one.
TEST(EyeRenderingStems, StayStraightAndOfOneWeight) {
  const char* liberationSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
  for (const Case c : {Case{test::kDejaVuSans, 9, 0}, Case{test::kDejaVuSans, 12, 0}, Case{test::kDejaVuSans, 14, fsBold},
                       Case{liberationSans, 10, 0}, Case{liberationSans, 12, fsBold}}) {
    const Font font = test::MakeFont(c.file, c.size, c.style);
    EyeRetouch eye{Panel{}};
    Bitmap strike;
    const FontRecordPtr record = WriteFont(OpenFontFace(font), font, strike, &eye);
    const InkImage h = ShownGlyph(*record, strike, 'H');
    std::vector<std::pair<int, int>> stems;
    for (int row = 0; row < h.height; ++row) {
      const auto runs = RowRuns(h, row);
      if (runs.size() != 2) continue;
      if (stems.empty()) stems = runs;
      EXPECT_EQ(runs, stems) << c.file << " " << c.size << " row " << row;
      EXPECT_EQ(runs[0].second, runs[1].second) << c.file << " " << c.size << " row " << row;
    }
    EXPECT_FALSE(stems.empty());
    const InkImage l = ShownGlyph(*record, strike, 'l');
    std::vector<int> rows;
    for (int row = 0; row < l.height; ++row) {
      if (!RowRuns(l, row).empty()) rows.push_back(row);
    }
    ASSERT_GE(rows.size(), 5u);
    for (std::size_t i = 2; i + 1 < rows.size(); ++i) {
      EXPECT_EQ(RowRuns(l, rows[i]), RowRuns(l, rows[1])) << c.file << " " << c.size << " row " << rows[i];
    }
  }
}

// A glyph's topology: its 8-connected parts of ink and its 4-connected holes of paper.
std::pair<int, int> PartsAndHoles(const InkImage& g) {
  const int w = g.width + 2, h = g.height + 2;  // a frame of paper around
  std::vector<int> label(static_cast<std::size_t>(w * h), 0);
  const auto ink = [&](int x, int y) { return x > 0 && y > 0 && x <= g.width && y <= g.height && g.At(x - 1, y - 1) != 0; };
  int parts = 0, paper = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (label[static_cast<std::size_t>(y * w + x)]) continue;
      const bool of = ink(x, y);
      (of ? parts : paper) += 1;
      std::vector<std::pair<int, int>> stack{{x, y}};
      label[static_cast<std::size_t>(y * w + x)] = 1;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = cx + dx, ny = cy + dy;
            if ((!dx && !dy) || (!of && dx && dy) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            if (label[static_cast<std::size_t>(ny * w + nx)] || ink(nx, ny) != of) continue;
            label[static_cast<std::size_t>(ny * w + nx)] = 1;
            stack.emplace_back(nx, ny);
          }
        }
      }
    }
  }
  return {parts, paper - 1};  // the paper around the glyph is no hole
}

struct ShapeCase {
  const char* family;
  std::uint8_t style;
};

class EyeRenderingShapes : public testing::TestWithParam<ShapeCase> {};

// The eye's bits keep every letter of the sample the letter FreeType drew: the same parts,
// the same holes and every stroke's end, for the fonts, sizes and weights of the bench's table
// (a family and weight a test, so that they run side by side).
TEST_P(EyeRenderingShapes, KeepFreeTypesPartsHolesAndStrokeEnds) {
  const char* family = GetParam().family;
  const std::uint8_t style = GetParam().style;
  for (const int size : {8, 9, 10, 12, 14}) {
    const Font font = test::MakeFont(family, size, style);
    const FontFacePtr face = OpenFontFace(font);
    EyeRetouch eye{Panel{}};
    Bitmap plainStrike, eyeStrike;
    const FontRecordPtr plain = WriteFont(face, font, plainStrike);
    const FontRecordPtr chosen = WriteFont(face, font, eyeStrike, &eye);
    for (const char ch : preview::EncodeText(preview::kDefaultSampleText, CodePageOf(font), 32).codes) {
      const auto code = static_cast<std::uint8_t>(ch);
      if (!plain->HasEntry(code) || (plain->Entry(code).flags & gfMissing)) continue;
      const InkImage before = ShownGlyph(*plain, plainStrike, code), after = ShownGlyph(*chosen, eyeStrike, code);
      EXPECT_EQ(PartsAndHoles(after), PartsAndHoles(before))
          << family << " " << size << (style ? " bold" : "") << " code " << int{code};
      // Every stroke keeps its end: FreeType's ink cells with at most one ink neighbour; a
      // horizontal end (its one neighbour beside it in its row, ink beyond) may recede by one
      // column, not more.
      for (int row = 0; row < before.height; ++row) {
        for (int column = before.left; column < before.left + before.width; ++column) {
          int neighbours = 0;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && Ink(before, column + dx, row + dy);
          }
          if (!Ink(before, column, row) || neighbours > 1) continue;
          int into = column;
          for (const int dx : {-1, 1}) {
            if (Ink(before, column + dx, row) && Ink(before, column + 2 * dx, row)) into = column + dx;
          }
          EXPECT_TRUE(Ink(after, column, row) || (into != column && Ink(after, into, row)))
              << family << " " << size << " code " << int{code};
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, EyeRenderingShapes,
    testing::Values(ShapeCase{"DejaVu Sans", 0}, ShapeCase{"DejaVu Sans", fsBold}, ShapeCase{"DejaVu Serif", 0},
                    ShapeCase{"DejaVu Serif", fsBold}, ShapeCase{"Liberation Sans", 0}, ShapeCase{"Liberation Sans", fsBold},
                    ShapeCase{"Liberation Serif", 0}, ShapeCase{"Liberation Serif", fsBold}),
    [](const testing::TestParamInfo<ShapeCase>& param) {
      std::string name = param.param.family;
      name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
      return name + (param.param.style ? "Bold" : "");
    });

}  // namespace
}  // namespace trichrome::quality

namespace trichrome::quality {
namespace {

// The first and last rows of a glyph image with ink, in the cell's rows (-1, -1 without).
std::pair<int, int> InkRows(const InkImage& g) {
  int first = -1, last = -1;
  for (int row = 0; row < g.height; ++row) {
    for (int x = 0; x < g.width; ++x) {
      if (g.At(x, row) == 0) continue;
      if (first < 0) first = row;
      last = row;
      break;
    }
  }
  return {first, last};
}

// The ink of a glyph's rows [from, to), as columns from the pen.
std::vector<std::vector<int>> InkOfRows(const InkImage& g, int from, int to) {
  std::vector<std::vector<int>> rows;
  for (int row = std::max(0, from); row < std::min(to, g.height); ++row) {
    rows.emplace_back();
    for (int x = 0; x < g.width; ++x) {
      if (g.At(x, row) != 0) rows.back().push_back(g.left + x);
    }
  }
  return rows;
}

// The rules the font-wide decisions hold every glyph to, over families, weights and sizes:
// the lowercase stems of i l n m u have one run length in the middle of the x-height; the
// flat-bottomed letters sit on FreeType's baseline row and the flat-topped ones reach its
// x-height and cap-height rows; the round stems of o c e d b p q have one weight as FreeType's
// do, and the bars of e H t f within a row; accents keep FreeType's bits.
TEST(EyeRenderingFontRules, StemsOfAClassEqualHeightsOnTheirRowsMarksAsFreeTypes) {
  const char* const families[] = {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif"};
  for (const char* family : families) {
    for (const std::uint8_t style : {std::uint8_t{0}, std::uint8_t{fsBold}}) {
      for (const int size : {6, 9, 12, 16}) {
        const Font font = test::MakeFont(family, size, style);
        const FontFacePtr face = OpenFontFace(font);
        EyeRetouch eye{Panel{}};
        Bitmap plainStrike, eyeStrike;
        const FontRecordPtr plain = WriteFont(face, font, plainStrike);
        const FontRecordPtr chosen = WriteFont(face, font, eyeStrike, &eye);
        const std::string where = std::string(family) + (style ? " bold " : " ") + std::to_string(size);
        const auto shown = [&](int code, bool eyes) {
          return eyes ? ShownGlyph(*chosen, eyeStrike, code) : ShownGlyph(*plain, plainStrike, code);
        };
        // Heights: FreeType's rows, kept.
        for (const char c : std::string("xznumHETLrh")) {
          const auto ft = InkRows(shown(c, false)), is = InkRows(shown(c, true));
          EXPECT_EQ(is.second, ft.second) << where << " '" << c << "' bottom";
          if (std::string("xzHETL").find(c) != std::string::npos) {
            EXPECT_EQ(is.first, ft.first) << where << " '" << c << "' top";
          }
        }
        // Stems: the weights of i l n h m u (the type measures') spread no more than FreeType's,
        // or by one sub-pixel.
        const TypeMeasures eyes = MeasureType(ShownGlyphs(*chosen, eyeStrike));
        const TypeMeasures freetypes = MeasureType(ShownGlyphs(*plain, plainStrike));
        EXPECT_LE(eyes.stemSpread, std::max(freetypes.stemSpread, 1)) << where << ": " << Detail(eyes);
        // Round stems: the bowls' sides at their widest rows likewise; bars (e H t f) no more than
        // a row apart (the bars' class is held only where it costs the model little).
        EXPECT_LE(eyes.roundSpread, std::max(freetypes.roundSpread, 1)) << where << " round stems";
        EXPECT_LE(eyes.barSpread, std::max(freetypes.barSpread, 1)) << where << " bars";
        // Marks: the rows above the base letter, as FreeType drew them.
        for (const auto& [accented, letter] : {std::pair{0xE3, 'a'}, std::pair{0xF5, 'o'}, std::pair{0xF1, 'n'},
                                             std::pair{0xE9, 'e'}, std::pair{0xC9, 'E'}, std::pair{0xC0, 'A'}}) {
          const int top = InkRows(shown(letter, false)).first - 1;  // the row above the letter
          // A mark that FreeType drew touching its letter is part of the letter's shape.
          const std::vector<std::vector<int>> gap = InkOfRows(shown(accented, false), top, top + 1);
          if (top < 0 || gap.empty() || !gap[0].empty()) continue;
          EXPECT_EQ(InkOfRows(shown(accented, true), 0, top), InkOfRows(shown(accented, false), 0, top))
              << where << " code " << accented;
        }
      }
    }
  }
}


// A font of 6 or 7 pt at 96 dpi (an em of 9 pixels or less; an x-height of four or five rows)
// is too small to search: every glyph keeps FreeType's bits (a moved cell there turns e into
// c, s into ;, h into b), decided once for the font. At 8 pt the search runs again, also where
// the x-height is five rows as at 7 pt (Liberation Serif).
TEST(EyeRenderingFontRules, AFontTooSmallToSearchKeepsFreeTypesBits) {
  struct Small {
    const char* family;
    int size;
    std::uint8_t style;
    bool kept;
  };
  for (const Small c : {Small{"DejaVu Sans", 6, 0, true}, Small{"Liberation Serif", 6, fsItalic, true},
                       Small{"DejaVu Serif", 7, fsBold, true}, Small{"Liberation Serif", 8, 0, false}}) {
    const Font font = test::MakeFont(c.family, c.size, c.style);
    const FontFacePtr face = OpenFontFace(font);
    EyeRetouch eye{Panel{}};
    Bitmap plainStrike, eyeStrike;
    const FontRecordPtr plain = WriteFont(face, font, plainStrike);
    const FontRecordPtr chosen = WriteFont(face, font, eyeStrike, &eye);
    const std::string where = std::string(c.family) + " " + std::to_string(c.size);
    EXPECT_EQ(eye.TooSmall(), c.kept) << where;
    int changed = 0;
    for (int code = 32; code < 256; ++code) {
      if (!plain->HasEntry(static_cast<std::uint8_t>(code))) continue;
      const InkImage before = ShownGlyph(*plain, plainStrike, code), after = ShownGlyph(*chosen, eyeStrike, code);
      changed += InkOfRows(before, 0, before.height) != InkOfRows(after, 0, after.height);
    }
    if (c.kept) {
      EXPECT_EQ(changed, 0) << where;
    } else {
      EXPECT_GT(changed, 0) << where;
    }
  }
}

}  // namespace
}  // namespace trichrome::quality
