// SPDX-License-Identifier: MIT
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace trichrome {
namespace {

// How long a command waits for another to put its files in place: a commit takes
// milliseconds, so a holder past this has stopped (a suspended process) and is not waited for.
constexpr int kLockWaitMs = 5000;

void SleepMs(int ms) {
  timespec pause{ms / 1000, (ms % 1000) * 1000000L};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Polled rather than blocking, so that a holder that never lets go cannot hang the save.
  for (int waited = 0, pause = 1;; waited += pause, pause = pause < 16 ? pause * 2 : pause) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kLockWaitMs) break;
    SleepMs(pause);
  }
  ::close(fd);
}

FolderLock::~FolderLock() {
  // Closing the descriptor lets go of the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace trichrome
