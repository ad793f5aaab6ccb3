#include "platform/TemporaryFiles.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace trichrome {
namespace {

struct Listed {
  std::mutex lock;
  std::set<std::string> paths;
};

// Never destroyed: a signal may arrive while the process's statics are torn down.
Listed& TheList() {
  static Listed* const list = new Listed;
  return *list;
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

// Waits for one of the signals, removes the files and ends the process. The lock is never
// given back: no thread makes or renames a temporary file after this.
[[noreturn]] void WaitAndClean(std::promise<void> started) {
  const sigset_t set = EndingSignals();
  started.set_value();
  int signal = 0;
  while (::sigwait(&set, &signal) != 0) {
  }
  Listed& list = TheList();
  list.lock.lock();
  for (const std::string& path : list.paths) ::unlink(path.c_str());
  ::_exit(128 + signal);
}

}  // namespace

int OpenTemporaryFile(const std::string& path, int flags, int mode) {
  Listed& list = TheList();
  const std::lock_guard<std::mutex> hold(list.lock);
  const int fd = ::open(path.c_str(), flags, mode);
  if (fd >= 0) list.paths.insert(path);
  return fd;
}

int RenameTemporaryFile(const std::string& path, const std::string& target) {
  Listed& list = TheList();
  const std::lock_guard<std::mutex> hold(list.lock);
  const int result = ::rename(path.c_str(), target.c_str());
  if (result == 0) list.paths.erase(path);
  return result;
}

void RemoveTemporaryFile(const std::string& path) {
  Listed& list = TheList();
  const std::lock_guard<std::mutex> hold(list.lock);
  ::unlink(path.c_str());
  list.paths.erase(path);
}

void RemoveTemporaryFilesOnSignals() {
  const sigset_t set = EndingSignals();
  // Threads started later inherit the mask, so only the waiting thread takes the signals.
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // The caller goes on only once the thread runs: a process that ends at once (a font that
  // is not a font) must not end while the thread is still being set up.
  std::promise<void> started;
  std::future<void> running = started.get_future();
  std::thread(WaitAndClean, std::move(started)).detach();
  running.wait();
}

}  // namespace trichrome
