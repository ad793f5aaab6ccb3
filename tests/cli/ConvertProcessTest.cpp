// SPDX-License-Identifier: MIT
// The built trichrome-convert, run as a process on a real font.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Process.h"
#include "font/WriteFont.h"
#include "pdb/SaveFont.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {


class ConvertProcess : public testing::Test {
 protected:
  test::ProcessResult Convert(const std::vector<std::string>& args) {
    return test::RunProcess(kConvert, args,
                            {folder_.Path(), {{"SOURCE_DATE_EPOCH", "1700000000"}}, {}});
  }
  test::TempFolder folder_;
};

TEST_F(ConvertProcess, AFontFileBecomesTheProposedDatabase) {
  const auto run = Convert({"--font", test::kDejaVuSans, "--size", "10"});

  // The same conversion and save, in this process, give the expected file and figures.
  Font font;
  font.Name = test::kDejaVuSans;
  Bitmap strike;
  const FontRecordPtr record = WriteFont(font, strike);
  record->header.reserved = 0;
  test::ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
  SaveFont(*record, folder_.File("expected"), "DejaVuSans10TRCH", strike);
  const std::string expected = test::ReadFile(folder_.File("expected"));

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "DejaVuSans10.pdb: codes 32-255 (224), 6 missing, strike " +
                         std::to_string(strike.Width()) + " columns x " +
                         std::to_string(strike.Height()) + " rows, record " +
                         std::to_string(expected.size() - 86) + " bytes\n");
  EXPECT_EQ(test::ReadFile(folder_.File("DejaVuSans10.pdb")), expected);
}

// Standard output on a full disk: every database is saved whole (the same bytes as a quiet
// run's) and only the summary is lost, which one line says, with its own exit status. A
// quiet run prints nothing and so loses nothing.
TEST_F(ConvertProcess, ASummaryThatCannotBeWrittenLeavesTheDatabasesSaved) {
  const auto quiet = Convert({"-f", test::kDejaVuSans, "-s", "8", "-q", "-o", "quiet.pdb"});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  struct Case {
    std::vector<std::string> options;
    int status;
    std::string err;
    std::vector<std::string> saved;
  };
  const Case cases[] = {
      {{"-s", "8", "-o", "x.pdb"},
       3,
       "trichrome-convert: x.pdb is saved, but its summary could not be written to standard output: No "
       "space left on device\n",
       {"x.pdb"}},
      {{"-s", "8", "-o", "x.pdb", "--coverage", "--preview", "x.png"},
       3,
       "trichrome-convert: x.pdb is saved, but its summary could not be written to standard output: No "
       "space left on device\n",
       {"x.pdb", "x.png"}},
      {{"-s", "8-9", "-o", "many"},
       3,
       "trichrome-convert: 2 databases are saved, but their summaries could not be written to standard "
       "output: No space left on device\n",
       {"many/DejaVuSans8.pdb", "many/DejaVuSans9.pdb"}},
      {{"-s", "8", "-o", "x.pdb", "-q"}, 0, "", {"x.pdb"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" >/dev/full", kConvert, "-f", test::kDejaVuSans};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto run = test::RunProcess("/bin/sh", args, {folder_.Path(), {{"SOURCE_DATE_EPOCH", "1700000000"}}, {}});
    EXPECT_EQ(run.status, c.status) << c.saved.front();
    EXPECT_EQ(run.err, c.err);
    for (const std::string& file : c.saved) {
      const std::string bytes = test::ReadFile(folder_.File(file));
      if (file == "x.pdb" || file == "many/DejaVuSans8.pdb") {
        EXPECT_EQ(bytes, test::ReadFile(folder_.File("quiet.pdb"))) << file;
      } else {
        EXPECT_FALSE(bytes.empty()) << file;
      }
    }
  }
}

// --quality only reports: the same bytes, and three figures whose parts add up. --render eye
// writes other bits that read back as written and pass the reader's checks.
TEST_F(ConvertProcess, TheQualityScoreReportsAndTheEyeRenderingReadsBack) {
  const auto plain = Convert({"-f", test::kDejaVuSans, "-s", "10", "-o", "plain.pdb"});
  const auto scored = Convert({"-f", test::kDejaVuSans, "-s", "10", "-o", "scored.pdb", "--quality", "--pitch", "0.2",
                               "--distance", "35"});
  ASSERT_EQ(scored.status, 0) << scored.err;
  EXPECT_EQ(test::ReadFile(folder_.File("scored.pdb")), test::ReadFile(folder_.File("plain.pdb")));
  double total = 0, luminance = 0, colour = 0;
  const std::size_t at = scored.out.find("; quality ");
  ASSERT_NE(at, std::string::npos) << scored.out;
  ASSERT_EQ(std::sscanf(scored.out.c_str() + at, "; quality %lf (luminance %lf, colour %lf)", &total, &luminance, &colour), 3);
  EXPECT_NEAR(luminance + colour, total, 0.11);
  // The summary as without it, the figures after it.
  EXPECT_EQ(scored.out.substr(scored.out.find(':'), at - scored.out.find(':')),
            plain.out.substr(plain.out.find(':'), plain.out.size() - 1 - plain.out.find(':')));

  const auto eye = Convert({"-f", test::kDejaVuSans, "-s", "10", "-o", "eye.pdb", "--render", "eye", "--verify", "--quality"});
  ASSERT_EQ(eye.status, 0) << eye.err;
  EXPECT_NE(test::ReadFile(folder_.File("eye.pdb")), test::ReadFile(folder_.File("plain.pdb")));
  double eyeTotal = 0, freetypeTotal = 0;
  ASSERT_EQ(std::sscanf(eye.out.c_str() + eye.out.find("; quality "), "; quality %lf", &eyeTotal), 1);
  // Closer to the outline than FreeType's bits by the model (the eye holds its stems and rows
  // to the font's and may stay above plain 1-bit text's 100 where FreeType's bits score far
  // above it, as DejaVu Sans 10 does).
  const auto freetype = Convert({"-f", test::kDejaVuSans, "-s", "10", "-o", "freetype.pdb", "--quality"});
  ASSERT_EQ(std::sscanf(freetype.out.c_str() + freetype.out.find("; quality "), "; quality %lf", &freetypeTotal), 1);
  EXPECT_LT(eyeTotal, freetypeTotal);
  // The reader checks every field the writer fixes or derives.
  const auto read = test::RunProcess(kReader, {"eye.pdb"}, {folder_.Path(), {}, {}});
  EXPECT_EQ(read.status, 0) << read.out << read.err;
}

// A font that draws none of the sample's characters has no score to give: no 0.0, which
// would read as far better than 1-bit text, but a clause in its place.
TEST_F(ConvertProcess, NoInkToScoreGivesNoScore) {
  for (const char* fixture : {"blank.ttf", "single.ttf", "last255.ttf"}) {
    for (const char* size : {"8", "12", "-20"}) {
      const auto run = Convert({"-f", test::FixtureFont(fixture), "-s", size, "-o", "x.pdb", "--quality"});
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_NE(run.out.find(" bytes; quality cannot be given: none of the sample's characters has ink; lines "),
                std::string::npos)
          << fixture << " " << size << ": " << run.out;
      EXPECT_EQ(run.out.find(" 0.0"), std::string::npos) << fixture << " " << size << ": " << run.out;
    }
  }
}

TEST_F(ConvertProcess, AnInstalledFamilyWithStyleGetsItsOwnName) {
  const auto run = Convert({"-f", "DejaVu Sans", "-s", "9", "-b", "-i", "-q"});

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const std::string file = test::ReadFile(folder_.File("DejaVuSans9BI.pdb"));
  EXPECT_EQ(file.substr(0, 18), std::string("DejaVuSans9BITRCH\0", 18));
}

TEST_F(ConvertProcess, NameAndOutputAreTakenAsGiven) {
  const auto run =
      Convert({"-f", test::kDejaVuSans, "-s", "-12", "-n", "Caf\xC3\xA9 12", "-o", "out.pdb"});

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder_.Entries(), std::set<std::string>{"out.pdb"});
  EXPECT_EQ(test::ReadFile(folder_.File("out.pdb")).substr(0, 8), std::string("Caf\xE9 12\0", 8));
}

