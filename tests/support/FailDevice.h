// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/FileOutput.h"

namespace trichrome::test {

// A disk for the tests to save on: it stores at most `failAfter` bytes, counted over every
// file written through it, then fails as a full disk does (ENOSPC); and it runs
// `beforeReadBack`, when set, on a saved file just before the file is read back to be
// checked, so that a test can change it in between. Either may be set or changed at any time.
class FailDevice : public FileDevice {
 public:
  FailDevice() = default;
  explicit FailDevice(std::uint64_t bytes) : failAfter(bytes) {}

  std::optional<std::uint64_t> failAfter;
  std::function<void(const std::string& path)> beforeReadBack;

  long Write(int fd, const void* data, std::size_t size) override {
    std::size_t allowed = size;
    if (failAfter) {
      if (stored_ >= *failAfter) {
        errno = ENOSPC;
        return -1;
      }
      allowed = static_cast<std::size_t>(std::min<std::uint64_t>(size, *failAfter - stored_));
    }
    const long n = static_cast<long>(::write(fd, data, allowed));
    if (n > 0) stored_ += static_cast<std::uint64_t>(n);
    return n;
  }

  void BeforeReadBack(const std::string& path) override {
    if (beforeReadBack) beforeReadBack(path);
  }

 private:
  std::uint64_t stored_ = 0;
};

}  // namespace trichrome::test
