// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace trichrome::test {

// The bytes of a saved file, for tests that check hand-written offsets: numbers are
// read big-endian at the offset given, with no knowledge of what lies there. Decoding a
// database is LoadFont's. Offsets count from the start of the file; Record* offsets from
// the start of the record (file byte 86).
class FileBytes {
 public:
  static constexpr std::size_t kRecordStart = 86;

  explicit FileBytes(std::string bytes) : bytes_(std::move(bytes)) {}

  std::size_t Size() const { return bytes_.size(); }
  std::uint8_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(bytes_.at(at)); }
  std::uint16_t Word(std::size_t at) const {
    return static_cast<std::uint16_t>(Byte(at) << 8 | Byte(at + 1));
  }
  std::uint32_t Long(std::size_t at) const { return std::uint32_t{Word(at)} << 16 | Word(at + 2); }
  std::string_view Bytes(std::size_t at, std::size_t count) const {
    return std::string_view(bytes_).substr(at, count);
  }

  std::uint8_t RecordByte(std::size_t at) const { return Byte(kRecordStart + at); }
  std::uint16_t RecordWord(std::size_t at) const { return Word(kRecordStart + at); }
  std::string_view RecordBytes(std::size_t at, std::size_t count) const {
    return Bytes(kRecordStart + at, count);
  }

 private:
  std::string bytes_;
};

}  // namespace trichrome::test
