// SPDX-License-Identifier: MIT
// What SaveFont refuses before it touches any file: its message, failure 3, the old file kept.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SmallFont.h"
#include "pdb/SaveFont.h"
#include "platform/Failure.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/Said.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

struct RefusalCase {
  const char* label;
  std::uint8_t recordHeight;
  int strikeWidth, strikeHeight;
  std::string databaseName;
  std::optional<std::string> sourceDateEpoch;
  std::vector<std::string> messages;  // "caption|text", in order
  // Test output names the case rather than dumping its bytes.
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }
};

class SaveFontRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(SaveFontRefusal, ShowsItsMessageRaises3AndKeepsTheOldFile) {
  const RefusalCase& c = GetParam();
  test::ScopedEnv epoch("SOURCE_DATE_EPOCH", c.sourceDateEpoch);
  test::TempFolder folder;
  const std::string path = folder.File("keep.pdb");
  test::WriteFile(path, "the user's old database");
  const auto record =
      test::MakeRecord('q', 'q', c.recordHeight, static_cast<std::uint16_t>(c.strikeWidth));
  const Bitmap strike = test::MakeStrike(c.strikeWidth, c.strikeHeight);

  try {
    SaveFont(*record, path, c.databaseName, strike);
    FAIL() << "SaveFont did not refuse";
  } catch (const FailureCode& failure) {
    EXPECT_EQ(failure.value, 3);
    EXPECT_EQ(test::Lines("Error", failure.messages), c.messages);
  }

  EXPECT_EQ(test::ReadFile(path), "the user's old database");
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"keep.pdb"});
}

const std::string kTooLong(32, 'N');

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFontRefusal,
    testing::Values(
        RefusalCase{"StrikeTallerThanHeight", 3, 8, 4, "Ok", "0", {"Error|Bad height in SaveFont"}},
        RefusalCase{
            "StrikeShorterThanHeight", 3, 8, 2, "Ok", "0", {"Error|Bad height in SaveFont"}},
        // The height is checked first: the other faults of this save bring no message.
        RefusalCase{
            "HeightBeforeAllElse", 9, 52376, 10, kTooLong, "x", {"Error|Bad height in SaveFont"}},
        // One code, 10 rows of 6,547 bytes: 66 + 65,470 bytes.
        RefusalCase{"RecordOneByteTooLarge",
                    10,
                    52376,
                    10,
                    "Ok",
                    "0",
                    {"Error|The font record is 65,536 bytes; a font database record holds at most "
                     "65,535. Choose a smaller size."}},
        RefusalCase{"NameOutsideTheCodePage",
                    2,
                    8,
                    2,
                    "\xCE\xA9mega",
                    "0",
                    {"Error|The database name cannot hold \"\xCE\xA9\" (U+03A9); it takes only "
                     "characters of the Windows-1252 code page."}},
        RefusalCase{"NameNotUtf8",
                    2,
                    8,
                    2,
                    "Bad\xFF",
                    "0",
                    {"Error|The database name cannot hold a byte that is not UTF-8; it takes only "
                     "characters of the Windows-1252 code page."}},
        RefusalCase{"NameTooLong",
                    2,
                    8,
                    2,
                    kTooLong,
                    "0",
                    {"Error|The database name \"" + kTooLong +
                     "\" has 32 characters; a database name holds at most 31."}},
        // Control characters would break the line wherever the name shows; the message
        // quotes them as escapes.
        RefusalCase{"NameWithTab",
                    2,
                    8,
                    2,
                    "Tab\there",
                    "0",
                    {"Error|The database name \"Tab\\there\" holds a control character (U+0009); a "
                     "database name takes only printable characters."}},
        RefusalCase{"MalformedSourceDateEpoch",
                    2,
                    8,
                    2,
                    "Ok",
                    "12abc",
                    {"Error|SOURCE_DATE_EPOCH is \"12abc\"; it must be a whole number of seconds "
                     "since 1970."}}),
    [](const auto& row) { return std::string(row.param.label); });

// The record-size refusal on its own, as a conversion checks it right away: the same
// message and failure as SaveFont's, and a record that fits passes in silence.
TEST(CheckRecordFits, RefusesWhatSaveFontWouldRefuse) {
  const auto record = test::MakeRecord('q', 'q', 10, 52376);
  try {
    CheckRecordFits(*record, test::MakeStrike(52376, 10));
    FAIL() << "not refused";
  } catch (const FailureCode& failure) {
    EXPECT_EQ(failure.value, kSaveFontFailed);
    EXPECT_EQ(failure.messages, std::vector<std::string>{"The font record is 65,536 bytes; a font database "
                                                         "record holds at most 65,535. Choose a smaller size."});
  }
  EXPECT_NO_THROW(CheckRecordFits(*record, test::MakeStrike(52368, 10)));
}

}  // namespace
}  // namespace trichrome
