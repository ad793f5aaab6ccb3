// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

namespace trichrome {

// An open file descriptor, closed on every path out of the scope that holds it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace trichrome
