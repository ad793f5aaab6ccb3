// SPDX-License-Identifier: MIT
// Commands that write the same database and companions at the same time.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "Process.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

constexpr int kWriters = 6;

// The four files of one command, as it writes them alone.
struct WrittenSet {
  std::string database, record, cArray, preview;
  bool operator==(const WrittenSet&) const = default;
};

WrittenSet ReadSet(const test::TempFolder& folder, const std::string& sub) {
  const std::string at = folder.File(sub) + "/";
  return {test::ReadFile(at + "same.pdb"), test::ReadFile(at + "same.bin"), test::ReadFile(at + "same.c"),
          test::ReadFile(at + "same.png")};
}

test::ProcessResult Write(const test::TempFolder& folder, const std::string& sub, int writer) {
  return test::RunProcess(kConvert,
                          {"-f", test::kDejaVuSans, "-s", std::to_string(6 + writer), "-n",
                           "Writer" + std::to_string(writer), "-o", "same.pdb", "--record", "same.bin",
                           "--c-array", "same.c", "--preview", "same.png", "-q"},
                          {folder.File(sub), {{"SOURCE_DATE_EPOCH", "1700000000"}}, {}});
}

// Six commands write the same four files at once, round after round: whichever comes last,
// the record, the C array and the preview that stay are those of the database that stays,
// and no temporary file is left.
TEST(ConcurrentWriters, LeaveOneCommandsWholeSet) {
  test::TempFolder folder;
  std::array<WrittenSet, kWriters> alone;
  for (int writer = 0; writer < kWriters; ++writer) {
    const std::string sub = "alone" + std::to_string(writer);
    ASSERT_EQ(::mkdir(folder.File(sub).c_str(), 0777), 0);
    ASSERT_EQ(Write(folder, sub, writer).status, 0);
    alone[writer] = ReadSet(folder, sub);
  }
  ASSERT_EQ(::mkdir(folder.File("shared").c_str(), 0777), 0);
  int mixed = 0;
  for (int round = 0; round < 40; ++round) {
    std::vector<std::thread> writers;
    std::array<int, kWriters> status{};
    for (int writer = 0; writer < kWriters; ++writer) {
      writers.emplace_back([&, writer] { status[writer] = Write(folder, "shared", writer).status; });
    }
    for (std::thread& writer : writers) writer.join();
    for (int writer = 0; writer < kWriters; ++writer) ASSERT_EQ(status[writer], 0) << "round " << round;
    const WrittenSet left = ReadSet(folder, "shared");
    bool whole = false;
    for (const WrittenSet& set : alone) whole = whole || left == set;
    if (!whole) ++mixed;
    ASSERT_EQ(test::TempFolder::EntriesOf(folder.File("shared")),
              (std::set<std::string>{"same.bin", "same.c", "same.pdb", "same.png"}));
  }
  EXPECT_EQ(mixed, 0) << "rounds whose files came from more than one command";
}

}  // namespace
}  // namespace trichrome
