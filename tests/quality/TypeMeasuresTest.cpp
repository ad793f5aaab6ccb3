// SPDX-License-Identifier: MIT
// The type measures on small hand-made glyphs whose answer is known, and on a real font.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "font/WriteFont.h"
#include "quality/TypeMeasures.h"
#include "support/TestSupport.h"

namespace trichrome::quality {
namespace {

// A glyph drawn as text, '#' for an ink sub-pixel: row 0's top edge `top` rows above the
// baseline, column 0 at the pen.
InkImage Drawn(int top, std::initializer_list<const char*> rows) {
  InkImage image;
  image.top = top;
  image.height = static_cast<int>(rows.size());
  for (const char* r : rows) image.width = std::max(image.width, static_cast<int>(std::string(r).size()));
  image.ink.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
  int y = 0;
  for (const char* r : rows) {
    for (int x = 0; r[x]; ++x) image.At(x, y) = r[x] == '#' ? 1.0f : 0.0f;
    ++y;
  }
  return image;
}

// Six rows of x-height, standing on the baseline: a stem of `a` sub-pixels, a counter, a
// stem of `b` (b = 0: one stem alone).
InkImage Stems(int a, int b, int lift = 0) {
  const std::string row = std::string(static_cast<std::size_t>(a), '#') + (b ? "...." + std::string(static_cast<std::size_t>(b), '#') : "");
  const std::string top = std::string(row.size(), '#');
  InkImage image = Drawn(6 + lift, {top.c_str(), row.c_str(), row.c_str(), row.c_str(), row.c_str(), row.c_str()});
  return image;
}

TEST(TypeMeasures, StemSpreadIsTheWidestStemLessTheNarrowest) {
  struct Row {
    int i, l, nLeft, nRight;
    int spread;
  } const cases[] = {
      {3, 3, 3, 3, 0},  // one weight
      {3, 3, 3, 6, 3},  // n's right stem a pixel heavier
      {2, 4, 3, 3, 2},  // i lighter than l
  };
  for (const Row& c : cases) {
    GlyphImages glyphs;
    glyphs['i'] = Stems(c.i, 0);
    glyphs['l'] = Stems(c.l, 0);
    glyphs['n'] = Stems(c.nLeft, c.nRight);
    glyphs['x'] = Stems(3, 3);
    const TypeMeasures m = MeasureType(glyphs);
    EXPECT_EQ(m.stemSpread, c.spread) << Detail(m);
    EXPECT_EQ(m.stems.size(), 4u) << Detail(m);
  }
}

// A stem's weight is the run of most of its rows: one row of a wedge does not move it, and
// rows where the letter shows more runs than stems (a serif's gap, a join) are left out.
TEST(TypeMeasures, AStemWeighsWhatMostOfItsRowsDo) {
  GlyphImages glyphs;
  glyphs['n'] = Drawn(6, {"##########", "###....###", "###....###", "####...###", "###....###", "###....###"});
  glyphs['l'] = Drawn(6, {"###", "###", "#.##", "###", "###", "###"});
  const TypeMeasures m = MeasureType(glyphs);
  ASSERT_EQ(m.stems.size(), 3u) << Detail(m);
  EXPECT_EQ(m.stemSpread, 0) << Detail(m);
  EXPECT_EQ(m.stemLeast, 3);
}

// A bowl's side weighs its run at the widest rows (not at its arcs, nor e's bar across it:
// e's left side is 4 below its bar, o's 3);
// a bar weighs its rows down the middle (H, e) or at the arm (t).
TEST(TypeMeasures, RoundStemsAndBarsWeighTheirWidestRowsAndTheirRows) {
  GlyphImages glyphs;
  glyphs['x'] = Stems(3, 3);
  glyphs['o'] = Drawn(6, {"..######..", ".##....##.", "###....###", "###....###", ".##....##.", "..######.."});
  glyphs['e'] = Drawn(6, {"..######..", ".##....##.", "##########", "####......", ".##.....#.", "..######.."});
  glyphs['H'] = Drawn(8, {"###....###", "###....###", "###....###", "##########", "##########", "###....###", "###....###",
                          "###....###"});
  glyphs['t'] = Drawn(7, {".###..", ".###..", "######", ".###..", ".###..", ".###..", ".#####"});
  TypeMeasures m = MeasureType(glyphs);
  ASSERT_EQ(m.rounds.size(), 3u);  // o's two sides, e's left one
  EXPECT_EQ(m.rounds[0].weight, 3);
  EXPECT_EQ(m.rounds[2].weight, 4);
  EXPECT_EQ(m.roundSpread, 1);
  ASSERT_EQ(m.bars.size(), 3u);  // e, H, t
  EXPECT_EQ(m.bars[0].weight, 1);
  EXPECT_EQ(m.bars[1].weight, 2);
  EXPECT_EQ(m.bars[2].weight, 1);
  EXPECT_EQ(m.barSpread, 1);
}

TEST(TypeMeasures, ALetterOffItsRowIsABreak) {
  struct Row {
    const char* what;
    int zLift, nLift;
    std::string off;  // the letters off their rows, group by group
  } const cases[] = {
      {"aligned", 0, 0, ""},
      {"z a row high, its top and its foot", 1, 0, "zz"},
      {"n floats a row above the baseline", 0, 1, "nn"},
  };
  for (const Row& c : cases) {
    GlyphImages glyphs;
    glyphs['x'] = Stems(3, 3);
    glyphs['u'] = Stems(3, 3);
    glyphs['z'] = Drawn(6 + c.zLift, {"#######", "....##.", "...##..", "..##...", ".##....", "#######"});
    glyphs['n'] = Stems(3, 3, c.nLift);
    glyphs['h'] = Stems(3, 3);
    glyphs['i'] = Stems(3, 0);
    const std::vector<AlignmentGroup> groups = Alignment(glyphs);
    std::string off;
    for (const AlignmentGroup& g : groups) off += g.off;
    EXPECT_EQ(off, c.off) << c.what;
    EXPECT_EQ(AlignmentBreaks(groups), static_cast<int>(c.off.size())) << c.what;
    EXPECT_EQ(groups[0].row, 6) << c.what;  // the x-height
    EXPECT_EQ(groups[2].row, 0) << c.what;  // the baseline
  }
}

// An e with an acute above it, as FreeType draws it, and changes of the acute.
InkImage Acute(std::initializer_list<const char*> markRows) {
  std::vector<const char*> rows(markRows);
  rows.push_back("..........");
  for (const char* r : {".######...", "##....##..", "########..", "##........", ".######..."}) rows.push_back(r);
  InkImage image;
  image.top = 5 + static_cast<int>(markRows.size()) + 1;
  image.height = static_cast<int>(rows.size());
  image.width = 10;
  image.ink.assign(static_cast<std::size_t>(image.width * image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; rows[static_cast<std::size_t>(y)][x]; ++x) image.At(x, y) = rows[static_cast<std::size_t>(y)][x] == '#';
  }
  return image;
}

TEST(TypeMeasures, AMarkIsKeptWithItsRowsAndRunsMovedAsAWhole) {
  const InkImage freetype = Acute({".....###..", "..####...."});
  struct Row {
    const char* what;
    InkImage shown;
    bool changed;
  } const cases[] = {
      {"the same", freetype, false},
      {"one sub-pixel right", Acute({"......###.", "...####..."}), false},
      {"two sub-pixels left", Acute({"...###....", "####......"}), false},
      {"slanted less", Acute({"...###....", "..####...."}), true},
      {"a dot", Acute({"....###...", "....###..."}), true},
      {"flattened", Acute({"..######..", "..######.."}), true},
      {"lost", Acute({"..........", ".........."}), true},
      {"a row up", Acute({".....###..", "..####....", ".........."}), true},
      {"split", Acute({".....###..", "..##.#...."}), true},
  };
  GlyphImages reference;
  reference[0xE9] = freetype;
  reference['e'] = Acute({});  // no mark: nothing to keep
  for (const Row& c : cases) {
    GlyphImages shown;
    shown[0xE9] = c.shown;
    shown['e'] = Acute({});
    const std::vector<int> changed = MarksChanged(shown, reference);
    EXPECT_EQ(changed.size(), c.changed ? 1u : 0u) << c.what;
  }
}

TEST(TypeMeasures, AMarkMergedWithItsLetterIsChanged) {
  const InkImage freetype = Acute({"......##..", "....##...."});
  InkImage merged = Acute({"......##..", "....##...."});
  merged.At(4, 2) = 1;  // the gap row bridged
  GlyphImages reference{{0xE9, freetype}}, shown{{0xE9, merged}};
  EXPECT_EQ(MarksChanged(shown, reference), std::vector<int>{0xE9});
}

// On a real font FreeType's bits against themselves: marks all kept, and DejaVu Sans 12's
// hinting keeps the measured letters on their rows with stems of one pixel.
TEST(TypeMeasures, FreeTypesDejaVuSans12) {
  const Font font = test::MakeFont(test::kDejaVuSans, 12);
  Bitmap strike;
  const FontRecordPtr record = WriteFont(font, strike);
  const GlyphImages glyphs = ShownGlyphs(*record, strike);
  const TypeMeasures m = MeasureType(glyphs, &glyphs);
  EXPECT_EQ(m.marksChanged, 0) << Detail(m);
  EXPECT_EQ(m.alignmentBreaks, 0) << Detail(m);
  EXPECT_LE(m.stemSpread, 1) << Detail(m);
  EXPECT_GE(m.stems.size(), 9u) << Detail(m);
  EXPECT_GE(m.stemLeast, 3) << Detail(m);
}

}  // namespace
}  // namespace trichrome::quality
