// SPDX-License-Identifier: MIT
// --size lists and ranges, --charset, --fit and --coverage as the parser reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/Options.h"

namespace trichrome::cli {
namespace {

std::vector<std::string> WithFont(std::vector<std::string> args) {
  args.insert(args.begin(), {"-f", "DejaVu Sans"});
  return args;
}

TEST(BatchOptions, ReadsListsAndRangesInTheOrderAskedEachSizeOnce) {
  struct Case {
    const char* size;
    std::vector<int> sizes;
    bool batch;
  };
  for (const Case& c : {Case{"10", {10}, false}, Case{"-12", {-12}, false},
                        Case{"8,9,10,12", {8, 9, 10, 12}, true}, Case{"8-11", {8, 9, 10, 11}, true},
                        Case{"12,6-8,-9", {12, 6, 7, 8, -9}, true}, Case{"8-8", {8}, true},
                        Case{"10,8-10,9,10", {10, 8, 9}, true}, Case{"1-128,5", {}, true}}) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions(WithFont({"-s", c.size}), o, error)) << c.size << ": " << error;
    if (!c.sizes.empty()) {
      EXPECT_EQ(o.sizes, c.sizes) << c.size;
    } else {
      EXPECT_EQ(o.sizes.size(), 128u) << c.size;
    }
    EXPECT_EQ(o.font.Size, o.sizes.front()) << c.size;
    EXPECT_EQ(o.batch, c.batch) << c.size;
  }
}

TEST(BatchOptions, TakesTheNewOptionsAndLeavesThemOffOtherwise) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseOptions(WithFont({"-s", "10"}), o, error)) << error;
  EXPECT_EQ(o.charset, nullptr);
  EXPECT_FALSE(o.fit || o.coverage || o.batch);

  ASSERT_TRUE(ParseOptions(WithFont({"-s", "36", "--charset=cp1251", "--fit", "--coverage"}), o, error))
      << error;
  ASSERT_NE(o.charset, nullptr);
  EXPECT_STREQ(o.charset->name, "Windows-1251");
  EXPECT_TRUE(o.fit && o.coverage);

  ASSERT_TRUE(ParseOptions(WithFont({"-s", "6-16", "--charset", "iso8859-5", "-o", "out"}), o, error))
      << error;
  EXPECT_STREQ(o.charset->name, "ISO-8859-5");
  EXPECT_EQ(o.outputPath, "out");
  EXPECT_EQ(o.sizes.size(), 11u);
}

struct Refusal {
  std::vector<std::string> args;  // after -f
  std::string error;
};

class BatchOptionsRefuse : public testing::TestWithParam<Refusal> {};

TEST_P(BatchOptionsRefuse, SayingWhatIsWrong) {
  Options o;
  std::string error;
  EXPECT_FALSE(ParseOptions(WithFont(GetParam().args), o, error));
  EXPECT_EQ(error, GetParam().error);
}

const std::string kCharsets =
    "--charset must name one of Windows-1252, Windows-1250, Windows-1251, Windows-1253, "
    "Windows-1254, Windows-1257, ISO-8859-1, ISO-8859-2, ISO-8859-5, ISO-8859-7, ISO-8859-9, "
    "ISO-8859-15, KOI8-R (as iconv spells it, in any case), not ";

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchOptionsRefuse,
    testing::Values(
        Refusal{{"-s", "10", "--charset", "cp1255"}, kCharsets + "'cp1255'"},
        Refusal{{"-s", "10", "--charset", "utf-8"}, kCharsets + "'utf-8'"},
        Refusal{{"-s", "10", "--charset="}, kCharsets + "''"},
        Refusal{{"-s", "12-8"}, "--size has a reversed range '12-8'; write it as 8-12"},
        Refusal{{"-s", "8-"}, "--size has an empty range '8-'; write it as 8-14"},
        Refusal{{"-s", "8,,9"}, "--size has an empty item in '8,,9'"},
        Refusal{{"-s", "8,"}, "--size has an empty item in '8,'"},
        Refusal{{"-s", "0-4"}, "--size ranges run from 1 to 128 points, not '0-4'"},
        Refusal{{"-s", "8-129"}, "--size ranges run from 1 to 128 points, not '8-129'"},
        Refusal{{"-s", "-12-8"}, "--size ranges run from 1 to 128 points, not '-12-8'"},
        Refusal{{"-s", "8,x"},
                "--size must be 1 to 128 points, or -1 to -128 for the cell height, not 'x'"},
        Refusal{{"-s", "8,0"},
                "--size must be 1 to 128 points, or -1 to -128 for the cell height, not '0'"},
        Refusal{{"-s", "1-128,-1"},
                "--size asks for more than 128 sizes; convert at most 128 at once"},
        Refusal{{"-s", "8,10", "-n", "Name"},
                "--name names one database; a list of sizes gets the proposed names"},
        Refusal{{"-s", "8-10", "--fit"}, "--fit takes one size, not a list"},
        Refusal{{"-s", "8,9", "--preview", "p.png"}, "--preview draws one size, not a list"},
        Refusal{{"-s", "10", "--fit=yes"}, "option '--fit' takes no value"}));

}  // namespace
}  // namespace trichrome::cli
