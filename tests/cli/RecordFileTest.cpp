// SPDX-License-Identifier: MIT
// --record: the bare record that a resource compiler links into an application, written by
// trichrome-convert and read back by trichrome-inspect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Process.h"
#include "cli/Options.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {


class RecordFile : public testing::Test {
 protected:
  test::ProcessResult Run(const std::string& program, const std::vector<std::string>& args) {
    return test::RunProcess(program, args, {folder_.Path(), {{"SOURCE_DATE_EPOCH", "0"}}, {}});
  }
  test::TempFolder folder_;
};

// Everything of a text report after its first two lines (the file's name and what holds the
// record).
std::string AfterHeader(const std::string& report) {
  const std::size_t first = report.find('\n');
  return report.substr(report.find('\n', first + 1) + 1);
}

TEST_F(RecordFile, HoldsTheDatabasesRecordAndReadsBackAsIt) {
  const auto convert = Run(kConvert, {"-f", test::FixtureFont("missing.ttf"), "-s", "10", "-q",
                                      "-o", "font.pdb", "--record", "font.bin"});
  ASSERT_EQ(convert.status, 0) << convert.err;
  const std::string database = test::ReadFile(folder_.File("font.pdb"));
  ASSERT_GT(database.size(), 86u);
  EXPECT_EQ(test::ReadFile(folder_.File("font.bin")), database.substr(86));

  const auto fromDatabase = Run(kReader, {"font.pdb"});
  ASSERT_EQ(fromDatabase.status, 0) << fromDatabase.err;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"font.bin"}, std::vector<std::string>{"--record", "font.bin"}}) {
    const auto fromRecord = Run(kReader, args);
    ASSERT_EQ(fromRecord.status, 0) << fromRecord.err;
    EXPECT_EQ(fromRecord.out.substr(0, fromRecord.out.find('\n', 9) + 1),
              "font.bin\n  record    a bare font record, without database header\n");
    EXPECT_EQ(AfterHeader(fromRecord.out), AfterHeader(fromDatabase.out));
  }
  const auto json = Run(kReader, {"--json", "font.bin"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"valid\": true, \"bareRecord\": true, \"recordSize\": " +
                          std::to_string(database.size() - 86)),
            std::string::npos)
      << json.out;
}

TEST_F(RecordFile, ABrokenOrMisnamedRecordIsRefused) {
  ASSERT_EQ(Run(kConvert, {"-f", test::FixtureFont("missing.ttf"), "-s", "10", "-q", "-o",
                           "font.pdb", "--record", "font.bin"})
                .status,
            0);
  std::string record = test::ReadFile(folder_.File("font.bin"));
  test::WriteFile(folder_.File("cut.bin"), record.substr(0, record.size() - 1));
  record[60 + 6 * 5] = static_cast<char>(0xFF);  // code 0x25's image far past the strike
  test::WriteFile(folder_.File("wide.bin"), record);
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--record", "cut.bin"}, "cut.bin: The file ends at byte " +
                                    std::to_string(record.size() - 1) + ", inside the strike"},
      // Cut, it no longer looks like a record: read as a database, it is none.
      {{"cut.bin"}, "cut.bin: numRecords is"},
      {{"wide.bin"}, "wide.bin: glyph 0x25: offset"},
      {{"--record", "font.pdb"}, "font.pdb: glyphTableOffset is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const auto run = Run(kReader, c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(RecordOption, NamesOneFile) {
  cli::Options o;
  std::string error;
  EXPECT_FALSE(cli::ParseOptions({"-f", "a", "-s", "10", "--record", "-"}, o, error));
  EXPECT_EQ(error, "--record writes a file, not standard output");
  EXPECT_FALSE(cli::ParseOptions({"-f", "a", "-s", "8,9", "--record", "x.bin"}, o, error));
  EXPECT_EQ(error, "--record writes one record, not a list");
  ASSERT_TRUE(cli::ParseOptions({"-f", "a", "-s", "10", "--record", "x.bin"}, o, error));
  EXPECT_EQ(o.recordPath, "x.bin");
}

}  // namespace
}  // namespace trichrome
