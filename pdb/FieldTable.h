// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace trichrome {

// How a field's bytes stand in the file.
enum class FieldKind : std::uint8_t {
  kNumber,  // unsigned, big-endian, 1 to 4 bytes; a signed member in two's complement
  kText,    // zero-padded text that keeps at least one zero byte (a name)
  kCode,    // bytes as they stand, such as a four-letter type code
};

// One fixed-width field of a structure as the file holds it: the one description of the
// layout that the writer, the reader and the comparison all go by.
template <class Struct>
struct Field {
  const char* name;    // the structure's own member name, as messages and JSON use it
  std::size_t offset;  // bytes from the start of the structure in the file
  std::size_t width;   // bytes in the file
  FieldKind kind;
  std::uint32_t (*number)(const Struct&);          // kNumber: the member's value
  void (*setNumber)(Struct&, std::uint32_t);       // kNumber: stores a value read back
  const char* (*bytes)(const Struct&);             // kText, kCode: the member's `width` bytes
  char* (*mutableBytes)(Struct&);                  // kText, kCode: where read bytes go
};

// A number field for the member `Member`, whose type fixes the width.
template <auto Member, class Struct>
constexpr Field<Struct> NumberField(const char* name, std::size_t offset) {
  using T = std::remove_cvref_t<decltype(std::declval<Struct&>().*Member)>;
  static_assert(std::is_integral_v<T> && sizeof(T) <= 4);
  return {name,
          offset,
          sizeof(T),
          FieldKind::kNumber,
          [](const Struct& s) { return static_cast<std::uint32_t>(s.*Member); },
          [](Struct& s, std::uint32_t v) { s.*Member = static_cast<T>(v); },
          nullptr,
          nullptr};
}

// A number field narrower than its member, such as a 3-byte ID held in 32 bits.
template <auto Member, class Struct>
constexpr Field<Struct> NarrowNumberField(const char* name, std::size_t offset,
                                          std::size_t width) {
  Field<Struct> field = NumberField<Member, Struct>(name, offset);
  field.width = width;
  return field;
}

// A text or code field for the char array member `Member`.
template <auto Member, class Struct>
constexpr Field<Struct> BytesField(const char* name, std::size_t offset, FieldKind kind) {
  using T = std::remove_cvref_t<decltype(std::declval<Struct&>().*Member)>;
  return {name,
          offset,
          sizeof(T),
          kind,
          nullptr,
          nullptr,
          [](const Struct& s) -> const char* { return s.*Member; },
          [](Struct& s) -> char* { return s.*Member; }};
}

// True when the fields follow one another without gap or overlap and fill `size` bytes.
template <class Struct>
constexpr bool FieldsFill(std::span<const Field<Struct>> fields, std::size_t size) {
  std::size_t next = 0;
  for (const Field<Struct>& field : fields) {
    if (field.offset != next) return false;
    next += field.width;
  }
  return next == size;
}

// The text of a kText field up to its zero byte; at most width - 1 bytes, so that the
// field as written keeps a zero byte.
template <class Struct>
std::string_view FieldText(const Field<Struct>& field, const Struct& s) {
  const char* bytes = field.bytes(s);
  return {bytes, ::strnlen(bytes, field.width - 1)};
}

// Decodes the fields from `bytes`, which the caller has checked to hold the whole
// structure; reads nothing else.
template <class Struct>
void ReadFields(std::span<const Field<Struct>> fields, const std::uint8_t* bytes, Struct& s) {
  for (const Field<Struct>& field : fields) {
    const std::uint8_t* at = bytes + field.offset;
    if (field.kind == FieldKind::kNumber) {
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < field.width; ++i) value = value << 8 | at[i];
      field.setNumber(s, value);
    } else {
      std::memcpy(field.mutableBytes(s), at, field.width);
    }
  }
}

}  // namespace trichrome
