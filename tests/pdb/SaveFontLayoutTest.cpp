// SPDX-License-Identifier: MIT
// Where the parts of the file fall for records and strikes of the sizes at the edges.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <ostream>
#include <string>

#include "FileBytes.h"
#include "SmallFont.h"
#include "pdb/SaveFont.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace trichrome {
namespace {

using test::FileBytes;

FileBytes SaveAndRead(const FontRecord& record, const Bitmap& strike,
                      const std::string& name = "Edge") {
  test::TempFolder folder;
  const std::string path = folder.File("edge.pdb");
  SaveFont(record, path, name, strike);
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"edge.pdb"}) << "a stray file is left";
  return FileBytes(test::ReadFile(path));
}

struct LayoutCase {
  const char* label;
  std::uint8_t first, last;
  int width, height;
  std::size_t strikeOffset, rowBytes, recordSize, fileSize;
  // Test output names the case rather than dumping its bytes.
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }
};

class SaveFontLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(SaveFontLayout, PartsLieWhereTheSizesSay) {
  const LayoutCase& c = GetParam();
  const auto record = test::MakeRecord(c.first, c.last, static_cast<std::uint8_t>(c.height),
                                       static_cast<std::uint16_t>(c.width));
  const Bitmap strike = test::MakeStrike(c.width, c.height);

  const FileBytes pdb = SaveAndRead(*record, strike);

  ASSERT_EQ(pdb.Size(), c.fileSize);
  EXPECT_EQ(pdb.RecordWord(4), c.strikeOffset);  // strikeOffset
  EXPECT_EQ(pdb.RecordWord(54), c.rowBytes);     // rowBytes
  EXPECT_EQ(pdb.RecordWord(0), c.recordSize);    // recordSize
  for (int row = 0; row < c.height; ++row) {
    const std::string_view expected(reinterpret_cast<const char*>(strike.ScanLine(row)),
                                    c.rowBytes);
    ASSERT_EQ(pdb.RecordBytes(c.strikeOffset + row * c.rowBytes, c.rowBytes), expected)
        << "row " << row;
  }
  // The last entry written is that of lastChar, and the strike follows it directly.
  const std::size_t lastEntry = c.strikeOffset - 6;
  EXPECT_EQ(pdb.RecordWord(lastEntry), record->Entry(c.last).offset);
  EXPECT_EQ(pdb.RecordByte(lastEntry + 2), record->Entry(c.last).width);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SaveFontLayout,
    testing::Values(
        // One code: one entry, the rows from file offset 86 + 66 = 152.
        LayoutCase{"OneCode", 'x', 'x', 9, 4, 66, 2, 74, 152 + 8},
        // Codes 32 to 255 and a width that is a multiple of 8: no spare bits.
        LayoutCase{"Wide2000", 32, 255, 2000, 16, 1404, 250, 5404, 5490},
        // One column more: odd rows of 251 bytes, the last holding one column in bit 7.
        LayoutCase{"Wide2001", 32, 255, 2001, 16, 1404, 251, 5420, 5506},
        // A lastChar of 255 with a short table, and a strike without rows.
        LayoutCase{"UpTo255NoRows", 250, 255, 40, 0, 96, 5, 96, 182},
        // The largest record that recordSize can state.
        LayoutCase{"Largest", 'q', 'q', 3768, 139, 66, 471, 65535, 65621}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(SaveFontLayout, OddRowsKeepTheLastColumnInBit7) {
  const auto record = test::MakeRecord(32, 255, 16, 2001);
  Bitmap strike = test::MakeStrike(2001, 16);
  strike.ScanLine(5)[250] = 0x80;  // column 2000 inked in row 5 only
  strike.ScanLine(6)[250] = 0x00;

  const FileBytes pdb = SaveAndRead(*record, strike);

  EXPECT_EQ(pdb.RecordByte(1404 + 251 * 5 + 250), 0x80);
  EXPECT_EQ(pdb.RecordByte(1404 + 251 * 6 + 250), 0x00);
  EXPECT_EQ(pdb.RecordByte(1404 + 251 * 6), strike.ScanLine(6)[0]) << "row 6 starts at 251 x 6";
}

struct NameCase {
  const char* label;
  std::string databaseName;  // UTF-8, as given to SaveFont
  std::string faceName;      // bytes of the record's field
  std::string expectedName;  // the 32 bytes of the file's name field
  std::string expectedFace;  // the 32 bytes of the record's faceName field
  // Test output names the case rather than dumping its bytes.
  friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }
};

class SaveFontNames : public testing::TestWithParam<NameCase> {};

TEST_P(SaveFontNames, NameFieldsEndInZeroBytes) {
  const NameCase& c = GetParam();
  auto record = test::MakeRecord('a', 'b', 2, 8);
  std::memcpy(record->header.faceName, c.faceName.data(),
              std::min<std::size_t>(c.faceName.size(), 32));

  const FileBytes pdb = SaveAndRead(*record, test::MakeStrike(8, 2), c.databaseName);

  EXPECT_EQ(pdb.Bytes(0, 32), c.expectedName);
  EXPECT_EQ(pdb.RecordBytes(8, 32), c.expectedFace);
}

std::string Padded(const std::string& text) { return text + std::string(32 - text.size(), '\0'); }

const std::string k31(31, 'N');
const std::string k32(32, 'F');

INSTANTIATE_TEST_SUITE_P(
    Names, SaveFontNames,
    testing::Values(NameCase{"Longest", k31, k31, Padded(k31), Padded(k31)},
                    NameCase{"Empty", "", "", Padded(""), Padded("")},
                    // A face name without its zero byte gives its first 31 bytes.
                    NameCase{"FaceWithoutZero", "Short", k32, Padded("Short"),
                             Padded(k32.substr(0, 31))},
                    // Bytes of the face name go as stored; the database name is re-encoded.
                    NameCase{"Accents", "Caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D", "Caf\xE9",
                             Padded("Caf\xE9 \x93x\x94"), Padded("Caf\xE9")}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(SaveFontDates, TheClockGivesOneValueForAllThreeDates) {
  test::ScopedEnv epoch("SOURCE_DATE_EPOCH", std::nullopt);
  const auto before = static_cast<std::uint32_t>(std::time(nullptr) + 2082844800LL);
  const FileBytes pdb = SaveAndRead(*test::MakeRecord('a', 'a', 1, 1), test::MakeStrike(1, 1));
  const auto after = static_cast<std::uint32_t>(std::time(nullptr) + 2082844800LL);

  const std::uint32_t creationDate = pdb.Long(36);
  EXPECT_GE(creationDate, before);
  EXPECT_LE(creationDate, after);
  EXPECT_EQ(pdb.Long(40), creationDate);  // modificationDate
  EXPECT_EQ(pdb.Long(44), creationDate);  // lastBackupDate
}

TEST(SaveFontDates, SourceDateEpochMakesIdenticalFiles) {
  test::ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
  const auto record = test::MakeRecord(32, 126, 11, 500);
  const Bitmap strike = test::MakeStrike(500, 11);
  test::TempFolder folder;

  SaveFont(*record, folder.File("one.pdb"), "Same", strike);
  SaveFont(*record, folder.File("two.pdb"), "Same", strike);

  const std::string one = test::ReadFile(folder.File("one.pdb"));
  EXPECT_EQ(one, test::ReadFile(folder.File("two.pdb")));
  EXPECT_EQ(FileBytes(one).Long(36), 1700000000u + 2082844800u);  // creationDate
}

}  // namespace
}  // namespace trichrome
