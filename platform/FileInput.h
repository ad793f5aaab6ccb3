// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileOutput.h"

namespace trichrome {

// What ReadRegularFile found: the whole file, or only its size when that passes the limit.
struct FileContents {
  std::vector<std::uint8_t> bytes;  // the file's bytes; empty when tooLarge
  std::uint64_t size = 0;           // bytes in the file
  bool tooLarge = false;            // size passes the caller's limit: nothing was read
};

// Reads a whole regular file of at most `maxBytes` bytes. Opens without blocking and
// looks at what it opened before reading, so a FIFO, a device such as /dev/zero or a
// folder is refused at once and never read. Throws ReadError ("Cannot read PATH: Not a
// regular file", "Cannot read PATH: No such file or directory") when it cannot.
FileContents ReadRegularFile(const std::string& path, std::size_t maxBytes);

}  // namespace trichrome
