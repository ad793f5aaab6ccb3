// SPDX-License-Identifier: MIT
// The sink alone: nothing in place until Commit, and a disk that fills at a chosen byte.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/FileOutput.h"
#include "support/FailDevice.h"
#include "support/TempFolder.h"

namespace trichrome {
namespace {

// Writes `total` bytes in pieces of `piece`, then commits, on a disk that fills after
// `failAfter` bytes when given.
void WriteAndCommit(const std::string& path, std::size_t total, std::size_t piece,
                    std::optional<std::uint64_t> failAfter = std::nullopt) {
  test::FailDevice disk;
  disk.failAfter = failAfter;
  FileOutput out(path, &disk);
  const std::string chunk(piece, 'n');
  for (std::size_t done = 0; done < total; done += piece) out.Write(chunk.data(), piece);
  EXPECT_EQ(out.BytesWritten(), total);
  out.Commit();
}

TEST(FileOutput, NothingReplacesTheTargetBeforeCommit) {
  test::TempFolder folder;
  const std::string path = folder.File("target");
  test::WriteFile(path, "old");
  {
    FileOutput out(path);
    out.Write("new content", 11);
    EXPECT_EQ(test::ReadFile(path), "old");
    EXPECT_EQ(folder.Entries().size(), 2u) << "the temporary file sits beside the target";
  }
  EXPECT_EQ(test::ReadFile(path), "old");
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"target"});
}

struct LimitCase {
  std::uint64_t limit;
  bool fits;
};

class FileOutputLimit : public testing::TestWithParam<LimitCase> {};

// 30,000 bytes, written 1,000 at a time through the 8 KiB buffer.
TEST_P(FileOutputLimit, AFullDiskFailsTheWholeFile) {
  test::TempFolder folder;
  const std::string path = folder.File("target");
  const std::uint64_t limit = GetParam().limit;

  if (GetParam().fits) {
    WriteAndCommit(path, 30000, 1000, limit);
    EXPECT_EQ(test::ReadFile(path).size(), 30000u);
  } else {
    EXPECT_THROW(WriteAndCommit(path, 30000, 1000, limit), Failure);
    EXPECT_TRUE(folder.Entries().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, FileOutputLimit,
                         testing::Values(LimitCase{0, false}, LimitCase{8191, false},
                                         LimitCase{8192, false}, LimitCase{29999, false},
                                         LimitCase{30000, true}, LimitCase{30001, true}));

TEST(FileOutput, WritesAfterAFailureFailToo) {
  test::TempFolder folder;
  test::FailDevice full(0);
  FileOutput out(folder.File("target"), &full);
  const std::string big(20000, 'x');
  EXPECT_THROW(out.Write(big.data(), big.size()), Failure);
  EXPECT_THROW(out.Write("x", 1), Failure);
  EXPECT_THROW(out.Commit(), Failure);
  EXPECT_TRUE(folder.Entries().empty());
}

}  // namespace
}  // namespace trichrome
