// SPDX-License-Identifier: MIT
// A font path that turns into a named pipe after it was checked: the file that was checked
// is the one FreeType reads, so the conversion neither waits for a writer nor reads the pipe.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/FontFace.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

TEST(FontFileSwap, APathSwappedForAPipeAfterTheCheckIsNotOpenedAgain) {
  test::TempFolder folder;
  const std::string font = folder.File("font.ttf"), pipe = folder.File("pipe");
  test::WriteFile(font, test::ReadFile(test::kDejaVuSans));
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  // In a child of its own: opening the pipe by name would wait for a writer forever.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(5);
    const FontFacePtr face = OpenFontFace(test::MakeFont(font, 10), [&](const std::string& path) {
      std::rename(pipe.c_str(), path.c_str());
    });
    ::_exit(FontFaceProblem(*face).empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_FALSE(WIFSIGNALED(status)) << "blocked on the pipe until signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the face could not be used";
  struct stat st {};
  ASSERT_EQ(::stat(font.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));  // the swap did happen
}

}  // namespace
}  // namespace trichrome
