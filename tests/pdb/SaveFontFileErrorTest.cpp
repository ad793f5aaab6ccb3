// SPDX-License-Identifier: MIT
// Files that cannot be made or filled: FileError with the system's reason as its one
// message, no stray file, and the old file as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "SmallFont.h"
#include "pdb/SaveFont.h"
#include "platform/FileOutput.h"
#include "support/FailDevice.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

struct FileErrorCase {
  const char* label;
  // Prepares the folder and returns the path to save to.
  std::function<std::string(const test::TempFolder&)> target;
  std::optional<std::uint64_t> failAfter;  // a disk that fills after so many bytes
  int strikeWidth;                         // 16 rows; the file is 152 + 16 x rowBytes bytes
  std::string reason;
  // Test output names the case rather than dumping its bytes.
  friend void PrintTo(const FileErrorCase& c, std::ostream* os) { *os << c.label; }
};

class SaveFontFileError : public testing::TestWithParam<FileErrorCase> {};

TEST_P(SaveFontFileError, RaisesFileErrorAndLeavesNothingBehind) {
  const FileErrorCase& c = GetParam();
  test::TempFolder folder;
  test::WriteFile(folder.File("keep.pdb"), "the user's old database");
  const std::string path = c.target(folder);
  const auto before = folder.Entries();
  const std::string oldContent = test::ReadFile(path);
  const auto record = test::MakeRecord('q', 'q', 16, static_cast<std::uint16_t>(c.strikeWidth));
  const Bitmap strike = test::MakeStrike(c.strikeWidth, 16);
  test::FailDevice disk;
  disk.failAfter = c.failAfter;

  try {
    StageFont(*record, path, "Name", strike, &disk).Commit();
    FAIL() << "SaveFont reported success";
  } catch (const Failure& failure) {
    // Fields of the one failure type, for a caller that words it.
    EXPECT_EQ(failure.kind, FailureKind::WriteFailure);
    EXPECT_EQ(failure.path, path);
    EXPECT_EQ(failure.reason, c.reason);
    ASSERT_EQ(failure.messages.size(), 1u);
    EXPECT_NE(failure.messages.front().find(path + ": " + c.reason), std::string::npos) << failure.what();
  }

  EXPECT_EQ(folder.Entries(), before);
  EXPECT_EQ(test::ReadFile(path), oldContent);
}

std::string Keep(const test::TempFolder& folder) { return folder.File("keep.pdb"); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFontFileError,
    testing::Values(
        FileErrorCase{"FolderMissing", [](auto& f) { return f.File("no/such/folder/x.pdb"); },
                      std::nullopt, 8, "No such file or directory"},
        // A folder that even root cannot write into: its "parent" is a regular file.
        FileErrorCase{"ParentIsAFile", [](auto& f) { return f.File("keep.pdb/x.pdb"); },
                      std::nullopt, 8, "Not a directory"},
        FileErrorCase{"FolderOfTheKernel", [](auto&) { return std::string("/proc/trichrome.pdb"); },
                      std::nullopt, 8, "No such file or directory"},
        FileErrorCase{"TargetIsAFolder",
                      [](auto& f) {
                        ::mkdir(f.File("folder.pdb").c_str(), 0777);
                        return f.File("folder.pdb");
                      },
                      std::nullopt, 8, "Is a directory"},
        // Full disks: before the first byte, inside the header, at the record, one byte
        // short of the end; and, for a file of 65,560 bytes, on both sides of the first
        // and in the middle of a later buffer.
        FileErrorCase{"DiskFullAtStart", Keep, 0, 8, "No space left on device"},
        FileErrorCase{"DiskFullInHeader", Keep, 40, 8, "No space left on device"},
        FileErrorCase{"DiskFullAtRecord", Keep, 86, 8, "No space left on device"},
        FileErrorCase{"DiskFullOneByteShort", Keep, 152 + 16 - 1, 8, "No space left on device"},
        FileErrorCase{"DiskFullAtBuffer", Keep, 8192, 32704, "No space left on device"},
        FileErrorCase{"DiskFullAfterBuffer", Keep, 8193, 32704, "No space left on device"},
        FileErrorCase{"DiskFullLater", Keep, 50000, 32704, "No space left on device"}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(SaveFontFileError, ADiskWithExactlyEnoughRoomTakesTheFile) {
  test::TempFolder folder;
  test::FailDevice disk(152 + 16);
  StageFont(*test::MakeRecord('q', 'q', 16, 8), folder.File("fits.pdb"), "Name", test::MakeStrike(8, 16), &disk)
      .Commit();

  EXPECT_EQ(test::ReadFile(folder.File("fits.pdb")).size(), 152u + 16u);
}

TEST(SaveFontFileError, AReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  test::TempFolder folder;
  const std::string path = folder.File("readonly.pdb");
  test::WriteFile(path, "old");
  ::chmod(path.c_str(), 0444);

  EXPECT_THROW(SaveFont(*test::MakeRecord('q', 'q', 1, 8), path, "Name", test::MakeStrike(8, 1)),
               Failure);
  EXPECT_EQ(test::ReadFile(path), "old");
}

}  // namespace
}  // namespace trichrome
