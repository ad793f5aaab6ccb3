// SPDX-License-Identifier: MIT
// The eye model on cases whose answer is known, with real glyphs of real fonts.

#include <gtest/gtest.h>

#include <vector>

#include "platform/FontDC.h"
#include "platform/ReferenceGlyphs.h"
#include "quality/FontScore.h"
#include "quality/GlyphScore.h"
#include "support/TestSupport.h"

namespace trichrome::quality {
namespace {

// A glyph's outline and plain 1-bit rendering, at DejaVu Sans 12 points.
struct Glyph {
  InkImage ideal, plain;
};

Glyph Load(char code, const std::string& file = test::kDejaVuSans, int size = 12) {
  FontDCPtr dc = CreateFontDC(test::MakeFont(file, size));
  std::uint16_t glyph = 0;
  EXPECT_TRUE(GetCharacterPlacement(*dc, static_cast<std::uint8_t>(code), glyph));
  return {FromLevels(IdealGlyph(*dc, glyph)), FromLevels(WholePixelGlyph(*dc, glyph))};
}

TEST(EyeModel, ABlankGlyphScoresItsOutlinesOwnEnergy) {
  EyeModel model{Panel{}};
  const Glyph l = Load('l');
  const Energy own = IdealEnergy(model, l.ideal);
  const Energy blank = GlyphEnergy(model, InkImage{}, l.ideal);
  EXPECT_GT(own.luminance, 0);
  EXPECT_DOUBLE_EQ(blank.luminance, own.luminance);
  EXPECT_DOUBLE_EQ(blank.colour, own.colour);
  // The outline is white ink on a perfect screen, but filtered differently per channel it is
  // not colourless: what makes it colour is only its shape, so it is far below its lightness.
  EXPECT_LT(own.colour, own.luminance);
}

// On a screen of white pixels a glyph equal to its outline scores nothing; on stripes, whole
// pixels are nearly white, the less so the closer the eye.
TEST(EyeModel, AGlyphEqualToItsIdealOnWhitePixelsScoresNothing) {
  const Glyph g = Load('g');
  EyeModel white{Panel{0.17, 30, StripeOrder::None}};
  const Energy same = GlyphEnergy(white, g.ideal, g.ideal);
  const double rounding = 1e-12 * IdealEnergy(white, g.ideal).Total();
  EXPECT_NEAR(same.colour, 0, rounding);
  EXPECT_NEAR(same.luminance, 0, rounding);
  double closer = 0;
  for (const double distance : {40.0, 30.0, 20.0}) {
    EyeModel stripes{Panel{0.17, distance}};
    const Energy plain = GlyphEnergy(stripes, g.plain, g.plain);
    EXPECT_LT(plain.Total(), 0.05 * IdealEnergy(stripes, g.plain).Total()) << distance;
    EXPECT_GT(plain.Total(), closer) << distance;
    closer = plain.Total();
  }
}

// Against the l's plain 1-bit image as the yardstick, a bit taken from the right edge of its
// stem and put ever farther from it costs ever more, on white pixels and on stripes.
TEST(EyeModel, MovingABitOfAStemAwayRaisesTheScore) {
  const Glyph l = Load('l');
  const int row = l.plain.height / 2;
  int right = l.plain.width - 1;
  while (l.plain.At(right, row) == 0) --right;
  for (const StripeOrder order : {StripeOrder::None, StripeOrder::Rgb}) {
    EyeModel model{Panel{0.17, 30, order}};
    double last = GlyphEnergy(model, l.plain, l.plain).Total();
    for (const int away : {1, 3, 6, 12}) {
      InkImage moved = l.plain;
      moved.width += 12;
      moved.ink.assign(static_cast<std::size_t>(moved.width * moved.height), 0.0f);
      for (int y = 0; y < l.plain.height; ++y) {
        for (int x = 0; x < l.plain.width; ++x) moved.At(x, y) = l.plain.At(x, y);
      }
      moved.At(right, row) = 0;
      moved.At(right + away, row) = 1;
      const double e = GlyphEnergy(model, moved, l.plain).Total();
      EXPECT_GT(e, last) << away;
      last = e;
    }
  }
}

TEST(EyeModel, PlainOneBitTextScoresExactlyAHundred) {
  EyeModel model{Panel{}};
  std::vector<ScoredGlyph> glyphs;
  for (const char code : std::string("Hamburgefonstiv")) {
    const Glyph g = Load(code, test::kLiberationSerif, 10);
    glyphs.push_back({g.plain, g.ideal, g.plain});
  }
  const QualityScore score = ScoreGlyphs(model, glyphs);
  EXPECT_DOUBLE_EQ(score.total, 100);
  EXPECT_NEAR(score.luminance + score.colour, 100, 1e-9);
  // Blank glyphs score their outlines' energy: more than plain text.
  for (ScoredGlyph& g : glyphs) g.shown = InkImage{};
  EXPECT_GT(ScoreGlyphs(model, glyphs).total, 100);
}

}  // namespace
}  // namespace trichrome::quality
