// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "RecordInvariants.h"
#include "font/InitFont.h"
#include "font/WriteFont.h"
#include "platform/Failure.h"
#include "support/Said.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

using test::MakeFont;

int FailureOf(const Font& font, Bitmap& strike) {
  try {
    WriteFont(font, strike);
  } catch (const FailureCode& code) {
    return code.value;
  }
  return 0;
}

TEST(Conversion, RealFontsGiveFinishedRecords) {
  const std::vector<Font> fonts = {
      MakeFont("DejaVu Sans", 10),          MakeFont("DejaVu Sans Mono", 8),
      MakeFont("DejaVu Serif", 9, fsItalic), MakeFont("Liberation Serif", 12, fsBold | fsItalic),
      MakeFont("Liberation Sans", 24, fsBold), MakeFont("Liberation Sans", -16),
      MakeFont(test::kLiberationSerif, 7),
  };
  for (const Font& font : fonts) {
    SCOPED_TRACE(font.Name + " " + std::to_string(font.Size));
    Bitmap strike;
    const test::Said said = test::ConvertSaying(font, strike);
    ASSERT_TRUE(said.record);
    EXPECT_TRUE(said.lines.empty());
    test::ExpectFinishedRecord(font, *said.record, strike);
  }
}

TEST(Conversion, DejaVuSansTenPointHeader) {
  Bitmap strike;
  FontRecordPtr record = WriteFont(MakeFont("DejaVu Sans", 10), strike);
  const FontHeader& h = record->header;
  EXPECT_STREQ(h.faceName, "DejaVu Sans");
  EXPECT_EQ(std::memcmp(h.faceName + 11, std::vector<char>(21, 0).data(), 21), 0);
  EXPECT_EQ(h.pointSize, 10);
  EXPECT_EQ(h.firstChar, 32);
  EXPECT_EQ(h.lastChar, 255);
  EXPECT_EQ(h.strikeOffset, 1404);  // 224 codes
  EXPECT_EQ(record->BlockSize(), 1404u);
  EXPECT_EQ(h.avgWidth, 21);
  EXPECT_EQ(h.height, 15);
  EXPECT_EQ(h.ascent, 12);
  EXPECT_EQ(h.descent, 3);
  EXPECT_EQ(h.internalLeading, 2);
  EXPECT_EQ(h.externalLeading, 0);
  EXPECT_EQ(h.defaultChar, 32);
  // The undefined codes of the code page are missing; the space has no ink but a glyph.
  for (int code : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(record->Entry(code).flags, gfMissing) << code;
  EXPECT_EQ(record->Entry(' ').width, 0);
  EXPECT_EQ(record->Entry(' ').flags, 0);
  EXPECT_EQ(record->Entry(' ').offset, record->Entry('!').offset);
}

TEST(Conversion, NegativeSizeGivesTheCharacterHeightInPoints) {
  Font font = MakeFont("DejaVu Sans", -16);
  FontDCPtr dc = CreateFontDC(font);
  TextMetric tm{};
  ASSERT_TRUE(GetTextMetrics(*dc, tm));
  FontRecordPtr record = InitFont(*dc, font);
  EXPECT_EQ(record->header.pointSize, 16 - tm.tmInternalLeading * 72 / 96);
  EXPECT_EQ(GetMapMode(*dc), MapMode::Text);
}

TEST(Conversion, ASecondConversionLeavesNoInkOfTheFirst) {
  Bitmap reused, fresh;
  WriteFont(MakeFont("DejaVu Sans", 24, fsBold), reused);
  FontRecordPtr record = WriteFont(MakeFont("DejaVu Sans", 8), reused);
  WriteFont(MakeFont("DejaVu Sans", 8), fresh);
  ASSERT_EQ(reused.Width(), fresh.Width());
  ASSERT_EQ(reused.Height(), fresh.Height());
  const std::size_t bytes = (static_cast<std::size_t>(fresh.Width()) + 7) / 8;
  for (int row = 0; row < fresh.Height(); ++row) {
    EXPECT_EQ(std::memcmp(reused.ScanLine(row), fresh.ScanLine(row), bytes), 0) << row;
  }
}

TEST(Conversion, FailedMeasurementShowsBothMessagesAndLeavesTheStrike) {
  Bitmap strike;
  strike.SetWidth(9);
  strike.SetHeight(2);
  strike.ScanLine(1)[0] = 0xA5;
  const test::Said said = test::ConvertSaying(MakeFont("No Such Family 42", 10), strike);
  EXPECT_EQ(said.failure, kWriteFontMeasuringFailed);
  EXPECT_EQ(said.lines, (std::vector<std::string>{
                                     "Error|The font \"No Such Family 42\" is not installed.",
                                     "Error|GetTextMetrics failed in InitFont",
                                     "Error|Exception in WriteFont after InitFont.",
                                 }));
  EXPECT_EQ(strike.Width(), 9);
  EXPECT_EQ(strike.ScanLine(1)[0], 0xA5);
}

TEST(Conversion, DrawCharWithoutAFontFailsItsLookup) {
  FontDCPtr dc = CreateFontDC(MakeFont("No Such Family 42", 10));
  FontRecordPtr record = AllocateFontRecord('A', 'B');
  Bitmap strike;
  try {
    DrawChar(*dc, *record, 0, strike, 'A');
    ADD_FAILURE();
  } catch (const FailureCode& code) {
    EXPECT_EQ(code.value, kDrawCharLookupFailed);
    EXPECT_EQ(code.messages, std::vector<std::string>{"GetCharacterPlacement failed in DrawChar"});
  }
}

// A default character outside the range gives missing codes a blank entry, and nothing is
// read or written outside the glyph table.
TEST(Conversion, DefaultCharacterOutsideTheRangeLeavesMissingCodesBlank) {
  FontDCPtr dc = CreateFontDC(MakeFont("DejaVu Sans", 10));
  TextMetric tm{};
  ASSERT_TRUE(GetTextMetrics(*dc, tm));
  FontRecordPtr record = AllocateFontRecord(0x80, 0x82);  // 0x81 has no character
  record->header.defaultChar = 0x20;
  record->header.ascent = static_cast<std::uint8_t>(tm.tmAscent);
  record->Entry(0x81) = GlyphEntry{7, 7, 7, 7, 0};
  Bitmap strike;
  strike.SetWidth(100);
  strike.SetHeight(tm.tmHeight);
  std::int32_t column = 0;
  for (int code = 0x80; code <= 0x82; ++code) column = DrawChar(*dc, *record, column, strike, static_cast<std::uint8_t>(code));
  FillMissingGlyphs(*record);
  const GlyphEntry& e = record->Entry(0x81);
  EXPECT_EQ(e.offset, 0);
  EXPECT_EQ(e.width, 0);
  EXPECT_EQ(e.leftBearing, 0);
  EXPECT_EQ(e.rightBearing, 0);
  EXPECT_EQ(e.flags, gfMissing);
  EXPECT_EQ(record->Entry(0x82).offset, record->Entry(0x80).width);
}

}  // namespace
}  // namespace trichrome
