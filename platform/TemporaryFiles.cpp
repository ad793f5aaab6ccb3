// SPDX-License-Identifier: MIT
#include "platform/TemporaryFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <new>

namespace trichrome {
namespace {

// One temporary file as a signal handler can read it at any moment: its name is written
// before the entry is published at the head of the list, and neither entry nor name is
// ever freed or changed afterwards, only marked gone. A process makes a handful of
// temporary files per font, so the entries that stay behind are few.
struct Entry {
  const char* path;
  std::atomic<bool> listed{true};
  Entry* next;
};

std::atomic<Entry*> head{nullptr};
static_assert(std::atomic<Entry*>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<int>::is_always_lock_free,
              "the signal handler reads the list through lock-free atomics only");
// Set by the handler before it looks at the list: no file is made after it.
std::atomic<bool> ending{false};
// Threads between deciding to make a file and listing it: the handler waits for them.
std::atomic<int> opening{0};
// Makes the opening, renaming and removing of a file and the change of its entry one step
// for the threads that do them; the handler never takes it.
std::mutex lock;

Entry* Find(const std::string& path) {
  for (Entry* e = head.load(); e; e = e->next) {
    if (e->listed.load() && path == e->path) return e;
  }
  return nullptr;
}

// Removes every listed file and ends the process. Only async-signal-safe calls: a signal
// may interrupt any thread anywhere, a listing or an allocation included.
void RemoveAndEnd(int signal) {
  ending.store(true);
  // A thread making a file lists it first (none of them can be this one: they hold the
  // signals off meanwhile); one that comes later sees `ending` and makes none.
  while (opening.load() != 0) {
  }
  for (Entry* e = head.load(); e; e = e->next) {
    if (e->listed.load()) ::unlink(e->path);
  }
  ::_exit(128 + signal);
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, s);
  return set;
}

int OpenAndList(const std::string& path, int flags, int mode) {
  const std::lock_guard<std::mutex> hold(lock);
  opening.fetch_add(1);
  if (ending.load()) {
    opening.fetch_sub(1);
    for (;;) ::pause();  // the handler is ending the process
  }
  const int fd = ::open(path.c_str(), flags, mode);
  if (fd >= 0) {
    char* name = ::strdup(path.c_str());
    Entry* entry = name ? new (std::nothrow) Entry{name, {true}, head.load()} : nullptr;
    if (!entry) {
      ::close(fd);
      ::unlink(path.c_str());
      ::free(name);
      opening.fetch_sub(1);
      errno = ENOMEM;
      return -1;
    }
    head.store(entry);
  }
  opening.fetch_sub(1);
  return fd;
}

}  // namespace

int OpenTemporaryFile(const std::string& path, int flags, int mode) {
  // The signals wait while this thread makes and lists the file: a handler run on it in
  // between would miss the file, or wait for itself.
  const sigset_t set = EndingSignals();
  sigset_t previous;
  ::pthread_sigmask(SIG_BLOCK, &set, &previous);
  const int fd = OpenAndList(path, flags, mode);
  const int error = errno;
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return fd;
}

int RenameTemporaryFile(const std::string& path, const std::string& target) {
  const std::lock_guard<std::mutex> hold(lock);
  const int result = ::rename(path.c_str(), target.c_str());
  if (result == 0) {
    if (Entry* e = Find(path)) e->listed.store(false);
  }
  return result;
}

void RemoveTemporaryFile(const std::string& path) {
  const std::lock_guard<std::mutex> hold(lock);
  ::unlink(path.c_str());
  if (Entry* e = Find(path)) e->listed.store(false);
}

void RemoveTemporaryFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  action.sa_flags = SA_RESTART;
  action.sa_mask = EndingSignals();
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal the process was started with ignored (nohup, a background job) stays so.
    struct sigaction previous {};
    if (::sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(s, &action, nullptr);
  }
}

}  // namespace trichrome
