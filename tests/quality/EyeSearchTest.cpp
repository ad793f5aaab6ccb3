// SPDX-License-Identifier: MIT
// The eye's search phase by phase, each called alone on a glyph whose answer is known: the
// stems found in the outline, one sweep's stem moves and their price against the model's own
// energy at the three phases, and the rules a move keeps.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "quality/EyeSearch.h"
#include "quality/GlyphScore.h"
#include "quality/InkImage.h"
#include "support/InkBlock.h"

namespace trichrome::quality {
namespace {

// The model's error of bits against their outline at the three pen phases, averaged.
double PhaseMeanError(EyeModel& model, InkImage shown, InkImage ideal) {
  double total = 0;
  for (int phase = 0; phase < 3; ++phase) {
    total += GlyphEnergy(model, shown, ideal).Total();
    ++shown.left;
    ++ideal.left;
  }
  return total / 3;
}

// The search's ink in one of its rows, as columns from the pen.
std::vector<int> SearchRowInk(const EyeSearch& search, int row) {
  std::vector<int> ink;
  for (int x = 0; x < search.Width(); ++x) {
    if (search.InkAt(x, row)) ink.push_back(search.Left() + x);
  }
  return ink;
}

struct SearchCase {
  EyeModel model{Panel{}};
  PhaseAverage kernels{model};
  EyeGlyphContext context;
  SearchCase() {
    context.ascent = 10;
    context.descent = 3;
  }
};

// A stem three sub-pixels wide and eight rows high, where FreeType drew it: the stem phase
// finds one stem of the outline's width down all its rows, with FreeType's run.
TEST(EyeSearch, FindsTheOutlinesStem) {
  for (int left = 0; left < 3; ++left) {
    SearchCase g;
    const InkLevels bits = test::InkBlock(left, 8, 3, 8);
    EyeSearch search(g.kernels, bits, bits, g.context, g.context.defaults.glyphWork);
    ASSERT_TRUE(search.Searchable());
    ASSERT_TRUE(search.Prepare(bits, bits));
    ASSERT_EQ(search.Stems().size(), 1u) << "start " << left;
    const Stem& stem = search.Stems().front();
    EXPECT_NEAR(stem.width, 3.0, 1e-9);
    EXPECT_NEAR(stem.left + search.Left(), left, 1e-9);
    EXPECT_EQ(stem.rows.size(), 8u);
    EXPECT_EQ(stem.start + search.Left(), left);
    EXPECT_EQ(stem.length, 3);
    EXPECT_EQ(search.Gained(), 0);  // nothing moved before the moves
  }
}

// A stem FreeType drew a sub-pixel right of its outline: the stem moves alone, one sweep, put
// it back onto the outline in every row, and the price they booked is the change of the model's
// error averaged over the three phases, as the model itself computes it.
TEST(EyeSearch, OneStemMoveIsPricedAsTheModelSeesIt) {
  for (int left = 0; left < 3; ++left) {
    SearchCase g;
    const InkLevels ideal = test::InkBlock(left, 8, 3, 8), freetype = test::InkBlock(left + 1, 8, 3, 8);
    EyeSearch search(g.kernels, freetype, ideal, g.context, g.context.defaults.glyphWork);
    ASSERT_TRUE(search.Prepare(freetype, ideal));
    ASSERT_EQ(search.Stems().size(), 1u);
    EXPECT_TRUE(search.MoveStems());
    for (int y = 0; y < search.Height(); ++y) {
      EXPECT_EQ(SearchRowInk(search, y), (std::vector<int>{left, left + 1, left + 2})) << "start " << left << " row " << y;
    }
    const double before = PhaseMeanError(g.model, FromLevels(freetype), FromLevels(ideal));
    const double after = PhaseMeanError(g.model, FromLevels(search.Result(freetype)), FromLevels(ideal));
    EXPECT_LT(search.Gained(), 0);
    EXPECT_NEAR(search.Gained(), after - before, 1e-6 * before) << "start " << left;
  }
}

// Two stems of the font's class, both drawn a sub-pixel right of the outline: each is held
// to its hinted place alone, but the two move back together, their gap unchanged.
TEST(EyeSearch, HeldStemsMoveTogether) {
  SearchCase g;
  FontDecisions decisions;
  decisions.stems.push_back({"lowercase", 3.0, 3, 2, 3, 3, "n"});
  g.context.decisions = &decisions;
  const auto pair = [](int left) {
    InkLevels p = test::InkBlock(left, 8, 12, 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 3; x < 9; ++x) p.levels[static_cast<std::size_t>(y * 12 + x)] = 0;
    }
    return p;
  };
  const InkLevels ideal = pair(0), freetype = pair(1);
  EyeSearch search(g.kernels, freetype, ideal, g.context, g.context.defaults.glyphWork);
  ASSERT_TRUE(search.Prepare(freetype, ideal));
  ASSERT_EQ(search.Stems().size(), 2u);
  EXPECT_FALSE(search.MoveStems());
  EXPECT_TRUE(search.MoveHeldStems());
  for (int y = 0; y < search.Height(); ++y) {
    EXPECT_EQ(SearchRowInk(search, y), (std::vector<int>{0, 1, 2, 9, 10, 11})) << "row " << y;
  }
  // Such a move is refused where it would cut a row's run in two (a bar across the stem's old
  // edge), taken where it moves the run's end.
  const int row = 3, cut = row * search.Width() + (5 - search.Left());
  const std::vector<Toggle> notch = {{row * search.Width() + (3 - search.Left()), 1}, {row * search.Width() + (4 - search.Left()), 1},
                                     {cut + 1, 1}, {cut + 2, 1}, {cut + 3, 1}};
  EXPECT_TRUE(search.NoNewRowRuns(notch));  // a bar joins the two stems: one run
  const std::vector<Toggle> split = {{row * search.Width() + (1 - search.Left()), -1}};
  EXPECT_FALSE(search.NoNewRowRuns(split));  // the left stem cut in two
}

// A run slid along its row keeps its edges' shape: the end row of a bar may step out a
// column, its middle row may not bulge out of the straight edge.
TEST(EyeSearch, ASlideKeepsTheEdgesShape) {
  SearchCase g;
  const InkLevels bar = test::InkBlock(0, 3, 9, 3);
  EyeSearch search(g.kernels, bar, bar, g.context, g.context.defaults.glyphWork);
  ASSERT_TRUE(search.Prepare(bar, bar));
  const int x = -search.Left(), e = x + 8;
  for (int y = 0; y < 3; ++y) ASSERT_TRUE(search.InkAt(x, y) && search.InkAt(e, y) && !search.InkAt(x - 1, y));
  EXPECT_TRUE(search.SlideKeepsEdges(0, x, e, -1));
  EXPECT_TRUE(search.SlideKeepsEdges(2, x, e, 1));
  EXPECT_FALSE(search.SlideKeepsEdges(1, x, e, -1));
  EXPECT_FALSE(search.SlideKeepsEdges(1, x, e, 1));
}

// The rules, on a one-column stroke: a bit taken from its middle would cut it in two, one
// added beside it is a simple point; a move that breaks a rule leaves the bits as they were.
TEST(EyeSearch, CommitKeepsTheGlyphsTopology) {
  SearchCase g;
  const InkLevels bits = test::InkBlock(3, 8, 1, 8);
  EyeSearch search(g.kernels, bits, bits, g.context, g.context.defaults.glyphWork);
  ASSERT_TRUE(search.Prepare(bits, bits));
  const int x = 3 - search.Left(), y = 4;
  const Toggle cut{y * search.Width() + x, -1};
  EXPECT_FALSE(search.Commit(&cut, 1, search.Price(&cut, 1), 0));
  EXPECT_TRUE(search.InkAt(x, y));
  EXPECT_EQ(search.Gained(), 0);
  const Toggle grow{y * search.Width() + x + 1, 1};
  const double price = search.Price(&grow, 1);
  EXPECT_TRUE(search.Commit(&grow, 1, price, 0));
  EXPECT_TRUE(search.InkAt(x + 1, y));
  EXPECT_EQ(search.Gained(), price);
}

// The simple-point table on the neighbourhoods whose answer is plain (bit i is kRing's i-th
// neighbour, clockwise from the top left).
TEST(EyeSearch, SimplePointsAreThoseThatKeepTheParts) {
  struct Row {
    int mask;
    bool simple;
    const char* what;
  };
  const Row rows[] = {
      {0, false, "alone: toggling it makes or removes a part"},
      {1 << 3, true, "a stroke's end"},
      {1 << 3 | 1 << 7, false, "the middle of a stroke: it joins or cuts two parts"},
      {1 << 1 | 1 << 2 | 1 << 3, true, "a corner's inside"},
      {255, false, "inside the ink: taking it opens a hole"},
      {255 & ~(1 << 1), true, "on an edge"},
      {1 << 0 | 1 << 4, false, "two diagonal neighbours apart"},
  };
  for (const Row& r : rows) EXPECT_EQ(EyeSearch::SimpleTable()[static_cast<std::size_t>(r.mask)], r.simple) << r.what;
}

}  // namespace
}  // namespace trichrome::quality
