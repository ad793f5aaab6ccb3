// SPDX-License-Identifier: MIT
// Lines of text scored through the FFT against the direct sums, and the mean over the
// pen's three phases against the three phases scored one by one.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "font/WriteFont.h"
#include "platform/FontDC.h"
#include "platform/FontFace.h"
#include "platform/ReferenceGlyphs.h"
#include "quality/GlyphScore.h"
#include "quality/LineScore.h"
#include "support/TestSupport.h"

namespace trichrome::quality {
namespace {

InkImage InkOf(const LineImage& line) {
  InkImage image{line.left, line.top, line.width, line.height, {}};
  for (const double v : line.v) image.ink.push_back(static_cast<float>(v));
  return image;
}

InkImage Moved(InkImage image, int columns) {
  image.left += columns;
  return image;
}

void ExpectNear(const Energy& a, const Energy& b, const std::string& what) {
  EXPECT_NEAR(a.luminance, b.luminance, 1e-9 * (std::abs(b.luminance) + std::abs(b.colour))) << what;
  EXPECT_NEAR(a.colour, b.colour, 1e-9 * (std::abs(b.luminance) + std::abs(b.colour))) << what;
}

// The mean over the three phases is the three phases' energies added and divided by three;
// on a screen without stripes every phase is alike.
TEST(LineScore, ThePhaseMeanIsTheMeanOfTheThreePhases) {
  FontDCPtr dc = CreateFontDC(test::MakeFont(test::kDejaVuSans, 12));
  for (const char code : std::string("lo")) {
    std::uint16_t glyph = 0;
    ASSERT_TRUE(GetCharacterPlacement(*dc, static_cast<std::uint8_t>(code), glyph));
    const InkImage ideal = FromLevels(IdealGlyph(*dc, glyph));
    const InkImage plain = FromLevels(WholePixelGlyph(*dc, glyph));
    for (const StripeOrder order : {StripeOrder::Rgb, StripeOrder::Bgr, StripeOrder::None}) {
      EyeModel model{Panel{0.17, 30, order}};
      Energy sum;
      for (int phase = 0; phase < 3; ++phase) sum += ShownEnergy(model, Moved(plain, phase), Moved(ideal, phase));
      const Energy mean = PhaseMeanShownEnergy(model, plain, ideal);
      ExpectNear(mean, {sum.luminance / 3, sum.colour / 3}, std::string(1, code));
      if (order == StripeOrder::None) ExpectNear(mean, ShownEnergy(model, plain, ideal), "no stripes");
    }
  }
  // A stem one sub-pixel off its phase: alone at phase 0 it scores otherwise than at the
  // mean, which is the same wherever the stem stands.
  EyeModel model{Panel{}};
  InkImage stem{0, 8, 6, 8, std::vector<float>(48, 0.0f)};
  for (int y = 0; y < 8; ++y) {
    for (int x = 1; x < 4; ++x) stem.At(x, y) = 1;
  }
  InkImage outline = stem;
  const Energy at0 = ShownEnergy(model, stem, outline), at1 = ShownEnergy(model, Moved(stem, 1), Moved(outline, 1));
  EXPECT_GT(std::abs(at0.Total() - at1.Total()), 1e-6 * at0.Total());
  ExpectNear(PhaseMeanShownEnergy(model, stem, outline), PhaseMeanShownEnergy(model, Moved(stem, 1), Moved(outline, 1)),
             "moved stem");
}

// Lines of DejaVu Sans 12 laid out at their pens, as ScoreLines lays them out: each glyph
// at its pen, plain text's at pens rounded to whole pixels.
struct LaidOut {
  LineImage shown, ideal, plain, plainIdeal;
  std::vector<PlacedCode> placed;
};

LaidOut LayOut(const std::string& text, const FontRecord& record, const Bitmap& strike, FontDC& dc, int line) {
  std::vector<InkImage> shown, ideal, plain;
  std::vector<std::int64_t> pens, wholePens;
  LaidOut out;
  std::int64_t pen = 0, wholePen = 0;
  for (const char ch : text) {
    const auto code = static_cast<std::uint8_t>(ch);
    std::uint16_t glyph = 0;
    EXPECT_TRUE(GetCharacterPlacement(dc, code, glyph));
    shown.push_back(ShownGlyph(record, strike, code));
    ideal.push_back(FromLevels(IdealGlyph(dc, glyph)));
    plain.push_back(FromLevels(WholePixelGlyph(dc, glyph)));
    pens.push_back(pen);
    wholePens.push_back(wholePen);
    out.placed.push_back({code, pen, line});
    const GlyphEntry& e = record.Entry(code);
    pen += e.leftBearing + e.width + e.rightBearing;
    wholePen += 3 * ((e.leftBearing + e.width + e.rightBearing + 1) / 3);
  }
  std::vector<std::pair<std::int64_t, const InkImage*>> s, i, w, wi;
  for (std::size_t k = 0; k < text.size(); ++k) {
    s.emplace_back(pens[k], &shown[k]);
    i.emplace_back(pens[k], &ideal[k]);
    w.emplace_back(wholePens[k], &plain[k]);
    wi.emplace_back(wholePens[k], &ideal[k]);
  }
  out.shown = ComposeLine(s);
  out.ideal = ComposeLine(i);
  out.plain = ComposeLine(w);
  out.plainIdeal = ComposeLine(wi);
  return out;
}

// The FFT's sums are the direct sums over the line's cells, for the shown line over the
// three phases and for plain whole pixels; and ScoreLines, whose lines of different widths
// share their kernels' spectra (the shorter line's sampled from the longer's), gives the
// direct sums of all its lines in the unit of plain text's.
TEST(LineScore, TheLinesSumsAreTheDirectSums) {
  const Font font = test::MakeFont(test::kDejaVuSans, 12);
  const FontFacePtr face = OpenFontFace(font);
  Bitmap strike;
  const FontRecordPtr record = WriteFont(face, font, strike);
  FontDCPtr dc = CreateReferenceDC(face, font);
  // The second line is more than twice as wide as the first, and wider than the kernels reach.
  const LaidOut short_ = LayOut("Wavy fl", *record, strike, *dc, 0);
  const LaidOut long_ = LayOut("Wavy flags, quick jumps over the lazy box", *record, strike, *dc, 1);
  std::vector<PlacedCode> placed = short_.placed;
  placed.insert(placed.end(), long_.placed.begin(), long_.placed.end());
  for (const Panel& panel : {Panel{}, Panel{0.30, 30}, Panel{0.17, 20, StripeOrder::Bgr}}) {
    Energy shownSum, plainSum;
    for (const LaidOut* l : {&short_, &long_}) {
      EyeModel model{panel};
      Energy direct = IdealEnergy(model, InkOf(l->ideal));
      direct += PhaseMeanShownEnergy(model, InkOf(l->shown), InkOf(l->ideal));
      ExpectNear(PhaseMeanLineEnergy(model, l->shown, l->ideal), direct, "shown");
      const Energy plain = GlyphEnergy(model, InkOf(l->plain), InkOf(l->plainIdeal));
      ExpectNear(WholePixelLineEnergy(model, l->plain, l->plainIdeal), plain, "plain");
      shownSum += direct;
      plainSum += plain;
    }
    const QualityScore score = ScoreLines(face, font, {{record.get(), &strike}}, placed, panel)[0];
    EXPECT_NEAR(score.total, 100 * shownSum.Total() / plainSum.Total(), 1e-7);
    EXPECT_NEAR(score.luminance, 100 * shownSum.luminance / plainSum.Total(), 1e-7);
  }
}

}  // namespace
}  // namespace trichrome::quality
