// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Failure.h"

namespace trichrome {

// A file that could not be created, written or put in place: a Failure of kind
// WriteFailure with the path, the system's error number and its words as fields (path,
// systemError, reason), and one message, "ACTION FILE: REASON" ("Cannot create /x/y.pdb: No
// such file or directory"). `file` is the file as the caller named it, not the temporary
// file beside it.
Failure FileError(const std::string& action, std::string file, int error);
// The same with a cause that is not the system's, in words of its own.
Failure FileError(const std::string& action, std::string file, std::string reason);
// A file that could not be read: the same of kind ReadFailure, "Cannot read FILE: REASON".
Failure ReadError(std::string file, int error);
Failure ReadError(std::string file, std::string reason);

// Where a FileOutput's bytes go and what happens to a file written before it is read back:
// the file system, unless a caller gives another (a test's disk that fills up). Every
// FileOutput of one save uses the device that save was given.
class FileDevice {
 public:
  virtual ~FileDevice() = default;
  // Stores up to `size` bytes in the open file `fd`, as write(2) does: the count stored,
  // or -1 with errno set.
  virtual long Write(int fd, const void* data, std::size_t size);
  // Called with a file complete on disk just before it is read back to be checked.
  virtual void BeforeReadBack(const std::string& path);
};

// The file system itself.
FileDevice& SystemFiles();

// Writes a new file in place of another, all or nothing. The bytes go to a temporary file
// in the target's folder; Commit flushes it to disk and renames it over the target. Until
// then the target keeps its old content, and a FileOutput destroyed without Commit removes
// its temporary file. A new file gets mode 0666 less the umask; a replaced one keeps its
// mode. Writes are buffered: one system call per few KiB.
class FileOutput {
 public:
  // Creates the temporary file beside `path`. Throws FileError ("Cannot create ...") when
  // the folder is missing or not writable, or `path` exists and may not be written. The
  // bytes go through `device` (null: the file system), which must outlive the object.
  explicit FileOutput(std::string path, FileDevice* device = nullptr);
  ~FileOutput();
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;

  // Appends `size` bytes; throws FileError ("Cannot write ...") when they cannot all be
  // stored. A failure has already removed the temporary file; later calls fail too.
  void Write(const void* data, std::size_t size);
  // Bytes accepted by Write so far, buffered or on disk.
  std::uint64_t BytesWritten() const { return bytesWritten_; }
  // Stores what is buffered and has the system start writing the file to disk without
  // waiting for it, so that a Commit made a little later finds the data there already.
  // Throws FileError as Write does.
  void StartSync();
  // The temporary file that Commit puts in place: complete on disk once StartSync has
  // returned, so that it can be read back before it replaces anything. Empty once
  // committed or failed.
  const std::string& TemporaryPath() const { return tempPath_; }
  // Stores the rest, syncs, closes and renames the file over the target. Throws FileError;
  // the temporary file is then gone and the target untouched.
  void Commit();

 private:
  // Makes the temporary file in `folder`; `replacing` when the target exists already.
  void OpenTemporary(const std::string& folder, bool replacing);
  void Flush();
  void WriteAll(const std::uint8_t* data, std::size_t size);
  [[noreturn]] void Fail(const char* action, int error);
  void Discard();

  std::string path_;    // as the caller named it, for messages
  std::string target_;  // the file that Commit replaces: path_ with a symbolic link resolved
  std::string tempPath_;
  int fd_ = -1;
  bool committed_ = false;
  std::uint64_t bytesWritten_ = 0;          // accepted by Write
  FileDevice* device_;  // never null
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t buffered_ = 0;
};

}  // namespace trichrome
