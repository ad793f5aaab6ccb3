#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pdb/ByteOrder.h"
#include "platform/FileOutput.h"

namespace trichrome {

// Writes fixed-width fields one after another, numbers big-endian. Each call stores all
// of its bytes or throws the output's FileError. Does not own the output.
class FieldWriter {
 public:
  explicit FieldWriter(FileOutput& out) : out_(out) {}

  // One unsigned byte.
  void Byte(std::uint8_t value) { out_.Write(&value, 1); }
  // A signed byte in two's complement.
  void SignedByte(std::int8_t value) { Byte(static_cast<std::uint8_t>(value)); }
  // Two bytes, high byte first; through SwapWord on this little-endian host.
  void Word(std::uint16_t value) {
    const std::uint16_t bigEndian = BigEndianWord(value);
    out_.Write(&bigEndian, sizeof bigEndian);
  }
  // Four bytes, highest byte first; through SwapLong on this little-endian host.
  void Long(std::uint32_t value) {
    const std::uint32_t bigEndian = BigEndianLong(value);
    out_.Write(&bigEndian, sizeof bigEndian);
  }
  // `size` bytes as they stand, such as a strike row or a four-letter code.
  void Bytes(const void* data, std::size_t size) { out_.Write(data, size); }
  // The bytes of `text` (at most `width`), then zero bytes up to `width`.
  void Padded(std::string_view text, std::size_t width) {
    const std::size_t used = text.size() < width ? text.size() : width;
    out_.Write(text.data(), used);
    for (std::size_t i = used; i < width; ++i) Byte(0);
  }

 private:
  FileOutput& out_;
};

}  // namespace trichrome
