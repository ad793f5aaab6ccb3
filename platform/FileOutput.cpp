// SPDX-License-Identifier: MIT
#include "platform/FileOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include "platform/PathNames.h"
#include "platform/TemporaryFiles.h"

namespace trichrome {
namespace {

constexpr std::size_t kBufferSize = 8192;

std::string Describe(int error) { return std::system_category().message(error); }

Failure FileFailure(FailureKind kind, const std::string& action, std::string file, std::string reason,
                    int error) {
  Failure failure(kind, 0, action + " " + file + ": " + reason);
  failure.path = std::move(file);
  failure.systemError = error;
  failure.reason = std::move(reason);
  return failure;
}

std::string FolderOf(const std::string& path) {
  const std::string folder = ParentPath(path);
  return folder.empty() ? "." : folder;
}

// A name that no other save picks: the random part keeps two processes and two threads
// apart, and O_EXCL settles the rare clash. Each thread counts from its own start, drawn once
// from the system's entropy, and mixes the count (splitmix64): one thread never repeats a
// name, and no thread shares state with another. The hex digits are written here, not by
// printf, whose machinery alone is three more pages of code to map in every save.
std::string TemporaryName(const std::string& folder) {
  thread_local std::uint64_t count = [] {
    std::random_device entropy;
    return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
  }();
  count += 0x9E3779B97F4A7C15u;
  std::uint64_t bits = count;
  bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9u;
  bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBu;
  bits ^= bits >> 31;
  std::string name = folder + "/.trichrome-0123456789abcdef.tmp";
  const std::size_t last = name.size() - sizeof ".tmp";  // the last hex digit
  for (std::size_t i = 0; i < 16; ++i, bits >>= 4) name[last - i] = "0123456789abcdef"[bits & 15];
  return name;
}

// Refuses what a plain create would refuse, or what a rename must not replace.
void CheckReplaceable(const std::string& path, const struct stat& target) {
  if (S_ISDIR(target.st_mode)) throw FileError("Cannot create", path, EISDIR);
  // A device or a pipe cannot be replaced by renaming a file over it.
  if (!S_ISREG(target.st_mode)) throw FileError("Cannot create", path, "Not a regular file");
  // Renaming needs only the folder's permission; a read-only file must still refuse.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    throw FileError("Cannot create", path, errno);
  }
}

}  // namespace

Failure FileError(const std::string& action, std::string file, int error) {
  return FileFailure(FailureKind::WriteFailure, action, std::move(file), Describe(error), error);
}

Failure FileError(const std::string& action, std::string file, std::string reason) {
  return FileFailure(FailureKind::WriteFailure, action, std::move(file), std::move(reason), 0);
}

Failure ReadError(std::string file, int error) {
  return FileFailure(FailureKind::ReadFailure, "Cannot read", std::move(file), Describe(error), error);
}

Failure ReadError(std::string file, std::string reason) {
  return FileFailure(FailureKind::ReadFailure, "Cannot read", std::move(file), std::move(reason), 0);
}

long FileDevice::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

void FileDevice::BeforeReadBack(const std::string&) {}

FileDevice& SystemFiles() {
  static FileDevice files;
  return files;
}

FileOutput::FileOutput(std::string path, FileDevice* device)
    : path_(std::move(path)),
      device_(device ? device : &SystemFiles()),
      buffer_(std::make_unique<std::uint8_t[]>(kBufferSize)) {
  struct stat target {};
  const bool replacing = ::stat(path_.c_str(), &target) == 0;
  target_ = path_;
  if (replacing) {
    CheckReplaceable(path_, target);
    // Through a symbolic link the file it points to is replaced and the link stays.
    struct stat link {};
    if (::lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      if (char* resolved = ::realpath(path_.c_str(), nullptr)) {
        target_ = resolved;
        std::free(resolved);
      }
    }
  }
  OpenTemporary(FolderOf(target_), replacing);
  if (replacing) {
    // Owner first: changing it may clear the set-id bits that the mode then restores.
    // Both are best effort; an ordinary user cannot give a file away.
    (void)::fchown(fd_, target.st_uid, target.st_gid);
    (void)::fchmod(fd_, target.st_mode & 07777);
  }
}

void FileOutput::OpenTemporary(const std::string& folder, bool replacing) {
  for (int attempt = 0;; ++attempt) {
    const std::string name = TemporaryName(folder);
    // Mode 0666 lets the umask decide, as for any newly created file.
    fd_ = OpenTemporaryFile(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      tempPath_ = name;
      return;
    }
    if (errno == EEXIST && attempt < 100) continue;
    // An existing file is replaced by a new one made beside it: the reason is that call's,
    // and is said as such ("No such file or directory" of an existing file would mislead).
    if (replacing) {
      throw FileError("Cannot create a new file in " + folder + " to replace", path_, errno);
    }
    throw FileError("Cannot create", path_, errno);
  }
}

FileOutput::~FileOutput() {
  if (!committed_) Discard();
}

void FileOutput::Write(const void* data, std::size_t size) {
  if (fd_ < 0) Fail("Cannot write", EBADF);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    if (buffered_ == kBufferSize) Flush();
    const std::size_t part = std::min(size, kBufferSize - buffered_);
    std::memcpy(buffer_.get() + buffered_, bytes, part);
    buffered_ += part;
    bytesWritten_ += part;
    bytes += part;
    size -= part;
  }
}

void FileOutput::StartSync() {
  if (fd_ < 0) Fail("Cannot write", EBADF);
  Flush();
  // Only a hint: Commit's fdatasync still waits for the data and reports its failures.
  (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void FileOutput::Commit() {
  if (fd_ < 0) Fail("Cannot write", EBADF);
  Flush();
  // The data must be on disk before the rename makes it the target, or a crash could
  // leave an empty file under the target's name.
  if (::fdatasync(fd_) != 0) Fail("Cannot write", errno);
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) Fail("Cannot write", errno);
  if (RenameTemporaryFile(tempPath_, target_) != 0) Fail("Cannot create", errno);
  committed_ = true;
  tempPath_.clear();
  // The folder is not synced: after a crash the name holds either the old file or the new
  // one, each complete, and saving stays quick enough for build scripts that make many.
}

void FileOutput::Flush() {
  WriteAll(buffer_.get(), buffered_);
  buffered_ = 0;
}

void FileOutput::WriteAll(const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const long n = device_->Write(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("Cannot write", n < 0 ? errno : ENOSPC);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void FileOutput::Fail(const char* action, int error) {
  Discard();
  throw FileError(action, path_, error);
}

void FileOutput::Discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!tempPath_.empty()) RemoveTemporaryFile(std::exchange(tempPath_, std::string()));
}

}  // namespace trichrome
