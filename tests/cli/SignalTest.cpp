// SPDX-License-Identifier: MIT
// A batch ended by SIGINT, SIGTERM or SIGHUP while it holds temporary files: every one is
// removed, the process exits with 128 + the signal, and the databases it finished stay
// complete.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Process.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {


std::vector<std::string> Temporaries(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : test::TempFolder::EntriesOf(folder)) {
    if (name.ends_with(".tmp")) names.push_back(name);
  }
  return names;
}

// Started as a shell starts a command: the signals at their defaults, none blocked; or
// with `ignored` ignored, as nohup starts one.
pid_t StartBatch(const std::string& folder, int ignored = 0) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, s == ignored ? SIG_IGN : SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execl(kConvert.c_str(), kConvert.c_str(), "-f", test::kDejaVuSans, "-s", "6-16", "-o", "out/",
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// Stops the batch at a moment when it holds a temporary file, sends the signal and lets it
// go on; the wait status, or -1 when the batch ended before such a moment came.
int SignalWhileATemporaryFileExists(const std::string& folder, int signal, int ignored = 0) {
  const pid_t pid = StartBatch(folder, ignored);
  const std::string out = folder + "/out";
  for (;;) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return -1;
    if (Temporaries(out).empty()) {
      ::usleep(100);  // a temporary file lives for milliseconds, while the file is synced
      continue;
    }
    ::kill(pid, SIGSTOP);
    ::waitpid(pid, &status, WUNTRACED);
    if (WIFSTOPPED(status) && !Temporaries(out).empty()) {
      ::kill(pid, signal);
      ::kill(pid, SIGCONT);
      ::waitpid(pid, &status, 0);
      return status;
    }
    if (!WIFSTOPPED(status)) return -1;  // it ended meanwhile
    ::kill(pid, SIGCONT);
  }
}

class SignalTest : public testing::TestWithParam<int> {};

TEST_P(SignalTest, ABatchEndedMidWayLeavesNoTemporaryFile) {
  const int signal = GetParam();
  // A fast batch may finish before a temporary file is seen: a few tries.
  for (int attempt = 0; attempt < 10; ++attempt) {
    test::TempFolder folder;
    const int status = SignalWhileATemporaryFileExists(folder.Path(), signal);
    if (status == -1) continue;
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    const std::string out = folder.File("out");
    EXPECT_EQ(Temporaries(out), std::vector<std::string>{});
    for (const std::string& name : test::TempFolder::EntriesOf(out)) {
      EXPECT_EQ(test::RunProcess(kReader, {out + "/" + name}).status, 0) << name;
    }
    return;
  }
  FAIL() << "the batch always finished before a temporary file could be seen";
}

// A signal the batch was started with ignored stays ignored: it runs to its end.
TEST(SignalIgnored, AHangUpUnderNohupLetsTheBatchFinish) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    test::TempFolder folder;
    const int status = SignalWhileATemporaryFileExists(folder.Path(), SIGHUP, SIGHUP);
    if (status == -1) continue;
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = folder.File("out");
    EXPECT_EQ(Temporaries(out), std::vector<std::string>{});
    EXPECT_EQ(test::TempFolder::EntriesOf(out).size(), 11u);  // sizes 6 to 16
    return;
  }
  FAIL() << "the batch always finished before a temporary file could be seen";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& row) { return std::string(sigabbrev_np(row.param)); });

}  // namespace
}  // namespace trichrome
