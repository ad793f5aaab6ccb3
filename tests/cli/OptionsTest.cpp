// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Options.h"

namespace trichrome::cli {
namespace {

TEST(ParseOptions, TakesEveryOptionInItsLongShortAndAttachedForms) {
  Options o;
  std::string error;
  ASSERT_TRUE(
      ParseOptions({"-fDejaVuSans.ttf", "--size=-12", "-bi", "--dpi", "72", "--hinting=none",
                    "--face", "2", "-n", "My Font", "--output", "out.pdb", "-q"},
                   o, error))
      << error;
  EXPECT_EQ(o.font.Name, "DejaVuSans.ttf");
  EXPECT_EQ(o.font.Size, -12);
  EXPECT_EQ(o.font.Style, fsBold | fsItalic);
  EXPECT_EQ(o.font.PixelsPerInch, 72);
  EXPECT_EQ(o.font.hinting, Hinting::None);
  EXPECT_EQ(o.font.FaceIndex, 2);
  EXPECT_EQ(o.databaseName, "My Font");
  EXPECT_EQ(o.outputPath, "out.pdb");
  EXPECT_TRUE(o.quiet);
}

TEST(ParseOptions, TakesTheEyeModelsPanel) {
  Options o;
  std::string error;
  EXPECT_EQ(o.rendering, quality::Rendering::FreeType);
  ASSERT_TRUE(ParseOptions({"-f", "a", "-s", "10", "--quality", "--pitch", "0.25", "--distance=45.5", "--render=eye"},
                           o, error))
      << error;
  EXPECT_TRUE(o.score);
  EXPECT_EQ(o.rendering, quality::Rendering::Eye);
  EXPECT_DOUBLE_EQ(o.panel.pitchMm, 0.25);
  EXPECT_DOUBLE_EQ(o.panel.distanceCm, 45.5);
}

TEST(ParseOptions, LeavesTheRestAtTheWindowsDefaults) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseOptions({"--font", "DejaVu Sans", "-s", "128"}, o, error)) << error;
  EXPECT_EQ(o.font.Name, "DejaVu Sans");
  EXPECT_EQ(o.font.Size, 128);
  EXPECT_EQ(o.font.Style, 0);
  EXPECT_EQ(o.font.PixelsPerInch, 96);
  EXPECT_EQ(o.font.hinting, Hinting::Native);
  EXPECT_EQ(o.font.FaceIndex, 0);
  EXPECT_FALSE(o.databaseName);
  EXPECT_FALSE(o.outputPath);
  EXPECT_FALSE(o.quiet);
}

struct BadUsage {
  std::vector<std::string> args;
  std::string error;
};

class ParseOptionsRefuses : public testing::TestWithParam<BadUsage> {};

TEST_P(ParseOptionsRefuses, SayingWhatIsWrong) {
  Options o;
  std::string error;
  EXPECT_FALSE(ParseOptions(GetParam().args, o, error));
  EXPECT_EQ(error, GetParam().error);
}

const std::string kSizeRule =
    "--size must be 1 to 128 points, or -1 to -128 for the cell height, not ";

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseOptionsRefuses,
    testing::Values(BadUsage{{"-f", "a", "-s", "0"}, kSizeRule + "'0'"},
                    BadUsage{{"-f", "a", "-s", "129"}, kSizeRule + "'129'"},
                    BadUsage{{"-f", "a", "-s", "-129"}, kSizeRule + "'-129'"},
                    BadUsage{{"-f", "a", "-s", "10pt"}, kSizeRule + "'10pt'"},
                    BadUsage{{"-f", "a", "--size="}, kSizeRule + "''"},
                    BadUsage{{"--frobnicate"}, "unknown option '--frobnicate'"},
                    BadUsage{{"-f", "a", "-x"}, "unknown option '-x'"},
                    BadUsage{{"-f", "a", "--size"}, "option '--size' needs a value"},
                    BadUsage{{"-f", "a", "-s"}, "option '-s' needs a value"},
                    BadUsage{{"--bold=yes"}, "option '--bold' takes no value"},
                    BadUsage{{"-s", "10"}, "--font is required"},
                    BadUsage{{"-f", "a"}, "--size is required"},
                    BadUsage{{"-f", "a", "-s", "10", "extra"}, "unexpected argument 'extra'"},
                    BadUsage{{"-f", "", "-s", "10"}, "--font must not be empty"},
                    BadUsage{{"-f", "a", "-s", "10", "-n", ""}, "--name must not be empty"},
                    BadUsage{{"-f", "a", "-s", "10", "--hinting", "light"},
                             "--hinting must be native, auto or none, not 'light'"},
                    BadUsage{{"-f", "a", "-s", "10", "--dpi", "0"},
                             "--dpi must be 36 to 1200 pixels per inch, not '0'"},
                    BadUsage{{"-f", "a", "-s", "10", "--face", "-1"},
                             "--face must be a face number from 0, not '-1'"},
                    BadUsage{{"-f", "a", "-s", "10", "--pitch", "1.5"},
                             "--pitch must be a pixel pitch of 0.05 to 1 millimetres, not '1.5'"},
                    BadUsage{{"-f", "a", "-s", "10", "--pitch", "0.17mm"},
                             "--pitch must be a pixel pitch of 0.05 to 1 millimetres, not '0.17mm'"},
                    BadUsage{{"-f", "a", "-s", "10", "--render", "subpixel"},
                             "--render must be freetype or eye, not 'subpixel'"},
                    BadUsage{{"-f", "a", "-s", "10", "--distance", "nan"},
                             "--distance must be a viewing distance of 10 to 200 centimetres, not 'nan'"}));

// A value that holds a terminal's escape sequence is quoted with it escaped, whichever option
// refused it, as a file name is.
TEST(UsageFailure, EscapesTheValueItQuotes) {
  const std::string value = "a\x1B[31mb\n";
  for (const char* option : {"--distance", "--pitch", "--size", "--render", "--dpi", "--zoom", "--face",
                             "--charset", "--hinting", "--order"}) {
    Options o;
    std::string error;
    ASSERT_FALSE(ParseOptions({"-f", "a", "-s", "10", "--preview", "p.png", option, value}, o, error)) << option;
    const std::string text = UsageFailure(error);
    EXPECT_NE(text.find("'a\\x1B[31mb\\n'"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1B'), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace trichrome::cli
