// SPDX-License-Identifier: MIT
// Saving over a file: the new database whole, nothing of the old, the file's mode kept.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "SmallFont.h"
#include "pdb/SaveFont.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace trichrome {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Sets the umask while it lives.
struct ScopedUmask {
  explicit ScopedUmask(mode_t mask) : old(::umask(mask)) {}
  ~ScopedUmask() { ::umask(old); }
  mode_t old;
};

class SaveFontReplace : public testing::Test {
 protected:
  void Save(const std::string& path) { SaveFont(*record_, path, "Replace", strike_); }

  test::ScopedEnv epoch_{"SOURCE_DATE_EPOCH", "1000"};
  FontRecordPtr record_ = test::MakeRecord(32, 40, 5, 60);
  Bitmap strike_ = test::MakeStrike(60, 5);
  test::TempFolder folder_;
};

TEST_F(SaveFontReplace, ALongerFileIsLeftExactlyTheNewLength) {
  const std::string path = folder_.File("old.pdb");
  Save(folder_.File("fresh.pdb"));
  test::WriteFile(path, std::string(100000, 'x'));

  Save(path);

  EXPECT_EQ(test::ReadFile(path).size(), 86u + 114u + 5u * 8u);
  EXPECT_EQ(test::ReadFile(path), test::ReadFile(folder_.File("fresh.pdb")));
}

TEST_F(SaveFontReplace, ANewFileTakesTheUmask) {
  ScopedUmask mask(027);
  Save(folder_.File("new.pdb"));
  EXPECT_EQ(ModeOf(folder_.File("new.pdb")), 0640u);
}

TEST_F(SaveFontReplace, AReplacedFileKeepsItsMode) {
  ScopedUmask mask(022);
  const std::string path = folder_.File("shared.pdb");
  test::WriteFile(path, "old");
  ::chmod(path.c_str(), 0664);

  Save(path);

  EXPECT_EQ(ModeOf(path), 0664u);
  EXPECT_EQ(folder_.Entries(), std::set<std::string>{"shared.pdb"});
}

// A staged save changes nothing under the target's name until it is committed, and one
// dropped uncommitted leaves no file behind; committed, it is what SaveFont writes.
TEST_F(SaveFontReplace, AStagedSaveReplacesTheFileOnlyWhenCommitted) {
  const std::string path = folder_.File("staged.pdb");
  test::WriteFile(path, "old");
  Save(folder_.File("saved.pdb"));
  {
    StagedSave dropped = StageFont(*record_, path, "Replace", strike_);
    EXPECT_EQ(test::ReadFile(path), "old");
  }
  EXPECT_EQ(folder_.Entries(), (std::set<std::string>{"saved.pdb", "staged.pdb"}));
  EXPECT_EQ(test::ReadFile(path), "old");

  StagedSave staged = StageFont(*record_, path, "Replace", strike_);
  EXPECT_EQ(test::ReadFile(path), "old");
  staged.Commit();

  EXPECT_EQ(test::ReadFile(path), test::ReadFile(folder_.File("saved.pdb")));
  EXPECT_EQ(folder_.Entries(), (std::set<std::string>{"saved.pdb", "staged.pdb"}));
}

TEST_F(SaveFontReplace, ASymbolicLinkStaysAndItsFileIsReplaced) {
  const std::string real = folder_.File("real.pdb");
  const std::string link = folder_.File("link.pdb");
  test::WriteFile(real, "old");
  std::filesystem::create_symlink("real.pdb", link);

  Save(link);

  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(test::ReadFile(real).size(), 86u + 114u + 5u * 8u);
}

}  // namespace
}  // namespace trichrome