// Every line that quotes a file name, of a file saved, refused or read, quotes it escaped:
// no byte of it reaches the terminal as a control, whichever output or reader names it.
TEST_F(ConvertProcess, EchoedFileNamesAreEscaped) {
  const std::string name = "\x1B[31mX\a\xC2\x9B\xFF", shown = "\\x1B[31mX\\x07\\xC2\\x9B\\xFF";
  const std::string missing = "none/" + name;
  const std::vector<std::string> font = {"-f", test::kDejaVuSans, "-s", "10"};
  auto with = [&font](std::vector<std::string> more) {
    more.insert(more.begin(), font.begin(), font.end());
    return more;
  };
  const struct {
    const std::string& program;
    std::vector<std::string> args;
    int status;
  } runs[] = {
      {kConvert, with({"-o", name + ".pdb", "--preview", name + ".png"}), 0},
      {kConvert, with({"-o", "a.pdb", "--preview", missing + ".png"}), 1},
      {kConvert, with({"-o", "a.pdb", "--c-array", missing + ".c"}), 1},
      {kConvert, with({"-o", "a.pdb", "--record", missing + ".bin"}), 1},
      {kConvert, with({"-o", missing + ".pdb"}), 1},
      {kReader, {name + ".pdb", "--preview", name + ".i.png"}, 0},
      {kReader, {name + ".pdb", "--preview", missing + ".i.png"}, 1},
      {kReader, {missing + ".pdb"}, 1},
      {kReader, {name + ".short.pdb"}, 1},
  };
  for (const auto& run : runs) {
    if (&run.program == &kReader) {
      test::WriteFile(folder_.File(name + ".short.pdb"), "TRCH!");
    }
    const auto result = test::RunProcess(run.program, run.args, {folder_.Path(), {}, {}});
    const std::string said = result.out + result.err;
    EXPECT_EQ(result.status, run.status) << said;
    EXPECT_NE(said.find(shown), std::string::npos) << said;
    for (const char raw : {'\x1B', '\a', '\x9B', '\xFF'}) EXPECT_EQ(said.find(raw), std::string::npos) << said;
  }
}

TEST_F(ConvertProcess, HelpAndVersionPrintAndSucceed) {
  const auto help = Convert({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(
      help.out.rfind("Usage: trichrome-convert [options] --font FAMILY|FILE --size POINTS\n", 0),
      0u);

  const auto version = Convert({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("trichrome-convert ", 0), 0u);
  EXPECT_TRUE(folder_.Entries().empty());
}

}  // namespace
}  // namespace trichrome
