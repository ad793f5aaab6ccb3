// SPDX-License-Identifier: MIT
// Fonts and sizes that cannot be converted: the first line on stderr says which character
// failed and why, or whose fault an impossible size is, and the last line what failed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Process.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {


struct Refusal {
  const char* label;
  std::string font;
  std::vector<std::string> options;
  std::string firstLine;
  std::string lastLine;
  friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.label; }
};

class RefusalCauseTest : public testing::TestWithParam<Refusal> {};

TEST_P(RefusalCauseTest, TheFirstLineNamesTheCause) {
  const Refusal& c = GetParam();
  test::TempFolder folder;
  std::vector<std::string> args{"-f", c.font};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const auto run = test::RunProcess(kConvert, args, {folder.Path(), {}, {}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine) << run.err;
  EXPECT_EQ(test::LastLine(run.err), c.lastLine);
  EXPECT_TRUE(folder.Entries().empty());
}

std::string Fixture(const char* file) { return test::FixtureFont(file); }
std::string CouldNot(const char* file, const std::string& at) {
  return "trichrome-convert: could not convert " + Fixture(file) + " at " + at;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RefusalCauseTest,
    testing::Values(
        Refusal{"CompositeThatContainsItself", Fixture("compositeloop.ttf"), {"-s", "10"},
                "The character 0x41 'A' cannot be drawn: FreeType reports an invalid composite glyph: one "
                "that contains itself, or a glyph the font lacks (error 0x15).",
                CouldNot("compositeloop.ttf", "10 points")},
        Refusal{"ComponentIsGlyphFFFF", Fixture("compositeffff.ttf"), {"-s", "10"},
                "The character 0x42 'B' cannot be drawn: FreeType reports an invalid composite glyph: one "
                "that contains itself, or a glyph the font lacks (error 0x15).",
                CouldNot("compositeffff.ttf", "10 points")},
        Refusal{"SubroutineThatCallsItself", Fixture("selfcall.otf"), {"-s", "10"},
                "The character 0x41 'A' cannot be drawn: FreeType cannot read its outline program: a "
                "subroutine is missing, or calls nest too deep, as when one calls itself (error 0x03).",
                CouldNot("selfcall.otf", "10 points")},
        // The space is the first code drawn, and every glyph runs the looping program.
        Refusal{"LoopingHintingProgram", Fixture("loopingprep.ttf"), {"-s", "10"},
                "The character 0x20 cannot be drawn: the font's hinting program runs without end: FreeType "
                "stopped it after too many instructions (error 0x8B). Another hinting mode (auto or none) "
                "often converts a font whose own hinting is broken.",
                CouldNot("loopingprep.ttf", "10 points")},
        Refusal{"AscenderOf0x8000", Fixture("negascent.ttf"), {"-s", "10"},
                "The font \"Fixture Negative Ascent\" has an ascent of -32768 and a descent of 200 units (of "
                "1000 to the em), a cell height of -423 pixels at this size: its metrics are broken, and no "
                "size can convert it. Choose another font.",
                CouldNot("negascent.ttf", "10 points")},
        Refusal{"OnePointCell", test::kDejaVuSans, {"-s", "-1"},
                "A cell height of 1 point is too small for the font \"DejaVu Sans\": its glyphs need a cell "
                "of 6 pixels, which leaves the characters a height of -2 points. Choose a larger cell height.",
                "trichrome-convert: could not convert " + std::string(test::kDejaVuSans) +
                    " at a cell height of 1 point"}),
    [](const auto& row) { return std::string(row.param.label); });

// With its own hinting left out, the font with the looping program converts.
TEST(RefusalCause, TheHintingAdviceHolds) {
  test::TempFolder folder;
  const auto run = test::RunProcess(
      kConvert, {"-f", Fixture("loopingprep.ttf"), "-s", "10", "-q", "--hinting", "auto"},
      {folder.Path(), {}, {}});
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace trichrome
