// SPDX-License-Identifier: MIT
// The built trichrome-inspect, run as a process on good and broken databases and on
// files that are no database at all.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "Process.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {


class ReaderProcess : public testing::Test {
 protected:
  void SetUp() override {
    const auto run = test::RunProcess(
        kConvert, {"-f", test::FixtureFont("missing.ttf"), "-s", "10", "-q", "-o", "good.pdb"},
        {folder_.Path(), {{"SOURCE_DATE_EPOCH", "0"}}, {}});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  test::ProcessResult Read(const std::vector<std::string>& args) {
    return test::RunProcess(kReader, args, {folder_.Path(), {}, {}});
  }
  std::string Path(const std::string& name) const { return folder_.File(name); }
  test::TempFolder folder_;
};

TEST_F(ReaderProcess, SummarisesAGoodFile) {
  const auto run = Read({"good.pdb"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "good.pdb\n"
            "  database  \"FixtureMissing10TRCH\", created 1970-01-01 00:00:00 UTC, modified "
            "1970-01-01 00:00:00 UTC, backed up 1970-01-01 00:00:00 UTC\n"
            "  face      \"Fixture Missing\", 10 points, regular\n"
            "  metrics   height 13, ascent 10, descent 3, internal leading 0, external leading 0\n"
            "  codes     0x20-0x7E (95), default 0x42, 93 drawn, 2 missing: 0x41 0x43\n"
            "  strike    1115 columns x 13 rows, record 2450 bytes\n");
}

TEST_F(ReaderProcess, ListsEveryGlyphAndSpeaksJson) {
  const auto text = Read({"--glyphs", "good.pdb"});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("\n  0x41 A  offset   384  width  23  left    4  right    4  missing\n"),
            std::string::npos)
      << text.out;

  const auto json = Read({"--json", "--glyphs", "good.pdb"});
  EXPECT_EQ(json.status, 0) << json.err;
  for (const char* member : {"\"firstChar\": 32", "\"lastChar\": 126", "\"strikeWidth\": 1115",
                             "\"ascent\": 10", "\"faceName\": \"Fixture Missing\"",
                             "\"missing\": [65, 67]", "\"glyphs\": [{\"code\": 32,"}) {
    EXPECT_NE(json.out.find(member), std::string::npos) << member << "\n" << json.out;
  }
  // Python's own parser takes it.
  std::ofstream(Path("out.json")) << json.out;
  const std::string parse =
      "/usr/bin/python3 -c 'import json,sys; json.load(open(sys.argv[1]))' " + Path("out.json");
  EXPECT_EQ(std::system(parse.c_str()), 0);
}

// A file name is bytes, not always UTF-8: each byte that is not part of well-formed UTF-8
// comes out as U+FFFD, and a strict parser takes the whole output.
TEST_F(ReaderProcess, NamesThatAreNotUtf8StayValidJson) {
  const std::string latin1 = "caf\xE9.pdb", surrogate = "\xED\xA0\x80\xC3\xA9.pdb";
  std::ofstream(Path(latin1), std::ios::binary) << test::ReadFile(Path("good.pdb"));
  const auto json = Read({"--json", latin1, surrogate});
  EXPECT_EQ(json.status, 1);  // the second one does not exist
  std::ofstream(Path("out.json")) << json.out;
  const auto parse = test::RunProcess(
      "/usr/bin/python3",
      {"-c",
       "import json,sys; d=json.load(open(sys.argv[1], encoding='utf-8', errors='strict'));"
       "print(ascii([(f['file'], f['valid']) for f in d]))",
       Path("out.json")});
  EXPECT_EQ(parse.status, 0) << parse.err << json.out;
  EXPECT_EQ(parse.out,
            "[('caf\\ufffd.pdb', True), ('\\ufffd\\ufffd\\ufffd\\xe9.pdb', False)]\n");
}

TEST_F(ReaderProcess, ABrokenFileFailsWithItsMessage) {
  std::string bytes = test::ReadFile(Path("good.pdb"));
  bytes[86 + 46] = 14;  // height, which must be ascent + descent
  std::ofstream(Path("broken.pdb"), std::ios::binary) << bytes;

  const auto run = Read({"good.pdb", "broken.pdb"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.err,
      "trichrome-inspect: broken.pdb: height is 14; it should be ascent 10 + descent 3 = 13.\n");
  EXPECT_EQ(run.out.rfind("good.pdb\n", 0), 0u);  // the good one is still reported
}

// Every one ends at once with a clear message and exit 1, and leaves no file behind.
TEST_F(ReaderProcess, WhatIsNoDatabaseIsRefused) {
  ASSERT_EQ(::mkfifo(Path("fifo.pdb").c_str(), 0600), 0);
  std::ofstream(Path("image.png"), std::ios::binary)
      << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  const std::pair<std::string, std::string> cases[] = {
      {"fifo.pdb", "Cannot read fifo.pdb: Not a regular file"},
      {"/dev/zero", "Cannot read /dev/zero: Not a regular file"},
      {".", "Cannot read .: Is a directory"},
      {"none.pdb", "Cannot read none.pdb: No such file or directory"},
      {"image.png",
       "image.png: The file ends at byte 16, inside the database header (bytes 0 to 77)."},
      {test::kDejaVuSans,
       std::string(test::kDejaVuSans) + ": numRecords is 19777; a font database holds 1 record."},
  };
  const auto before = folder_.Entries();
  for (const auto& [file, message] : cases) {
    const auto run = Read({file});
    EXPECT_EQ(run.status, 1) << file;
    EXPECT_EQ(run.err, "trichrome-inspect: " + message + "\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(folder_.Entries(), before);
}

// The preview drawn from the file is the one trichrome-convert draws from the conversion.
TEST_F(ReaderProcess, DrawsTheSamePreviewAsTheConverter) {
  const auto convert =
      test::RunProcess(kConvert,
                       {"-f", test::FixtureFont("missing.ttf"), "-s", "10", "-q", "-o", "again.pdb",
                        "--preview", "converted.png", "--zoom", "3", "--text", "ABC"},
                       {folder_.Path(), {{"SOURCE_DATE_EPOCH", "0"}}, {}});
  ASSERT_EQ(convert.status, 0) << convert.err;
  const auto run = Read({"good.pdb", "--preview", "read.png", "--zoom=3", "--text", "ABC"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(test::ReadFile(Path("read.png")), "");
  EXPECT_EQ(test::ReadFile(Path("read.png")), test::ReadFile(Path("converted.png")));

  EXPECT_EQ(Read({"good.pdb", "again.pdb", "--preview", "two.png"}).status, 2);
  EXPECT_EQ(Read({"good.pdb", "--zoom", "2"}).status, 2);
}

TEST_F(ReaderProcess, UsageHelpAndVersion) {
  EXPECT_EQ(Read({}).status, 2);
  const auto unknown = Read({"--frob", "good.pdb"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(test::LastLine(unknown.err), "Try 'trichrome-inspect --help' for more.");
  const auto help = Read({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: trichrome-inspect [options] FILE.pdb|FILE.bin...\n", 0), 0u);
  const auto version = Read({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("trichrome-inspect ", 0), 0u);
}

}  // namespace
}  // namespace trichrome
