// SPDX-License-Identifier: MIT
// LoadFont(SaveFont(x)) == x, field for field and bit for bit, for real fonts.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "ThreeCodeFont.h"
#include "font/WriteFont.h"
#include "pdb/CompareFont.h"
#include "pdb/LoadFont.h"
#include "pdb/SaveFont.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

struct RoundTripCase {
  const char* name;
  const char* file;
  int size;
  std::uint8_t style;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

const RoundTripCase kFonts[] = {
    {"DejaVuSans6", test::kDejaVuSans, 6, 0},
    {"DejaVuSans10Bold", test::kDejaVuSans, 10, fsBold},
    {"DejaVuSans24Italic", test::kDejaVuSans, 24, fsItalic},
    {"LiberationSerif8", test::kLiberationSerif, 8, 0},
    {"LiberationSerif12BoldItalic", test::kLiberationSerif, 12, fsBold | fsItalic},
    {"LiberationSerif18", test::kLiberationSerif, 18, 0},
};

class LoadFontRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(LoadFontRoundTrip, ReadsBackWhatWasSaved) {
  test::ScopedEnv epoch("SOURCE_DATE_EPOCH", "1000000000");
  Bitmap strike;
  FontRecordPtr record =
      WriteFont(test::MakeFont(GetParam().file, GetParam().size, GetParam().style), strike);
  record->header.reserved = 0;
  test::TempFolder folder;
  const std::string path = folder.File("font.pdb");
  SaveFont(*record, path, "Round trip", strike);

  const LoadedFont loaded = LoadFont(path);
  EXPECT_EQ(FirstDifference(*record, strike, loaded.record, loaded.strike), std::nullopt);
  EXPECT_TRUE(loaded.warnings.empty());
  EXPECT_EQ(DatabaseNameText(loaded.database), "Round trip");
  EXPECT_EQ(loaded.database.creationDate, 1000000000u + 2082844800u);
  // The same bytes from memory give the same font.
  const LoadedFont fromMemory = LoadFontFromMemory(SaveFontToMemory(*record, "Round trip", strike));
  EXPECT_EQ(FirstDifference(*record, strike, fromMemory.record, fromMemory.strike), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(RealFonts, LoadFontRoundTrip, testing::ValuesIn(kFonts),
                         [](const auto& p) { return std::string(p.param.name); });

// FirstDifference names the first field, entry or bit that differs.
TEST(FirstDifference, NamesTheFirstDifference) {
  const FontRecord record = test::ThreeCodeRecord();
  const Bitmap strike = test::ThreeCodeStrike();
  FontRecord saved = record;
  saved.header.recordSize = 84;
  saved.header.rowBytes = 2;
  EXPECT_EQ(FirstDifference(record, strike, saved, strike), std::nullopt);

  FontRecord other = saved;
  other.header.ascent = 3;
  other.header.strikeWidth = 11;
  EXPECT_EQ(FirstDifference(record, strike, other, strike), "strikeWidth: read 11, expected 10");
  other = saved;
  other.Entry('B').leftBearing = -3;
  EXPECT_EQ(FirstDifference(record, strike, other, strike),
            "glyph 0x42 leftBearing: read 253, expected 3");
  other = saved;
  std::strcpy(other.header.faceName, "Tine");
  EXPECT_EQ(FirstDifference(record, strike, other, strike),
            "faceName: read \"Tine\", expected \"Tiny\"");
  Bitmap flipped = strike;
  flipped.ScanLine(2)[1] ^= 0x40;
  EXPECT_EQ(FirstDifference(record, strike, saved, flipped),
            "strike row 2, column 9: read 1, expected 0");
}

}  // namespace
}  // namespace trichrome
