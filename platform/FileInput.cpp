// SPDX-License-Identifier: MIT
#include "platform/FileInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/Descriptor.h"

namespace trichrome {

FileContents ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) throw ReadError(path, errno);
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) throw ReadError(path, errno);
  if (S_ISDIR(status.st_mode)) throw ReadError(path, EISDIR);
  if (!S_ISREG(status.st_mode)) throw ReadError(path, "Not a regular file");

  FileContents contents;
  contents.size = static_cast<std::uint64_t>(status.st_size);
  if (contents.size > maxBytes) {
    contents.tooLarge = true;
    return contents;
  }
  // One byte more than fstat said: a file that grows meanwhile shows itself, and may then
  // go on up to one byte past the limit, which refuses it.
  contents.bytes.resize(static_cast<std::size_t>(contents.size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == contents.bytes.size()) {
      if (got > maxBytes) break;
      contents.bytes.resize(maxBytes + 1);
    }
    const ssize_t n = ::read(fd.Get(), contents.bytes.data() + got, contents.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw ReadError(path, errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  contents.size = got;
  contents.tooLarge = got > maxBytes;
  contents.bytes.resize(contents.tooLarge ? 0 : got);
  return contents;
}

}  // namespace trichrome
