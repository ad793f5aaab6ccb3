// SPDX-License-Identifier: MIT
// The eye search's protections, each on hand-made bits: what FreeType drew that the moves
// must keep.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quality/EyeProtections.h"

namespace trichrome::quality {
namespace {

// Bits from rows of '#' (ink) and '.' (paper).
BitBox Bits(const std::vector<std::string>& rows) {
  BitBox b;
  b.height = static_cast<int>(rows.size());
  b.width = static_cast<int>(rows.front().size());
  for (const std::string& row : rows) {
    for (const char c : row) b.bits.push_back(c == '#');
  }
  return b;
}

// The cells of a mask as rows of '#' and '.'.
std::vector<std::string> Rows(const std::vector<std::uint8_t>& mask, int width) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (i % static_cast<std::size_t>(width) == 0) rows.emplace_back();
    rows.back() += mask[i] ? '#' : '.';
  }
  return rows;
}

// A tilde above its letter is a mark, with the paper around it; the letter is not. A glyph
// of one part keeps its bits only when it is a dot's size; î's stem, taller than a mark, is
// the letter beside its circumflex.
TEST(EyeProtections, MarksAreTheSmallPartsWithThePaperAroundThem) {
  const BitBox n = Bits({"..........",
                         "..##..#...",
                         ".#..##....",
                         "..........",
                         ".#######..",
                         ".#.....#..",
                         ".#.....#..",
                         ".#.....#..",
                         ".#.....#..",
                         ".#.....#.."});
  EXPECT_EQ(Rows(MarkCells(n, 12), n.width), (std::vector<std::string>{".#######..",
                                                                        "########..",
                                                                        "########..",
                                                                        "#######...",
                                                                        "..........",
                                                                        "..........",
                                                                        "..........",
                                                                        "..........",
                                                                        "..........",
                                                                        ".........."}));
  const BitBox dot = Bits({"....", ".##.", ".##.", "...."});
  EXPECT_EQ(Rows(MarkCells(dot, 12), dot.width), (std::vector<std::string>{"####", "####", "####", "####"}));
  const BitBox bar = Bits({".....", ".###.", ".###.", ".###.", ".###.", ".###.", "....."});
  for (const std::string& row : Rows(MarkCells(bar, 12), bar.width)) EXPECT_EQ(row, ".....");
  // A small i, its stem no taller than a mark: the dot is the mark, the stem its letter.
  const BitBox i = Bits({".....", ".###.", ".....", ".###.", ".###.", ".###.", "....."});
  EXPECT_EQ(Rows(MarkCells(i, 12), i.width), (std::vector<std::string>{"#####", "#####", "#####", ".....", ".....",
                                                                      ".....", "....."}));
  // A percent sign's rings weigh nearly what its slash does: thinning the slash would leave
  // a ring as the glyph's largest part. The whole glyph keeps its bits.
  const BitBox percent = Bits({"####.....##",
                               "#..#....##.",
                               "####...##..",
                               "......##...",
                               ".....##....",
                               "....##.....",
                               "...##..####",
                               "..##...#..#",
                               ".##....####"});
  for (const std::string& row : Rows(MarkCells(percent, 12), percent.width)) EXPECT_EQ(row, "###########");
}

// The row beyond an alignment row stays as FreeType drew it near the ink that stops there,
// and only there: the x-height row of n, seen from the row above it.
TEST(EyeProtections, TheRowBeyondAnAlignmentRowIsHeldNearTheInkThatStopsThere) {
  const BitBox n = Bits({"..............",
                         "...#######....",
                         "...#.....#....",
                         "...#.....#...."});
  // The box's row 0 is the glyph's row -4: the x-height row, -3, is the box's row 1.
  const std::vector<std::uint8_t> held = AlignmentCells(n, -4, {{"x-height", -3, true}});
  EXPECT_EQ(Rows(held, n.width), (std::vector<std::string>{".###########..", "..............", "..............",
                                                           ".............."}));
  // A row the glyph does not stop at holds nothing.
  for (const std::uint8_t c : AlignmentCells(n, -4, {{"cap height", -2, true}})) EXPECT_EQ(c, 0);
}

// A mark drawn touching its letter (an italic É's acute on the E's top) is held above the
// highest row the font's letters reach, with the paper around it; the letter below holds
// nothing but that ring, and a glyph that does not rise above that row nothing at all.
TEST(EyeProtections, AMarkTouchingItsLetterIsHeldAboveTheLettersTop) {
  const BitBox e = Bits({"......###.",
                         ".....##...",
                         "..#######.",
                         "..##......"});
  // The box's row 0 is the glyph's row -12; the letters' top, -10, is the box's row 2.
  EXPECT_EQ(Rows(AboveLetterCells(e, -12, -10), e.width),
            (std::vector<std::string>{"....######", "....######", "....####..", ".........."}));
  for (const std::uint8_t c : AboveLetterCells(e, -10, -10)) EXPECT_EQ(c, 0);
}

