// SPDX-License-Identifier: MIT
// The complete file for a two-code font, written down byte by byte from the format.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "font/FontRecord.h"
#include "pdb/SaveFont.h"
#include "platform/Bitmap.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace trichrome {
namespace {

// Codes 'A' and 'B', a strike of 10 columns and 3 rows.
FontRecordPtr TwoCodeRecord() {
  FontRecordPtr record = AllocateFontRecord('A', 'B');
  FontHeader& h = record->header;
  h.recordSize = 0xBEEF;  // the writer computes both of these itself
  h.rowBytes = 0x1234;
  h.glyphTableOffset = 60;
  h.strikeOffset = 72;
  h.pointSize = 7;
  h.fontFlags = ffBold | ffOverhang;
  std::strcpy(h.faceName, "Tiny");
  h.avgWidth = 15;
  h.maxWidth = 6;
  h.strikeWidth = 10;
  h.maxLeftOverhang = 1;
  h.maxRightOverhang = 2;
  h.height = 3;
  h.ascent = 2;
  h.descent = 1;
  h.externalLeading = 0;
  h.internalLeading = 1;
  h.defaultChar = 'B';
  h.reserved = 0x01020304;  // written as the record holds it; the caller zeroes it
  record->Entry('A') = GlyphEntry{0, 4, -1, 2, 0};
  record->Entry('B') = GlyphEntry{4, 6, 3, -2, gfMissing};
  return record;
}

Bitmap TwoCodeStrike() {
  Bitmap strike;
  strike.SetWidth(10);
  strike.SetHeight(3);
  const std::uint8_t rows[3][2] = {{0x97, 0xC0}, {0x64, 0x40}, {0xFA, 0x80}};
  for (int row = 0; row < 3; ++row) std::memcpy(strike.ScanLine(row), rows[row], 2);
  return strike;
}

// SOURCE_DATE_EPOCH 1000000000 + 2082844800 = 3082844800 = 0xB7C07A80.
// clang-format off
const unsigned char kExpected[] = {
    // name "Tïny€" in Windows-1252, then zeros to 32 bytes
    0x54, 0xEF, 0x6E, 0x79, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x00, 0x00,              // attributes
    0x01, 0x00,              // version
    0xB7, 0xC0, 0x7A, 0x80,  // creationDate
    0xB7, 0xC0, 0x7A, 0x80,  // modificationDate
    0xB7, 0xC0, 0x7A, 0x80,  // lastBackupDate
    0, 0, 0, 0,              // modificationNumber
    0, 0, 0, 0,              // appInfoID
    0, 0, 0, 0,              // sortInfoID
    0x54, 0x52, 0x43, 0x48,  // type "TRCH"
    0x54, 0x52, 0x43, 0x48,  // creator "TRCH"
    0, 0, 0, 0,              // uniqueIDSeed
    0, 0, 0, 0,              // nextRecordListID
    0x00, 0x01,              // numRecords
    0x00, 0x00, 0x00, 0x56,  // localChunkID: the record at byte 86
    0x00, 0x00, 0x00, 0x00,  // record attributes and uniqueID
    // font header, file offset 86
    0x00, 0x4E,  // recordSize 72 + 3 x 2 = 78
    0x00, 0x3C,  // glyphTableOffset 60
    0x00, 0x48,  // strikeOffset 72
    0x07,        // pointSize
    0x06,        // fontFlags: bold, overhang
    // faceName "Tiny", then zeros to 32 bytes
    0x54, 0x69, 0x6E, 0x79, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x0F,                    // avgWidth
    0x06,                    // maxWidth
    0x00, 0x0A,              // strikeWidth
    0x01,                    // maxLeftOverhang
    0x02,                    // maxRightOverhang
    0x03,                    // height
    0x02,                    // ascent
    0x01,                    // descent
    0x00,                    // externalLeading
    0x01,                    // internalLeading
    0x42,                    // defaultChar 'B'
    0x41,                    // firstChar 'A'
    0x42,                    // lastChar 'B'
    0x00, 0x02,              // rowBytes (10 + 7) / 8
    0x01, 0x02, 0x03, 0x04,  // reserved
    // glyph table, file offset 146
    0x00, 0x00, 0x04, 0xFF, 0x02, 0x00,  // 'A': offset 0, width 4, bearings -1 and 2
    0x00, 0x04, 0x06, 0x03, 0xFE, 0x01,  // 'B': offset 4, width 6, bearings 3 and -2, missing
    // strike rows, file offset 158, two bytes each without filler
    0x97, 0xC0,
    0x64, 0x40,
    0xFA, 0x80,
};
// clang-format on

TEST(SaveFontBytes, TwoCodeFontIsWrittenExactly) {
  test::ScopedEnv epoch("SOURCE_DATE_EPOCH", "1000000000");
  test::TempFolder folder;
  const std::string path = folder.File("Tiny7.pdb");

  SaveFont(*TwoCodeRecord(), path, "T\xC3\xAFny\xE2\x82\xAC", TwoCodeStrike());

  const std::string expected(reinterpret_cast<const char*>(kExpected), sizeof kExpected);
  ASSERT_EQ(sizeof kExpected, 164u);
  EXPECT_EQ(test::ReadFile(path), expected);
}

}  // namespace
}  // namespace trichrome
