// SPDX-License-Identifier: MIT
// Conversions of the small fixture fonts, which show what a real font cannot. Fixture
// glyphs are bars from x = 100 to 400 and y = 0 to 700 of 1000 units, advance 500; at
// 15 points (20 pixels to the em) that is 18 columns from column 6, 30 columns of advance.

#include <gtest/gtest.h>

#include <vector>

#include "RecordInvariants.h"
#include "font/WriteFont.h"
#include "platform/Failure.h"
#include "support/Said.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

using test::FixtureFont;

Font Fixture(const char* file, int size = 15) {
  Font f;
  f.Name = FixtureFont(file);
  f.Size = size;
  return f;
}

struct Outcome {
  FontRecordPtr record;
  int failure = 0;
  std::vector<std::string> messages;
};

Outcome Convert(const Font& font, Bitmap& strike) {
  Outcome out;
  test::Said said = test::ConvertSaying(font, strike);
  out.record = std::move(said.record);
  out.failure = said.failure;
  out.messages = std::move(said.lines);
  return out;
}

TEST(FixtureConversion, MissingCodesBeforeAndAfterTheDefaultBorrowItsEntry) {
  Bitmap strike;
  Outcome out = Convert(Fixture("missing.ttf"), strike);  // lacks A and C; default B
  ASSERT_TRUE(out.record);
  const FontRecord& r = *out.record;
  EXPECT_EQ(r.header.defaultChar, 'B');
  const GlyphEntry& b = r.Entry('B');  // 100..700 of 1000, advance 800
  EXPECT_EQ(b.width, 36);
  EXPECT_EQ(b.leftBearing, 6);
  EXPECT_EQ(b.rightBearing, 6);
  EXPECT_EQ(b.offset, r.Entry('@').offset + r.Entry('@').width);
  for (int code : {'A', 'C'}) {
    const GlyphEntry& e = r.Entry(code);
    EXPECT_EQ(e.offset, b.offset) << code;
    EXPECT_EQ(e.width, b.width) << code;
    EXPECT_EQ(e.leftBearing, b.leftBearing) << code;
    EXPECT_EQ(e.rightBearing, b.rightBearing) << code;
    EXPECT_EQ(e.flags, gfMissing) << code;
  }
  EXPECT_EQ(r.Entry('D').offset, b.offset + 36);  // missing codes take no columns
  test::ExpectFinishedRecord(Fixture("missing.ttf"), r, strike);
}

TEST(FixtureConversion, MissingDefaultCharacterLeavesMissingEntriesEmpty) {
  Bitmap strike;
  Outcome out = Convert(Fixture("missingdefault.ttf"), strike);  // default M, which it lacks
  ASSERT_TRUE(out.record);
  const GlyphEntry& m = out.record->Entry('M');
  EXPECT_EQ(m.flags, gfMissing);
  EXPECT_EQ(m.offset, 0);
  EXPECT_EQ(m.width, 0);
  test::ExpectFinishedRecord(Fixture("missingdefault.ttf"), *out.record, strike);
}

TEST(FixtureConversion, SingleCodeAndLastCode255) {
  Bitmap strike;
  Outcome single = Convert(Fixture("single.ttf"), strike);
  ASSERT_TRUE(single.record);
  EXPECT_EQ(single.record->header.firstChar, 'A');
  EXPECT_EQ(single.record->header.lastChar, 'A');
  EXPECT_EQ(single.record->BlockSize(), 66u);
  EXPECT_EQ(single.record->header.strikeOffset, 66);
  EXPECT_EQ(single.record->header.strikeWidth, 18);
  test::ExpectFinishedRecord(Fixture("single.ttf"), *single.record, strike);

  Outcome last = Convert(Fixture("last255.ttf"), strike);
  ASSERT_TRUE(last.record);
  EXPECT_EQ(last.record->header.lastChar, 255);
  EXPECT_EQ(last.record->Entry(255).width, 18);
  EXPECT_EQ(last.record->Entry(255).offset, 18);  // after A
  EXPECT_EQ(last.record->header.strikeWidth, 36);
  EXPECT_EQ(last.record->Entry(0x80).flags, gfMissing);
  test::ExpectFinishedRecord(Fixture("last255.ttf"), *last.record, strike);
}

