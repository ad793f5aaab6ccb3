// SPDX-License-Identifier: MIT
// A real font converted and saved, then read back and held against its record and strike.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FileBytes.h"
#include "font/WriteFont.h"
#include "pdb/CompareFont.h"
#include "pdb/LoadFont.h"
#include "pdb/SaveFont.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

using test::FileBytes;

class SaveFontDejaVu : public testing::Test {
 protected:
  void SetUp() override {
    Font font;
    font.Name = test::kDejaVuSans;
    font.Size = 10;
    record_ = WriteFont(font, strike_);
    record_->header.reserved = 0;
    SaveFont(*record_, folder_.File("DejaVuSans10.pdb"), "DejaVuSans10TRCH", strike_);
    pdb_.emplace(test::ReadFile(folder_.File("DejaVuSans10.pdb")));
    loaded_ = LoadFont(folder_.File("DejaVuSans10.pdb"));
  }

  test::TempFolder folder_;
  Bitmap strike_;
  FontRecordPtr record_;
  std::optional<FileBytes> pdb_;  // the bytes, for offsets written down by hand
  LoadedFont loaded_;             // the same file decoded
};

TEST_F(SaveFontDejaVu, FileLengthFollowsTheRecord) {
  const FontHeader& h = record_->header;
  const std::size_t rowBytes = (h.strikeWidth + 7u) / 8u;
  ASSERT_EQ(strike_.Width(), h.strikeWidth);
  EXPECT_EQ(pdb_->Size(), 86u + h.strikeOffset + h.height * rowBytes);
  EXPECT_EQ(loaded_.record.header.rowBytes, rowBytes);
  EXPECT_EQ(loaded_.record.header.recordSize, pdb_->Size() - 86u);
  EXPECT_EQ(pdb_->RecordWord(54), rowBytes);
  EXPECT_EQ(pdb_->RecordWord(0), pdb_->Size() - 86u);
  EXPECT_EQ(pdb_->Bytes(0, 17), std::string("DejaVuSans10TRCH\0", 17));
}

TEST_F(SaveFontDejaVu, FontHeaderHoldsTheRecordsFields) {
  const FontHeader& h = record_->header;
  EXPECT_EQ(pdb_->RecordWord(2), h.glyphTableOffset);
  EXPECT_EQ(pdb_->RecordWord(4), h.strikeOffset);
  EXPECT_EQ(pdb_->RecordByte(6), h.pointSize);
  EXPECT_EQ(pdb_->RecordByte(7), h.fontFlags);
  EXPECT_EQ(pdb_->RecordBytes(8, 32), std::string_view(h.faceName, 32));
  EXPECT_EQ(pdb_->RecordByte(40), h.avgWidth);
  EXPECT_EQ(pdb_->RecordByte(41), h.maxWidth);
  EXPECT_EQ(pdb_->RecordWord(42), h.strikeWidth);
  const std::uint8_t singles[] = {
      h.maxLeftOverhang, h.maxRightOverhang, h.height,      h.ascent,    h.descent,
      h.externalLeading, h.internalLeading,  h.defaultChar, h.firstChar, h.lastChar};
  for (std::size_t i = 0; i < sizeof singles; ++i)
    EXPECT_EQ(pdb_->RecordByte(44 + i), singles[i]) << i;
  EXPECT_EQ(pdb_->Long(86 + 56), 0u);
}

TEST_F(SaveFontDejaVu, GlyphTableHoldsEveryEntry) {
  const FontHeader& h = record_->header;
  std::size_t at = 60;
  for (int code = h.firstChar; code <= h.lastChar; ++code, at += 6) {
    const GlyphEntry& e = record_->Entry(code);
    EXPECT_EQ(pdb_->RecordWord(at), e.offset) << code;
    EXPECT_EQ(pdb_->RecordByte(at + 2), e.width) << code;
    EXPECT_EQ(static_cast<std::int8_t>(pdb_->RecordByte(at + 3)), e.leftBearing) << code;
    EXPECT_EQ(static_cast<std::int8_t>(pdb_->RecordByte(at + 4)), e.rightBearing) << code;
    EXPECT_EQ(pdb_->RecordByte(at + 5), e.flags) << code;
  }
  EXPECT_EQ(at, h.strikeOffset);
}

TEST_F(SaveFontDejaVu, StrikeRowsAreTheStrikes) {
  const std::size_t rowBytes = (strike_.Width() + 7u) / 8u;
  for (int row = 0; row < strike_.Height(); ++row) {
    const std::string_view expected(reinterpret_cast<const char*>(strike_.ScanLine(row)),
                                    rowBytes);
    ASSERT_EQ(pdb_->RecordBytes(record_->header.strikeOffset + row * rowBytes, rowBytes), expected)
        << "row " << row;
  }
  EXPECT_EQ(FirstDifference(*record_, strike_, loaded_.record, loaded_.strike), std::nullopt);
}

}  // namespace
}  // namespace trichrome
