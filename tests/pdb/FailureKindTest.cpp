// SPDX-License-Identifier: MIT
// One failure type: each kind as the routines raise it, with its data as fields and the
// cause as the first message of its chain.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <ostream>
#include <string>

#include "SmallFont.h"
#include "font/WriteFont.h"
#include "pdb/LoadFont.h"
#include "pdb/SaveFont.h"
#include "platform/Failure.h"
#include "platform/FileOutput.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

struct KindCase {
  const char* label;
  std::function<void(const test::TempFolder&)> fail;  // raises the failure
  FailureKind kind;
  std::string firstMessage;  // the cause; "FOLDER" stands for the case's folder
  FormatLimit limit = FormatLimit::None;
  long long limitValue = 0;
  std::string path;  // "FOLDER/..." as above
  int systemError = 0;
  friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.label; }
};

void Convert(const Font& font) {
  Bitmap strike;
  WriteFont(font, strike);
}

std::string InFolder(const std::string& text, const test::TempFolder& folder) {
  const std::string mark = "FOLDER";
  const auto at = text.find(mark);
  return at == std::string::npos ? text : text.substr(0, at) + folder.File("") + text.substr(at + mark.size() + 1);
}

const KindCase kCases[] = {
    {"BadUsage", [](auto&) { Convert(test::MakeFont("DejaVu Sans", 0)); }, FailureKind::BadUsage,
     "A font of size 0 cannot be converted. Choose a size of at least 1 point.", FormatLimit::None, 0, "", 0},
    {"FontNotInstalled", [](auto&) { Convert(test::MakeFont("No Such Family 42", 10)); },
     FailureKind::FontNotInstalled, "The font \"No Such Family 42\" is not installed.", FormatLimit::None, 0, "", 0},
    {"NotAFont",
     [](const test::TempFolder& f) {
       test::WriteFile(f.File("text.ttf"), "no font here");
       Convert(test::MakeFont(f.File("text.ttf"), 10));
     },
     FailureKind::NotAFont, "\"FOLDER/text.ttf\" is not a font file.", FormatLimit::None, 0, "", 0},
    {"FormatLimit",
     [](auto&) { CheckRecordFits(*test::MakeRecord('q', 'q', 16, 32760), test::MakeStrike(32760, 16)); },
     FailureKind::FormatLimit,
     "The font record is 65,586 bytes; a font database record holds at most 65,535. Choose a smaller size.",
     FormatLimit::RecordBytes, 65586, "", 0},
    {"WriteFailure",
     [](const test::TempFolder& f) {
       SaveFont(*test::MakeRecord('q', 'q', 1, 8), f.File("none/x.pdb"), "Name", test::MakeStrike(8, 1));
     },
     FailureKind::WriteFailure, "Cannot create FOLDER/none/x.pdb: No such file or directory", FormatLimit::None, 0,
     "FOLDER/none/x.pdb", ENOENT},
    {"ReadFailure", [](const test::TempFolder& f) { LoadFont(f.File("none.pdb")); }, FailureKind::ReadFailure,
     "Cannot read FOLDER/none.pdb: No such file or directory", FormatLimit::None, 0, "FOLDER/none.pdb", ENOENT},
    {"Internal",
     [](auto&) { SaveFont(*test::MakeRecord('q', 'q', 16, 8), "/nowhere", "Name", test::MakeStrike(8, 15)); },
     FailureKind::Internal, "Bad height in SaveFont", FormatLimit::None, 0, "", 0},
};

class FailureKinds : public testing::TestWithParam<KindCase> {};

TEST_P(FailureKinds, CarryTheirDataAsFields) {
  const KindCase& c = GetParam();
  test::TempFolder folder;
  try {
    c.fail(folder);
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind, c.kind);
    EXPECT_EQ(failure.messages.empty() ? "" : failure.messages.front(), InFolder(c.firstMessage, folder));
    // A std::exception whose words are its cause.
    const std::exception& words = failure;
    EXPECT_EQ(std::string(words.what()), InFolder(c.firstMessage, folder));
    EXPECT_EQ(failure.limit, c.limit);
    EXPECT_EQ(failure.limitValue, c.limitValue);
    EXPECT_EQ(failure.path, InFolder(c.path, folder));
    EXPECT_EQ(failure.systemError, c.systemError);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FailureKinds, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.label); });

}  // namespace
}  // namespace trichrome