// A symbol font in CFF outlines whose glyph names spell no character but the space: its
// own symbol map gives every code its glyph, as the same font in TrueType form does.
TEST(FixtureConversion, ACffSymbolFontDrawsThroughItsSymbolMap) {
  Bitmap cffStrike, ttfStrike;
  Outcome cff = Convert(Fixture("symbolcff.otf"), cffStrike);
  Outcome ttf = Convert(Fixture("symbol.ttf"), ttfStrike);
  ASSERT_TRUE(cff.record && ttf.record);
  EXPECT_EQ(cff.messages, std::vector<std::string>{});
  EXPECT_EQ(cff.record->header.firstChar, 0x20);
  EXPECT_EQ(cff.record->header.lastChar, 0x7E);
  for (int code = 0x20; code <= 0x7E; ++code) {
    EXPECT_FALSE(cff.record->Entry(code).flags & gfMissing) << code;
    EXPECT_EQ(cff.record->Entry(code).width, ttf.record->Entry(code).width) << code;
  }
  EXPECT_EQ(cff.record->Entry('A').width, 36);  // the wide bar, 600 of 1000 units
}

TEST(FixtureConversion, NegativeBearingsGiveOverhangs) {
  Bitmap strike;
  Outcome out = Convert(Fixture("overhang.ttf"), strike);
  ASSERT_TRUE(out.record);
  const FontRecord& r = *out.record;
  EXPECT_EQ(r.Entry('j').leftBearing, -6);    // x from -100
  EXPECT_EQ(r.Entry('f').rightBearing, -12);  // 200 units past the advance
  EXPECT_EQ(r.Entry('x').leftBearing, -36);   // x from -600
  EXPECT_EQ(r.header.maxLeftOverhang, 36);
  EXPECT_EQ(r.header.maxRightOverhang, 12);
  EXPECT_EQ(r.header.fontFlags, ffOverhang);
  test::ExpectFinishedRecord(Fixture("overhang.ttf"), r, strike);

  Outcome plain = Convert(Fixture("missing.ttf"), strike);
  EXPECT_EQ(plain.record->header.maxLeftOverhang, 0);
  EXPECT_EQ(plain.record->header.maxRightOverhang, 0);
  EXPECT_EQ(plain.record->header.fontFlags & ffOverhang, 0);
}

TEST(FixtureConversion, OversizedImagesAreRefused) {
  Bitmap strike;
  // At 120 points W is 1056 columns by 160 rows: measured from its outline, never rendered,
  // and refused for its width like any glyph over 255 columns.
  Outcome big = Convert(Fixture("wide.ttf", 120), strike);
  EXPECT_FALSE(big.record);
  EXPECT_EQ(big.failure, kWriteFontDrawingFailed);
  EXPECT_EQ(big.messages, std::vector<std::string>{"Error|The character 0x57 'W' is 1056 columns wide; a font "
                                                   "database allows 255. Choose a smaller size."});

  // At 40 points (53 pixels to the em) W is 350 columns: a size that fits the buffer but not an 8-bit width.
  Outcome wide = Convert(Fixture("wide.ttf", 40), strike);
  EXPECT_FALSE(wide.record);
  EXPECT_EQ(wide.failure, kWriteFontDrawingFailed);
  EXPECT_EQ(wide.messages, std::vector<std::string>{"Error|The character 0x57 'W' is 350 columns wide; a font "
                                                    "database allows 255. Choose a smaller size."});

  // At 60 points x reaches 144 columns left of its pen: more than a signed byte holds.
  Outcome overhang = Convert(Fixture("overhang.ttf", 60), strike);
  EXPECT_EQ(overhang.failure, kWriteFontMeasuringFailed);
  EXPECT_EQ(overhang.messages, (std::vector<std::string>{
                                   "Error|The character 0x78 'x' has a left bearing of -144 columns; a font "
                                   "database allows -128 to 127. Choose a smaller size.",
                                   "Error|Exception in WriteFont after InitFont.",
                               }));
}

// T rises 200 units (a fifth of the em) above the win ascent: within the quarter em that
// the cell grows for, so the cell takes it whole.
TEST(FixtureConversion, AGlyphALittleOutsideTheCellGrowsIt) {
  Bitmap strike;
  Outcome tall = Convert(Fixture("tall.ttf"), strike);
  ASSERT_TRUE(tall.record);
  EXPECT_TRUE(tall.messages.empty());
  EXPECT_EQ(tall.record->header.ascent, 20);  // 1000 units at 20 pixels to the em
  EXPECT_EQ(strike.Height(), 24);
  test::ExpectFinishedRecord(Fixture("tall.ttf"), *tall.record, strike);
}

TEST(FixtureConversion, DrawingFailuresEndTheConversionWithCode2) {
  Bitmap strike;
  // B cannot be loaded: the drawing call fails after the size query.
  Outcome broken = Convert(Fixture("broken.ttf"), strike);
  EXPECT_FALSE(broken.record);
  EXPECT_EQ(broken.failure, kWriteFontDrawingFailed);
  EXPECT_EQ(broken.messages,
            (std::vector<std::string>{
                "Error|The character 0x42 'B' cannot be drawn: FreeType reports an invalid outline (error 0x14).",
                "Error|GetGlyphOutline failed in DrawChar"}));
}

}  // namespace
}  // namespace trichrome
