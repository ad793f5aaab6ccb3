// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace trichrome {

// Where the bytes of a database go, in order. Write stores all of its bytes or throws.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Appends `size` bytes from `data`; the sink copies them.
  virtual void Write(const void* data, std::size_t size) = 0;
};

// Collects the bytes in memory, for a database that never touches the disk.
class MemorySink final : public ByteSink {
 public:
  // Appends a copy of the bytes; grows as needed.
  void Write(const void* data, std::size_t size) override {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), bytes, bytes + size);
  }
  // Everything written so far; the sink keeps ownership.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  // Hands the bytes over and leaves the sink empty.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace trichrome
