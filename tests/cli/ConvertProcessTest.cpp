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
  const auto inspected = test::RunProcess(kReader, {"eye.pdb"}, {folder_.Path(), {}, {}});
  EXPECT_EQ(inspected.status, 0) << inspected.out << inspected.err;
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