// Ends: t's tip and its arm keep ink; a stem's top keeps its extent to a column, a longer
// run only some ink; a stem's side is no arm.
TEST(EyeProtections, StrokeEndsKeepInkAndTheirExtent) {
  const BitBox t = Bits({"...##....",
                         "########.",
                         "...##....",
                         "...##....",
                         "...#####."});
  const std::vector<StrokeEnd> ends = StrokeEnds(t);
  const auto has = [&](StrokeEnd e) {
    for (const StrokeEnd& f : ends) {
      if (f.line == e.line && f.from == e.from && f.to == e.to && f.across == e.across) return true;
    }
    return false;
  };
  EXPECT_TRUE(has({0, 3, 5, true}));    // the tip
  EXPECT_TRUE(has({4, 3, 8, true}));    // the foot
  // A one-row arm's end is a cell with one neighbour, which the search's tip rule keeps; a
  // thicker arm's end, down its column, is one here.
  EXPECT_FALSE(has({0, 1, 2, false}));
  const BitBox f = Bits({"...##....", "########.", "########.", "...##...."});
  bool arm = false;
  for (const StrokeEnd& e : StrokeEnds(f)) arm |= !e.across && e.line == 0 && e.from == 1 && e.to == 3;
  EXPECT_TRUE(arm);
  EXPECT_FALSE(has({3, 0, 5, false}));  // the stem's side
  BitBox thinner = t;
  thinner.bits[3] = 0;  // the tip a column narrower: still its end
  EXPECT_TRUE(EndHolds({0, 3, 5, true}, thinner));
  thinner.bits[4] = 0;  // the tip gone
  EXPECT_FALSE(EndHolds({0, 3, 5, true}, thinner));
  BitBox shorter = t;
  shorter.bits[static_cast<std::size_t>(4 * t.width + 7)] = 0;
  shorter.bits[static_cast<std::size_t>(4 * t.width + 6)] = 0;  // the foot two columns shorter
  EXPECT_FALSE(EndHolds({4, 3, 8, true}, shorter));
  // An arch's top, longer than a stem's, may be rounded at its ends but not taken.
  const BitBox arch = Bits({".#######.", "##.....##", "#.......#"});
  const std::vector<StrokeEnd> top = StrokeEnds(arch);
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top.front().to - top.front().from, 7);
  EXPECT_FALSE(top.front().extent);
  BitBox rounder = arch;
  for (const int x : {1, 2, 6, 7}) rounder.bits[static_cast<std::size_t>(x)] = 0;
  EXPECT_TRUE(EndHolds(top.front(), rounder));
  for (const int x : {3, 4, 5}) rounder.bits[static_cast<std::size_t>(x)] = 0;
  EXPECT_FALSE(EndHolds(top.front(), rounder));
}

// FreeType's stems: runs down rows within a column of each other, upright or slanted; a bar
// longer than a stem is none.
TEST(EyeProtections, FreeTypesStemsAreRunsDownTheRows) {
  const BitBox glyph = Bits({"###.......####",
                             "###......####.",
                             "###.....####..",
                             "###......#####",
                             "##############"});
  const std::vector<FreeTypeStem> stems = FreeTypeStems(glyph, 5);
  ASSERT_EQ(stems.size(), 2u);
  EXPECT_EQ(stems[0].rows.size(), 4u);
  EXPECT_FALSE(stems[0].slanted);
  EXPECT_EQ(stems[1].rows.size(), 4u);
  EXPECT_TRUE(stems[1].slanted);
  EXPECT_EQ(stems[1].rows[3].start, 9);
  // In a cell of 20 rows a stem takes 6 rows (0.4 of the 16 beyond the first 4), a slanted
  // one 6 at most: four rows of one run are a bowl's side there, upright or slanted.
  // (The first glyph's stems, four rows each, keep every row: too short to lose their ends.)
  EXPECT_TRUE(FreeTypeStems(glyph, 5, 20).empty());
  // ... but a slanted one down the lowercase's middle rows (here row 1) is an italic's stem,
  // held from two rows on.
  const std::vector<FreeTypeStem> italic = FreeTypeStems(glyph, 5, 20, 1, 2);
  ASSERT_EQ(italic.size(), 1u);
  EXPECT_TRUE(italic[0].slanted);
  const BitBox tall = Bits({"###.......###", "###......###.", "###.....###..", "###....###...", "###...###....",
                            "###..###.....", "###.###......"});
  const std::vector<FreeTypeStem> long20 = FreeTypeStems(tall, 5, 20);
  ASSERT_EQ(long20.size(), 2u);
  EXPECT_TRUE(long20[1].slanted);
  // Their first and last rows, where they meet what they carry, are left out.
  ASSERT_EQ(long20[0].rows.size(), 5u);
  EXPECT_EQ(long20[0].rows.front().y, 1);
  EXPECT_EQ(FreeTypeStems(tall, 5, 30).size(), 1u);  // 10 rows: only the slanted one, at 6
}

}  // namespace
}  // namespace trichrome::quality
