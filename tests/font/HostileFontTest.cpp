// SPDX-License-Identifier: MIT
// Fonts that lie about their size, one row each: what the conversion makes of them and
// the messages it shows. Each case converts fast: nothing is rendered at an absurd size.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordInvariants.h"
#include "font/WriteFont.h"
#include "platform/Failure.h"
#include "support/Said.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

using test::FixtureFont;
using test::MakeFont;

struct Hostile {
  const char* label;
  Font font;
  int failure;                        // 0: converts
  std::vector<std::string> messages;  // every message said, "caption|text"
  int strikeWidth = -1;               // when converted and >= 0, the strike's width
  friend void PrintTo(const Hostile& c, std::ostream* os) { *os << c.label; }
};

Font WithDpi(Font font, int dpi) {
  font.PixelsPerInch = dpi;
  return font;
}

const std::string kMeasuring = "Error|GetTextMetrics failed in InitFont";
const std::string kAfterInit = "Error|Exception in WriteFont after InitFont.";

class HostileFontTest : public testing::TestWithParam<Hostile> {};

TEST_P(HostileFontTest, ConvertsOrFailsWithItsMessage) {
  const Hostile& c = GetParam();
  Bitmap strike;
  const test::Said said = test::ConvertSaying(c.font, strike);
  const FontRecordPtr& record = said.record;
  EXPECT_EQ(said.failure, c.failure);
  EXPECT_EQ(said.lines, c.messages);
  if (c.failure != 0) return;
  ASSERT_TRUE(record);
  // The strike holds exactly the cell, whatever the glyphs did.
  EXPECT_EQ(strike.Height(), record->header.ascent + record->header.descent);
  if (c.strikeWidth >= 0) {
    EXPECT_EQ(record->header.strikeWidth, c.strikeWidth);
  } else {
    test::ExpectFinishedRecord(c.font, *record, strike);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, HostileFontTest,
    testing::Values(
        // A fifth of an em over the win ascent: the cell grows, no message.
        Hostile{"SlightlyOutsideTheCell", MakeFont(FixtureFont("tall.ttf"), 15), 0, {}},
        // 600 and 500 units outside: clipped to the 20-row cell, with a warning.
        Hostile{"FarOutsideTheCell",
                MakeFont(FixtureFont("farcell.ttf"), 15),
                0,
                {"Warning|The characters 0x54 'T' and 0x67 'g' reach outside the cell of 20 rows and were "
                 "clipped to it."},
                1692},
        // Glyphs too complex for FreeType's one-bit renderer are drawn as missing, with a
        // warning, and the rest of the font is converted.
        Hostile{"RasterOverflow",
                MakeFont(FixtureFont("overflow.ttf"), 15),
                0,
                {"Warning|The characters 0x41 'A' and 0x42 'B' cannot be drawn: their outlines are too complex "
                 "for FreeType's one-bit renderer (raster overflow, error 0x62). They are drawn as missing."}},
        Hostile{"AllBlank",
                MakeFont(FixtureFont("blank.ttf"), 15),
                0,
                {"Warning|The font draws nothing visible for codes 32 to 126 of Windows-1252."},
                0},
        Hostile{"ZeroRowCell",
                MakeFont(FixtureFont("zerocell.ttf"), 15),
                kWriteFontMeasuringFailed,
                {"Error|The font \"Fixture Zero Cell\" has a cell of 0 rows at this size: nothing it draws "
                 "would show. Choose a larger size or another font.",
                 kMeasuring, kAfterInit}},
        // A two-unit cell at a cell height of 16 points: an em of 10,500 pixels. The blank
        // space's bearing, half its advance, ends it before any ink is rendered.
        Hostile{"HugeEmFromATinyCell",
                MakeFont(FixtureFont("hugeem.ttf"), -16),
                kWriteFontMeasuringFailed,
                {"Error|The character 0x20 has a left bearing of 7875 columns; a font database allows -128 to "
                 "127. Choose a smaller size.",
                 kAfterInit}},
        // At 128 points the same cell asks for an em of 85,500 pixels: the font's fault.
        Hostile{"HugeEmFromATinyCellAtTheLargestSize",
                MakeFont(FixtureFont("hugeem.ttf"), -128),
                kWriteFontMeasuringFailed,
                {"Error|The font \"Fixture Huge Em\" gives its cell only 2 of its 1000 units to the em: a "
                 "cell height of 128 points would need an em of 85500 pixels, more than can be converted. "
                 "The font's own metrics are broken; choose another font.",
                 kMeasuring, kAfterInit}},
        Hostile{"NegativeAscent",
                MakeFont(FixtureFont("negascent.ttf"), 10),
                kWriteFontMeasuringFailed,
                {"Error|The font \"Fixture Negative Ascent\" has an ascent of -32768 and a descent of 200 "
                 "units (of 1000 to the em), a cell height of -423 pixels at this size: its metrics are "
                 "broken, and no size can convert it. Choose another font.",
                 kMeasuring, kAfterInit}},
        // A cell of one point: DejaVu's glyphs need six rows at the smallest em.
        Hostile{"OnePointCell",
                MakeFont("DejaVu Sans", -1),
                kWriteFontMeasuringFailed,
                {"Error|A cell height of 1 point is too small for the font \"DejaVu Sans\": its glyphs need a "
                 "cell of 6 pixels, which leaves the characters a height of -2 points. Choose a larger cell "
                 "height.",
                 kAfterInit}},
        // Refused from the design metrics, before a glyph is rendered.
        Hostile{"HugeEmFromTheResolution",
                WithDpi(MakeFont("DejaVu Sans", 128), 1200),
                kWriteFontMeasuringFailed,
                {"Error|The font's cell height is 2483 pixels; a font database allows 0 to 255. Choose a "
                 "smaller size.",
                 kMeasuring, kAfterInit}},
        Hostile{"HugeGlyph",
                MakeFont(FixtureFont("hugeglyph.ttf"), 15),
                kWriteFontDrawingFailed,
                {"Error|The character 0x57 'W' is 1800 columns wide; a font database allows 255. Choose a "
                 "smaller size."}},
        // The first guess at the strike is 0 columns wide.
        Hostile{"ZeroAverageWidth", MakeFont(FixtureFont("thin.ttf"), 15), 0, {}},
        // A missing code's .notdef three ems to the left is never drawn, so never checked.
        Hostile{"FarNotdef", MakeFont(FixtureFont("farnotdef.ttf"), 15), 0, {}}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
}  // namespace trichrome
