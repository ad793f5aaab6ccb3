// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Failure.h"

namespace trichrome {

// A file that could not be created, written, put in place or read: a Failure of kind
// WriteFailure ("Cannot read ...": ReadFailure) with the path and the system's error
// number as its fields, and no message shown. what() reads like
// "Cannot create /x/y.pdb: No such file or directory"; Path() and Reason() give the parts.
class FileError : public std::runtime_error, public Failure {
 public:
  // The system's error number, whose words are the reason.
  FileError(const std::string& action, std::string file, int error);
  // A cause that is not the system's, in words of its own.
  FileError(const std::string& action, std::string file, std::string reason);
  // The file as the caller named it, not the temporary file beside it.
  const std::string& Path() const { return path_; }
  // The system's words for the cause ("No space left on device").
  const std::string& Reason() const { return reason_; }

 private:
  FileError(const std::string& action, std::string file, std::string reason, int error);

  std::string path_;
  std::string reason_;
};

// Writes a new file in place of another, all or nothing. The bytes go to a temporary file
// in the target's folder; Commit flushes it to disk and renames it over the target. Until
// then the target keeps its old content, and a FileOutput destroyed without Commit removes
// its temporary file. A new file gets mode 0666 less the umask; a replaced one keeps its
// mode. Writes are buffered: one system call per few KiB.
class FileOutput {
 public:
  // Creates the temporary file beside `path`. Throws FileError ("Cannot create ...") when
  // the folder is missing or not writable, or `path` exists and may not be written.
  // `failAfter`, a test's full disk: the file stores at most so many bytes, then fails
  // with ENOSPC. Given by the caller, so that no test changes what another thread writes.
  explicit FileOutput(std::string path, std::optional<std::uint64_t> failAfter = std::nullopt);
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
  std::uint64_t bytesStored_ = 0;           // handed to the file system
  std::optional<std::uint64_t> failAfter_;  // a test's full disk
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t buffered_ = 0;
};

}  // namespace trichrome
