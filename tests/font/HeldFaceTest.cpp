// SPDX-License-Identifier: MIT
// Conversions from a face opened once: the same record and strike as a conversion that
// opens the font itself, at any size and in any order, from a file or from memory.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "font/WriteFont.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "support/RecordBytes.h"
#include "support/Said.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

using test::ConversionBytes;
using test::FixtureFont;
using test::MakeFont;

std::vector<std::uint8_t> FreshConversion(const Font& font) {
  Bitmap strike;
  const FontRecordPtr record = WriteFont(font, strike);
  return ConversionBytes(*record, strike);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HeldFace, ReconvertsAtEverySizeAsAFreshConversionDoes) {
  struct Case {
    Font font;
    std::vector<int> sizes;  // in this order, up and down again
  };
  const std::vector<Case> cases = {
      {MakeFont("DejaVu Sans", 10), {10, 24, 8, 13, 10, -12}},
      {MakeFont("Liberation Serif", 10, fsBold | fsItalic), {12, 7, 18}},
      {MakeFont(FixtureFont("missing.ttf"), 15, fsBold | fsItalic), {15, 9}},  // synthesized styles
  };
  for (const Case& c : cases) {
    const FontFacePtr face = OpenFontFace(c.font);
    ASSERT_EQ(FontFaceProblem(*face), "") << c.font.Name;
    for (int size : c.sizes) {
      SCOPED_TRACE(c.font.Name + " at " + std::to_string(size));
      Font font = c.font;
      font.Size = size;
      for (Hinting hinting : {Hinting::Native, Hinting::None}) {
        font.hinting = hinting;
        Bitmap strike;
        const FontRecordPtr record = WriteFont(face, font, strike);
        EXPECT_EQ(ConversionBytes(*record, strike), FreshConversion(font));
      }
    }
  }
}

TEST(HeldFace, OpensFromMemoryAsFromTheFile) {
  const Font font = MakeFont(test::kDejaVuSans, 11, fsItalic);
  const FontFacePtr face = OpenFontFaceFromMemory(ReadBytes(test::kDejaVuSans), font);
  ASSERT_EQ(FontFaceProblem(*face), "");
  Bitmap strike;
  const FontRecordPtr record = WriteFont(face, font, strike);
  EXPECT_EQ(ConversionBytes(*record, strike), FreshConversion(font));

  const FontFacePtr garbage = OpenFontFaceFromMemory(std::vector<std::uint8_t>(4096, 'x'), MakeFont("bytes", 10));
  EXPECT_EQ(FontFaceProblem(*garbage), "\"bytes\" is not a font file.");
}

// Whatever step fails, the caller's strike keeps its pixels, and what is thrown carries
// the messages of every routine on the way, the cause first.
TEST(HeldFace, FailuresLeaveTheStrikeAndCarryTheirMessages) {
  struct Case {
    Font font;
    int failure;
  };
  const std::vector<Case> cases = {
      {MakeFont("No Such Family 42", 10), kWriteFontMeasuringFailed},
      {MakeFont("DejaVu Sans", 0), kWriteFontMeasuringFailed},
      {MakeFont(FixtureFont("wide.ttf"), 40), kWriteFontDrawingFailed},
      {MakeFont(FixtureFont("broken.ttf"), 15), kWriteFontDrawingFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font.Name);
    Bitmap strike;
    strike.SetWidth(9);
    strike.SetHeight(2);
    strike.ScanLine(1)[0] = 0xA5;
    try {
      WriteFont(c.font, strike);
      ADD_FAILURE() << "converted";
    } catch (const FailureCode& failure) {
      EXPECT_EQ(failure.value, c.failure);
      ASSERT_FALSE(failure.messages.empty());
      // The failure's words are its cause, the first message.
      EXPECT_EQ(std::string(failure.what()), failure.messages.front());
    }
    EXPECT_EQ(strike.Width(), 9);
    EXPECT_EQ(strike.Height(), 2);
    EXPECT_EQ(strike.ScanLine(1)[0], 0xA5);
  }
}

// A code page made at run time: with code 0x41 given the character B, the entry of 0x41
// is the one that Windows-1252 gives 0x42.
TEST(HeldFace, TakesItsCodesFromTheFontsCodePage) {
  std::array<char32_t, 256> table{};
  for (int code = 0; code < 256; ++code) {
    table[static_cast<std::size_t>(code)] = Windows1252().ToUnicode(static_cast<std::uint8_t>(code)).value_or(CodePage::kUndefined);
  }
  table[0x41] = U'B';
  table[0x81] = U'\u00C4';  // undefined in Windows-1252
  Font swapped = MakeFont("DejaVu Sans", 12);
  swapped.codePage = std::make_shared<CodePage>("Test-Swapped", table);
  EXPECT_EQ(CodePageOf(swapped).Name(), "Test-Swapped");
  Bitmap a, b;
  const FontRecordPtr plain = WriteFont(MakeFont("DejaVu Sans", 12), a);
  const FontRecordPtr mapped = WriteFont(swapped, b);
  EXPECT_EQ(mapped->Entry(0x41).width, plain->Entry(0x42).width);
  EXPECT_EQ(mapped->Entry(0x41).leftBearing, plain->Entry(0x42).leftBearing);
  EXPECT_TRUE(plain->Entry(0x81).flags & gfMissing);
  EXPECT_FALSE(mapped->Entry(0x81).flags & gfMissing);
  EXPECT_EQ(mapped->Entry(0x81).width, plain->Entry(0xC4).width);
}

// A missing code's .notdef is never drawn: its bearings neither fail the conversion nor
// count as an overhang.
TEST(HeldFace, UndrawnNotdefPlaysNoPartInTheChecks) {
  Bitmap strike;
  const test::Said said = test::ConvertSaying(MakeFont(FixtureFont("farnotdef.ttf"), 15), strike);
  const FontRecordPtr& record = said.record;
  ASSERT_TRUE(record);
  EXPECT_TRUE(said.lines.empty());
  EXPECT_EQ(record->header.maxLeftOverhang, 0);
  EXPECT_FALSE(record->header.fontFlags & ffOverhang);
  const GlyphEntry& a = record->Entry('A');
  EXPECT_TRUE(a.flags & gfMissing);
  EXPECT_EQ(a.width, record->Entry('B').width);
  EXPECT_EQ(a.offset, record->Entry('B').offset);
}

}  // namespace
}  // namespace trichrome
