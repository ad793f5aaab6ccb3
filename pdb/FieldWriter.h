// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "pdb/ByteSink.h"
#include "pdb/FieldTable.h"

namespace trichrome {

// Writes fixed-width fields one after another, numbers big-endian. Each call stores all
// of its bytes or throws the sink's error. Does not own the sink.
class FieldWriter {
 public:
  explicit FieldWriter(ByteSink& out) : out_(out) {}

  // The low `width` bytes of `value`, highest first; a negative member arrives here
  // sign-extended, so its low bytes are its two's complement.
  void Number(std::uint32_t value, std::size_t width) {
    std::uint8_t bytes[4];
    for (std::size_t i = 0; i < width; ++i) {
      bytes[i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
    }
    out_.Write(bytes, width);
  }
  // `size` bytes as they stand, such as a strike row or a four-letter code.
  void Bytes(const void* data, std::size_t size) { out_.Write(data, size); }
  // The bytes of `text` (at most `width`), then zero bytes up to `width`.
  void Padded(std::string_view text, std::size_t width) {
    const std::size_t used = text.size() < width ? text.size() : width;
    out_.Write(text.data(), used);
    static constexpr std::uint8_t kZeros[32] = {};
    for (std::size_t left = width - used; left > 0;) {
      const std::size_t part = left < sizeof kZeros ? left : sizeof kZeros;
      out_.Write(kZeros, part);
      left -= part;
    }
  }
  // Every field of `s` in the order of the table.
  template <class Struct>
  void Fields(std::span<const Field<Struct>> fields, const Struct& s) {
    for (const Field<Struct>& field : fields) {
      switch (field.kind) {
        case FieldKind::kNumber: Number(field.number(s), field.width); break;
        case FieldKind::kText: Padded(FieldText(field, s), field.width); break;
        case FieldKind::kCode: Bytes(field.bytes(s), field.width); break;
      }
    }
  }

 private:
  ByteSink& out_;
};

}  // namespace trichrome
