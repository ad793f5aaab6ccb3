// SPDX-License-Identifier: MIT
// No output of a command may replace one of its inputs or another of its outputs: the
// refusal names both files, exits 1 before any work and leaves every file as it was,
// whether the two names are one spelling, a symbolic link or a hard link.

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Reader.h"
#include "cli/Run.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

enum class Link { Same, Symbolic, Hard };

struct GuardCase {
  const char* label;
  const char* program;             // "convert" or "reader"
  std::vector<std::string> args;   // FIRST and SECOND name the two sides of the clash
  std::string first;               // the existing file FIRST names: "font" or "database"
  std::string refusal;             // with FIRST and SECOND as given
  friend void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.label; }
};

const GuardCase kCases[] = {
    {"FontIsPreview", "convert", {"-f", "FIRST", "-s", "10", "-o", "d.pdb", "--preview", "SECOND"}, "font",
     "will not write the preview SECOND: it is the same file as the font file FIRST"},
    {"FontIsCArray", "convert", {"-f", "FIRST", "-s", "10", "-o", "d.pdb", "--c-array", "SECOND"}, "font",
     "will not write the C array SECOND: it is the same file as the font file FIRST"},
    {"PreviewIsDatabase", "convert", {"-f", "font.ttf", "-s", "10", "-o", "FIRST", "--preview", "SECOND"},
     "database", "will not write the preview SECOND: it is the same file as the database FIRST"},
    {"CArrayIsDatabase", "convert", {"-f", "font.ttf", "-s", "10", "-o", "FIRST", "--c-array", "SECOND"},
     "database", "will not write the C array SECOND: it is the same file as the database FIRST"},
    {"PreviewIsCArray", "convert",
     {"-f", "font.ttf", "-s", "10", "-o", "d.pdb", "--c-array", "FIRST", "--preview", "SECOND"}, "database",
     "will not write the preview SECOND: it is the same file as the C array FIRST"},
    {"ReadIsPreview", "reader", {"FIRST", "--preview", "SECOND"}, "database",
     "will not write the preview SECOND: it is the same file as the database being read FIRST"},
};

std::string Replaced(std::string text, const std::string& first, const std::string& second) {
  for (const auto& [mark, path] : {std::pair{std::string("FIRST"), first}, {std::string("SECOND"), second}}) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.replace(at, mark.size(), path);
  }
  return text;
}

class OutputGuard : public testing::TestWithParam<std::tuple<GuardCase, Link>> {};

TEST_P(OutputGuard, RefusesBeforeAnyWorkAndKeepsEveryFile) {
  const auto& [c, link] = GetParam();
  test::TempFolder folder;
  const std::string font = folder.File("font.ttf");
  test::WriteFile(font, test::ReadFile(test::kDejaVuSans));
  // A database to read or to be replaced: a real one, made by a conversion.
  const std::string database = folder.File("old.pdb");
  std::ostringstream ignored;
  ASSERT_EQ(cli::Run({"-f", font, "-s", "9", "-q", "-o", database}, ignored, ignored), 0);

  const std::string first = c.first == "font" ? font : database;
  std::string second = first;
  if (link == Link::Symbolic) {
    second = folder.File("sym");
    ASSERT_EQ(::symlink(first.c_str(), second.c_str()), 0);
  }
  if (link == Link::Hard) {
    second = folder.File("hard");
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
  }
  const std::string firstBytes = test::ReadFile(first);
  const std::set<std::string> before = folder.Entries();

  std::vector<std::string> args;
  for (const std::string& arg : c.args) {
    args.push_back(arg == "FIRST" ? first : arg == "SECOND" ? second : arg == "font.ttf" ? font
                   : arg == "d.pdb"                                        ? folder.File("d.pdb")
                                                                           : arg);
  }
  std::ostringstream out, err;
  const bool reader = std::string(c.program) == "reader";
  const int status = reader ? cli::RunReader(args, out, err) : cli::Run(args, out, err);

  EXPECT_EQ(status, 1);
  const std::string program = reader ? "trichrome-inspect: " : "trichrome-convert: ";
  EXPECT_EQ(err.str(), program + Replaced(c.refusal, first, second) + "\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(test::ReadFile(first), firstBytes);
  EXPECT_EQ(folder.Entries(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, OutputGuard,
                         testing::Combine(testing::ValuesIn(kCases),
                                          testing::Values(Link::Same, Link::Symbolic, Link::Hard)),
                         [](const auto& row) {
                           const Link link = std::get<1>(row.param);
                           return std::string(std::get<0>(row.param).label) +
                                  (link == Link::Same ? "" : link == Link::Symbolic ? "_Symlink" : "_HardLink");
                         });

}  // namespace
}  // namespace trichrome
