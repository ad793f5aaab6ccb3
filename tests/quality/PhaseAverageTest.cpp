// SPDX-License-Identifier: MIT
// The eye's pricing over the three pen phases: the averaged kernels against the model's own
// energy at each phase, and a case whose answer is known.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "quality/EyeRendering.h"
#include "quality/GlyphScore.h"
#include "quality/PhaseAverage.h"
#include "support/InkBlock.h"

namespace trichrome::quality {
namespace {

// The averaged form of an image against itself, summed over its cells with the kernels.
double AveragedSelf(PhaseAverage& k, const InkImage& g) {
  double e = 0;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      for (int v = 0; v < g.height; ++v) {
        for (int u = 0; u < g.width; ++u) e += g.At(x, y) * g.At(u, v) * k.AA(x - u, y - v);
      }
    }
  }
  return e;
}

// Twice the averaged form of an ideal's coverage against an image's ink.
double AveragedCross(PhaseAverage& k, const InkImage& ideal, const InkImage& g) {
  double e = 0;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      for (int v = 0; v < ideal.height; ++v) {
        const double* row = k.IARow((v - ideal.top) - (y - g.top));
        for (int u = 0; u < ideal.width && row; ++u) e += 2 * ideal.At(u, v) * g.At(x, y) * row[(ideal.left + u) - (g.left + x)];
      }
    }
  }
  return e;
}

// The averaged kernels are the model's energy at the three phases, averaged: the ink's own
// term and its term against an ideal (a stem a sub-pixel off) come out alike, for stems of
// one to four sub-pixels at every start.
TEST(PhaseAverage, IsTheMeanOfTheThreePhases) {
  EyeModel model{Panel{}};
  PhaseAverage kernels(model);
  kernels.Reach(20, 12);
  for (int width = 1; width <= 4; ++width) {
    for (int left = 0; left < 3; ++left) {
      InkImage stem = FromLevels(test::InkBlock(left, 6, width, 6));
      InkImage none;
      double mean = 0;
      for (int phase = 0; phase < 3; ++phase) {
        mean += ShownEnergy(model, stem, none).Total() / 3;
        ++stem.left;
      }
      stem.left = left;
      EXPECT_NEAR(AveragedSelf(kernels, stem), mean, 1e-9 * mean) << width << " at " << left;
      InkImage ideal = FromLevels(test::InkBlock(left + 1, 6, 3, 6));
      double cross = 0;
      for (int phase = 0; phase < 3; ++phase) {
        cross += (GlyphEnergy(model, stem, ideal).Total() - ShownEnergy(model, stem, none).Total() -
                  IdealEnergy(model, ideal).Total()) / 3;
        ++stem.left;
        ++ideal.left;
      }
      stem.left = left;
      ideal.left = left + 1;
      EXPECT_NEAR(AveragedCross(kernels, ideal, stem), cross, 1e-6 * std::abs(cross)) << width << " at " << left;
    }
  }
}

// A stem FreeType drew a sub-pixel right of its outline comes back onto it: the search prices
// the move at every phase and takes it, whatever phase the stem starts on.
TEST(PhaseAverage, MovesAStemBackOntoItsOutline) {
  EyeModel model{Panel{}};
  for (int left = 0; left < 3; ++left) {
    const InkLevels ideal = test::InkBlock(left, 8, 3, 8);
    const InkLevels freetype = test::InkBlock(left + 1, 8, 3, 8);
    const InkLevels chosen = RenderForEye(model, freetype, ideal, 10, 3);
    for (int y = 0; y < chosen.height; ++y) {
      std::vector<int> ink;
      for (int x = 0; x < chosen.width; ++x) {
        if (chosen.At(x, y)) ink.push_back(chosen.left + x);
      }
      if (y - chosen.top >= -8 && y - chosen.top < 0) {
        EXPECT_EQ(ink, (std::vector<int>{left, left + 1, left + 2})) << "start " << left << " row " << y;
      } else {
        EXPECT_TRUE(ink.empty()) << "start " << left << " row " << y;
      }
    }
  }
}

}  // namespace
}  // namespace trichrome::quality
