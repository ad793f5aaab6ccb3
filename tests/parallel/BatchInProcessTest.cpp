// SPDX-License-Identifier: MIT
// A batch of sizes on the command line, in this process, so that the ThreadSanitizer build
// of scripts/test.sh sees its workers: each file is byte for byte the one that the same
// size gives alone, and the size that fails, with its search for the largest that fits,
// disturbs none of the others.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/Run.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

TEST(ParallelConversion, ABatchOfSizesGivesWhatEachSizeGivesAlone) {
  test::TempFolder folder;
  test::ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
  std::ostringstream out, err;
  const int status = cli::Run(
      {"-f", test::kDejaVuSans, "-s", "6-11,36", "-b", "--charset", "cp1251", "-o", folder.File("batch")}, out,
      err);

  EXPECT_EQ(status, 1);
  EXPECT_NE(err.str().find("The largest size of DejaVu Sans that fits is "), std::string::npos) << err.str();
  for (int size = 6; size <= 11; ++size) {
    const std::string name = "DejaVuSans" + std::to_string(size) + "B.pdb";
    std::ostringstream oneOut, oneErr;
    ASSERT_EQ(cli::Run({"-f", test::kDejaVuSans, "-s", std::to_string(size), "-b", "--charset", "cp1251", "-q",
                        "-o", folder.File("one.pdb")},
                       oneOut, oneErr),
              0)
        << oneErr.str();
    EXPECT_EQ(test::ReadFile(folder.File("batch/" + name)), test::ReadFile(folder.File("one.pdb"))) << name;
  }
  EXPECT_EQ(test::TempFolder::EntriesOf(folder.File("batch")).size(), 6u);
}

}  // namespace
}  // namespace trichrome
