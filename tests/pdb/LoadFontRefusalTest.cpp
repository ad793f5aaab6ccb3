// SPDX-License-Identifier: MIT
// Broken databases, one table: each is refused with a message of its own that names the
// field, its value and what it should be. Offsets are written down from the format.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ThreeCodeFont.h"
#include "pdb/LoadFont.h"
#include "pdb/SaveFont.h"
#include "platform/Failure.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/Said.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes GoodFile() {
  test::ScopedEnv epoch("SOURCE_DATE_EPOCH", "0");
  return SaveFontToMemory(test::ThreeCodeRecord(), "Tiny7", test::ThreeCodeStrike());
}

// The messages that loading `bytes` says, as "caption|text"; empty when it is accepted.
std::vector<std::string> Refusal(const Bytes& bytes) {
  try {
    (void)LoadFontFromMemory(bytes, "t.pdb");
  } catch (const FailureCode& failure) {
    EXPECT_EQ(failure.value, kLoadFontFailed);
    return test::Lines("Error", failure.messages);
  }
  return {};
}

void Put(Bytes& b, std::size_t at, std::initializer_list<std::uint8_t> values) {
  for (std::uint8_t v : values) b.at(at++) = v;
}

struct BrokenCase {
  const char* name;
  std::function<void(Bytes&)> breakIt;
  const char* message;  // after "Error|t.pdb: "
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

const BrokenCase kBroken[] = {
    {"Empty", [](Bytes& b) { b.clear(); },
     "The file ends at byte 0, inside the database header (bytes 0 to 77)."},
    {"CutInDatabaseHeader", [](Bytes& b) { b.resize(77); },
     "The file ends at byte 77, inside the database header (bytes 0 to 77)."},
    {"CutAfterDatabaseHeader", [](Bytes& b) { b.resize(78); },
     "The file ends at byte 78, inside the record entry (bytes 78 to 85)."},
    {"CutAfterRecordEntry", [](Bytes& b) { b.resize(86); },
     "The file ends at byte 86, inside the font header (bytes 86 to 145)."},
    {"CutAfterFontHeader", [](Bytes& b) { b.resize(146); },
     "The file ends at byte 146, inside the glyph table (bytes 146 to 163)."},
    {"CutAfterGlyphTable", [](Bytes& b) { b.resize(164); },
     "The file ends at byte 164, inside the strike (bytes 164 to 169)."},
    {"CutInStrike", [](Bytes& b) { b.resize(169); },
     "The file ends at byte 169, inside the strike (bytes 164 to 169)."},
    {"ByteAfterRecord", [](Bytes& b) { b.push_back(0); },
     "The file is 171 bytes; it should end after the record, at 86 + recordSize 84 = 170 bytes."},
    {"NameWithoutZero", [](Bytes& b) { std::fill(b.begin(), b.begin() + 32, 'N'); },
     "name holds no zero byte in its 32 bytes; a database name has at most 31."},
    {"NumRecords", [](Bytes& b) { Put(b, 76, {0, 2}); },
     "numRecords is 2; a font database holds 1 record."},
    {"Type", [](Bytes& b) { Put(b, 60, {'F', 'o', 'n', 't'}); },
     "type is \"Font\"; it should be \"TRCH\"."},
    {"Creator", [](Bytes& b) { Put(b, 64, {'T', 'R', 'C', 0}); },
     "creator is \"TRC\\x00\"; it should be \"TRCH\"."},
    {"LocalChunkID", [](Bytes& b) { Put(b, 78, {0, 0, 0, 90}); },
     "localChunkID is 90; the record starts at byte 86, right after its entry."},
    {"FaceNameWithoutZero", [](Bytes& b) { std::fill(b.begin() + 94, b.begin() + 126, 'F'); },
     "faceName holds no zero byte in its 32 bytes; a face name has at most 31."},
    {"GlyphTableOffset", [](Bytes& b) { Put(b, 88, {0, 61}); },
     "glyphTableOffset is 61; it should be 60, right after the font header."},
    {"FirstCharAfterLastChar", [](Bytes& b) { Put(b, 138, {'D'}); },
     "firstChar 0x44 lies after lastChar 0x43."},
    {"StrikeOffset", [](Bytes& b) { Put(b, 90, {0, 72}); },
     "strikeOffset is 72; it should be 60 + 6 x 3 codes = 78."},
    {"LastCharWithoutItsEntry", [](Bytes& b) { Put(b, 139, {'D'}); },
     "strikeOffset is 78; it should be 60 + 6 x 4 codes = 84."},
    {"RowBytes", [](Bytes& b) { Put(b, 140, {0, 3}); },
     "rowBytes is 3; it should be (strikeWidth 10 + 7) / 8 = 2."},
    {"StrikeWidthPastRowBytes", [](Bytes& b) { Put(b, 128, {0, 17}); },
     "rowBytes is 2; it should be (strikeWidth 17 + 7) / 8 = 3."},
    {"Height", [](Bytes& b) { Put(b, 132, {4}); },
     "height is 4; it should be ascent 2 + descent 1 = 3."},
    {"RecordSize", [](Bytes& b) { Put(b, 86, {0, 85}); },
     "recordSize is 85; it should be strikeOffset 78 + height 3 x rowBytes 2 = 84."},
    {"DefaultChar", [](Bytes& b) { Put(b, 137, {'Z'}); },
     "defaultChar 0x5A lies outside firstChar 0x41 to lastChar 0x43."},
    {"GlyphPastStrike", [](Bytes& b) { Put(b, 152, {0x03, 0x84}); },
     "glyph 0x42: offset 900 + width 6 passes the strike width 10"},
    {"MissingGlyphNotTheDefault", [](Bytes& b) { Put(b, 160, {5}); },
     "glyph 0x43 is missing, so its offset 4 and width 5 should be those of defaultChar 0x42, "
     "4 and 6."},
    {"BitsPastStrikeWidth", [](Bytes& b) { Put(b, 167, {0x41}); },
     "strike row 1: bits past strikeWidth 10 are set (last byte 0x41)."},
};

class LoadFontRefusal : public testing::TestWithParam<BrokenCase> {};

TEST_P(LoadFontRefusal, NamesTheField) {
  Bytes bytes = GoodFile();
  ASSERT_EQ(bytes.size(), 170u);
  GetParam().breakIt(bytes);
  EXPECT_EQ(Refusal(bytes), std::vector<std::string>{std::string("Error|t.pdb: ") + GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(Table, LoadFontRefusal, testing::ValuesIn(kBroken),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LoadFontRefusal, EveryMessageIsItsOwn) {
  std::set<std::string> messages;
  for (const BrokenCase& c : kBroken) EXPECT_TRUE(messages.insert(c.message).second) << c.name;
}

// Fields that other tools may set are read with a warning that names them.
struct WarningCase {
  const char* name;
  std::size_t at;
  std::uint8_t value;
  const char* warning;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

const WarningCase kWarnings[] = {
    {"DatabaseAttributes", 33, 0x08, "attributes is 0x0008; this program sets no attribute bits."},
    {"Version", 34, 0x02, "version is 0x0200; this program writes 0x0100."},
    {"RecordAttributes", 82, 0x40,
     "the record's attributes 0x40 and uniqueID 0 are not 0; this program sets neither."},
    {"FontFlags", 93, 0x82, "fontFlags is 0x82; bits past 0x04 mean nothing to this program."},
    {"Reserved", 145, 0x01, "reserved is 0x00000001; this program writes 0."},
    {"GlyphFlags", 151, 0x10, "glyph 0x41: flags is 0x10; bits past 0x01 mean nothing to this program."},
};

class LoadFontWarning : public testing::TestWithParam<WarningCase> {};

TEST_P(LoadFontWarning, ReadsTheFileAndSaysWhy) {
  Bytes bytes = GoodFile();
  bytes.at(GetParam().at) = GetParam().value;
  const LoadedFont font = LoadFontFromMemory(bytes, "t.pdb");
  EXPECT_EQ(font.warnings, std::vector<std::string>{GetParam().warning});
}

INSTANTIATE_TEST_SUITE_P(Table, LoadFontWarning, testing::ValuesIn(kWarnings),
                         [](const auto& p) { return std::string(p.param.name); });

// Files that are no database at all, refused before a byte is read and without waiting.
TEST(LoadFontRefusal, OnlyRegularFilesUpToOneMebibyte) {
  test::TempFolder folder;
  const std::string fifo = folder.File("fifo.pdb"), big = folder.File("big.pdb");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(big, std::ios::binary) << std::string(1024 * 1024 + 1, '\0');
  const std::pair<std::string, std::string> cases[] = {
      {fifo, "Cannot read " + fifo + ": Not a regular file"},
      {"/dev/zero", "Cannot read /dev/zero: Not a regular file"},
      {folder.Path(), "Cannot read " + folder.Path() + ": Is a directory"},
      {folder.File("none.pdb"), "Cannot read " + folder.File("none.pdb") + ": No such file or directory"},
      {big, big + ": the file is 1,048,577 bytes; a font database read here has at most 1,048,576."},
  };
  for (const auto& [path, message] : cases) {
    try {
      (void)LoadFont(path);
      ADD_FAILURE() << path << " read";
    } catch (const FailureCode& failure) {
      EXPECT_EQ(failure.value, kLoadFontFailed) << path;
      EXPECT_EQ(failure.messages, std::vector<std::string>{message});
    }
  }
}

}  // namespace
}  // namespace trichrome
