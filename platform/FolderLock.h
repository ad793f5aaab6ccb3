// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace trichrome {

// An advisory lock on a folder, held while one command puts its set of files in place
// (a database and the files made with it), so that two commands that write the same set
// at once put theirs in place one after the other and the set that stays is one command's.
// The lock is flock(2) on the folder itself: the folder is not replaced as its files are,
// every command that writes into it finds the same one, a folder that may only be read can
// still be locked, and no lock file is made that could be left behind. Best effort: where a
// lock cannot be had (a file system without flock on folders, such as NFS, or a holder that
// keeps it for seconds) the files are put in place without it, as they would be without
// this lock, rather than failing the save or waiting without end.
class FolderLock {
 public:
  // Takes the lock on `folder` ("" is the current folder), waiting for another holder for at
  // most a few seconds.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Whether the lock is held.
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace trichrome
