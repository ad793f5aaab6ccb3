// SPDX-License-Identifier: MIT
// Code pages, the largest size that fits and lists of sizes, through the real process.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Process.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {


std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool HasLineStarting(const std::string& text, const std::string& start) {
  for (const std::string& line : Lines(text)) {
    if (line.rfind(start, 0) == 0) return true;
  }
  return false;
}

class BatchProcess : public testing::Test {
 protected:
  test::ProcessResult Convert(std::vector<std::string> args) {
    args.insert(args.begin(), {"-f", test::kDejaVuSans});
    return test::RunProcess(kConvert, args, {folder_.Path(), {{"SOURCE_DATE_EPOCH", "1700000000"}}, {}});
  }
  // The database that one plain conversion at `size` writes, for comparison.
  std::string Single(const std::string& size) {
    const auto run = Convert({"-s", size, "-q", "-o", "single.pdb"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string bytes = test::ReadFile(folder_.File("single.pdb"));
    std::remove(folder_.File("single.pdb").c_str());
    return bytes;
  }
  test::TempFolder folder_;
};

// 36 points at 96 pixels per inch outgrow a record: that size fails, the others are
// written complete under their proposed names, in a folder made for them, and reported
// in the order asked.
TEST_F(BatchProcess, OneFailingSizeStopsNoneOfTheOthers) {
  const auto run = Convert({"-s", "10,36,8", "-o", "out/fonts"});

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(test::TempFolder::EntriesOf(folder_.File("out/fonts")),
            (std::set<std::string>{"DejaVuSans10.pdb", "DejaVuSans8.pdb"}));
  EXPECT_EQ(test::ReadFile(folder_.File("out/fonts/DejaVuSans10.pdb")), Single("10"));
  EXPECT_EQ(test::ReadFile(folder_.File("out/fonts/DejaVuSans8.pdb")), Single("8"));
  const auto out = Lines(run.out);
  ASSERT_EQ(out.size(), 2u) << run.out;
  EXPECT_EQ(out[0].rfind("out/fonts/DejaVuSans10.pdb: codes 32-255 (224), 6 missing, ", 0), 0u) << out[0];
  EXPECT_EQ(out[1].rfind("out/fonts/DejaVuSans8.pdb: codes 32-255 (224), 6 missing, ", 0), 0u) << out[1];
  EXPECT_TRUE(HasLineStarting(run.err, "The font record is ")) << run.err;
  EXPECT_TRUE(HasLineStarting(run.err, "The largest size of DejaVu Sans that fits is ")) << run.err;
  EXPECT_TRUE(HasLineStarting(run.err, "trichrome-convert: could not convert " + std::string(test::kDejaVuSans) + " at 36 points"))
      << run.err;
  EXPECT_EQ(test::LastLine(run.err), "trichrome-convert: 1 of 3 sizes failed: 36");
}

// A warning (two glyphs that overflow FreeType's renderer) comes just before the summary of
// its conversion on a terminal that shows both streams, in a batch as alone, and in a batch
// names its size.
TEST_F(BatchProcess, AWarningNamesItsSizeAndComesBeforeItsSummary) {
  const std::string command = kConvert + " -f " + test::FixtureFont("overflow.ttf") + " 2>&1 -s ";
  const std::string warning = "trichrome-convert: warning: ", drawn = "The characters 0x41 'A' and 0x42 'B' cannot be drawn";
  const struct {
    std::string sizes;
    std::vector<std::string> starts;
  } runs[] = {
      {"10 -o one.pdb", {warning + drawn, "one.pdb: "}},
      {"10,11,-12 -o folder",
       {warning + "at 10 points: " + drawn, "folder/FixtureOverflow10.pdb: ", warning + "at 11 points: " + drawn,
        "folder/FixtureOverflow11.pdb: ", warning + "at a cell height of 12 points: " + drawn,
        "folder/FixtureOverflow-12.pdb: "}},
  };
  for (const auto& run : runs) {
    const auto result = test::RunProcess("/bin/sh", {"-c", command + run.sizes}, {folder_.Path(), {}, {}});
    EXPECT_EQ(result.status, 0) << result.out;
    const auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), run.starts.size()) << result.out;
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(run.starts[i], 0), 0u) << result.out;
  }
}

TEST_F(BatchProcess, ARangeGivesEveryFileAndSizesAskedTwiceOnce) {
  const auto run = Convert({"-s", "7-9,8", "-b", "-q", "-o", "bold"});

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(test::TempFolder::EntriesOf(folder_.File("bold")),
            (std::set<std::string>{"DejaVuSans7B.pdb", "DejaVuSans8B.pdb", "DejaVuSans9B.pdb"}));
}

// --fit converts at the largest size that fits, under that size's name, byte for byte
// what a plain conversion at that size gives, and says so.
TEST_F(BatchProcess, FitConvertsAtTheLargestSizeThatFits) {
  const auto run = Convert({"-s", "36", "--fit"});

  ASSERT_EQ(run.status, 0) << run.err;
  const auto entries = folder_.Entries();
  ASSERT_EQ(entries.size(), 1u);
  const std::string file = *entries.begin();
  ASSERT_EQ(file.rfind("DejaVuSans", 0), 0u);
  const std::string size = file.substr(10, file.size() - 14);
  EXPECT_LT(std::stoi(size), 36);
  EXPECT_EQ(test::ReadFile(folder_.File(file)), Single(size));
  EXPECT_NE(run.out.find("; converted at " + size + " points, the largest size that fits (36 does not)"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(Convert({"-s", std::to_string(std::stoi(size) + 1), "-o", "next.pdb"}).status, 1);

  // Without --fit the refusal names that size.
  const auto refused = Convert({"-s", "36", "-o", "refused.pdb"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(HasLineStarting(refused.err, "The largest size of DejaVu Sans that fits is " + size + " points."))
      << refused.err;
  EXPECT_EQ(test::LastLine(refused.err), "trichrome-convert: could not convert " + std::string(test::kDejaVuSans) + " at 36 points");
}

TEST_F(BatchProcess, ACodePageGivesItsCoverage) {
  const auto run = Convert({"-s", "10", "--charset", "cp1251", "-o", "c.pdb"});

  ASSERT_EQ(run.status, 0) << run.err;
  const auto out = Lines(run.out);
  ASSERT_EQ(out.size(), 1u) << run.out;
  // Windows-1251 leaves only 0x98 undefined, and DejaVu Sans draws every Cyrillic letter;
  // 0x7F is a control character.
  EXPECT_NE(out[0].find(", 2 missing, "), std::string::npos) << out[0];
  EXPECT_NE(out[0].find("; 222 drawn, 2 missing: 0x7F U+007F, 0x98 undefined"), std::string::npos) << out[0];

  const auto codes = Convert({"-s", "10", "--charset", "cp1251", "--coverage", "-q", "-o", "c.pdb"});
  const auto lines = Lines(codes.out);
  ASSERT_EQ(lines.size(), 224u) << codes.out;
  EXPECT_EQ(lines[0], "0x20 drawn U+0020  ");
  EXPECT_EQ(lines[0xC0 - 0x20], "0xC0 drawn U+0410 \xD0\x90");
  EXPECT_EQ(lines[0x98 - 0x20], "0x98 undefined");
  EXPECT_EQ(lines[0x7F - 0x20], "0x7F missing U+007F");
}

// The preview's text is encoded in the chosen code page: Cyrillic that Windows-1252 could
// not hold is drawn from its own glyphs.
TEST_F(BatchProcess, ThePreviewTextTakesTheChosenCodePage) {
  const std::string cyrillic = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // Привет
  const auto western = Convert({"-s", "10", "-q", "-o", "w.pdb", "--preview", "w.png", "--text", cyrillic});
  EXPECT_EQ(western.status, 0) << western.err;
  EXPECT_NE(western.err.find("6 characters that Windows-1252 cannot hold"), std::string::npos) << western.err;

  const auto run =
      Convert({"-s", "10", "-q", "--charset", "cp1251", "-o", "c.pdb", "--preview", "c.png", "--text", cyrillic});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(test::ReadFile(folder_.File("c.png")), test::ReadFile(folder_.File("w.png")));
}

}  // namespace
}  // namespace trichrome
