// SPDX-License-Identifier: MIT
#include "pdb/CompareFont.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>

#include "pdb/DatabaseFormat.h"
#include "pdb/DatabaseLayout.h"

namespace trichrome {
namespace {

std::string Differs(const std::string& what, const std::string& read, const std::string& expected) {
  return what + ": read " + read + ", expected " + expected;
}

// The text in double quotes; appended piece by piece, as GCC 12 warns about a chain of +.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted += '"';
  return quoted;
}

// The first field of the table in which the two structures differ. Words are made only
// for a difference: a verified file has none.
template <class Struct>
std::optional<std::string> FirstField(std::span<const Field<Struct>> fields, const Struct& expected,
                                      const Struct& actual) {
  for (const Field<Struct>& field : fields) {
    if (field.kind == FieldKind::kNumber) {
      // Compared as the file holds them: a signed bearing by its byte.
      const std::uint32_t mask = field.width >= 4 ? 0xFFFFFFFFu : (1u << (8 * field.width)) - 1;
      const std::uint32_t a = field.number(actual) & mask, e = field.number(expected) & mask;
      if (a != e) return Differs(field.name, std::to_string(a), std::to_string(e));
    } else {
      const std::string_view a = field.kind == FieldKind::kText
                                     ? FieldText(field, actual)
                                     : std::string_view(field.bytes(actual), field.width);
      const std::string_view e = field.kind == FieldKind::kText
                                     ? FieldText(field, expected)
                                     : std::string_view(field.bytes(expected), field.width);
      if (a != e) return Differs(field.name, Quoted(a), Quoted(e));
    }
  }
  return std::nullopt;
}

std::string CodeName(int code) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", code);
  return text;
}

std::optional<std::string> FirstStrikeBit(const Bitmap& expected, const Bitmap& actual) {
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    return Differs("strike size",
                   std::to_string(actual.Width()) + " x " + std::to_string(actual.Height()),
                   std::to_string(expected.Width()) + " x " + std::to_string(expected.Height()));
  }
  // Whole bytes by memcmp; a row is looked at bit by bit only when it differs.
  const auto wholeBytes = static_cast<std::size_t>(expected.Width() / 8);
  const int lastBits = expected.Width() % 8;
  const auto lastMask = static_cast<std::uint8_t>(0xFF00 >> lastBits);
  for (int row = 0; row < expected.Height(); ++row) {
    const std::uint8_t* a = actual.ScanLine(row);
    const std::uint8_t* e = expected.ScanLine(row);
    // A strike no byte wide has no rows to point at: memcmp must not see them.
    if ((wholeBytes == 0 || std::memcmp(a, e, wholeBytes) == 0) &&
        (lastBits == 0 || ((a[wholeBytes] ^ e[wholeBytes]) & lastMask) == 0)) {
      continue;
    }
    for (int column = 0; column < expected.Width(); ++column) {
      const int byte = column / 8, bit = 7 - column % 8;
      const int abit = a[byte] >> bit & 1, ebit = e[byte] >> bit & 1;
      if (abit != ebit) {
        return Differs("strike row " + std::to_string(row) + ", column " + std::to_string(column),
                       std::to_string(abit), std::to_string(ebit));
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FirstDifference(const FontRecord& expected, const Bitmap& expectedStrike,
                                           const FontRecord& actual, const Bitmap& actualStrike) {
  // What SaveFont writes for the two numbers that a converted record leaves 0.
  FontHeader written = expected.header;
  written.recordSize = static_cast<std::uint16_t>(RecordSize(expected, expectedStrike));
  written.rowBytes = static_cast<std::uint16_t>(RowBytes(expectedStrike.Width()));
  if (auto difference = FirstField<FontHeader>(kFontHeaderFields, written, actual.header)) {
    return difference;
  }
  if (actual.entries.size() != expected.entries.size()) {
    return Differs("glyph count", std::to_string(actual.entries.size()),
                   std::to_string(expected.entries.size()));
  }
  for (std::size_t i = 0; i < expected.entries.size(); ++i) {
    if (auto difference = FirstField<GlyphEntry>(kGlyphEntryFields, expected.entries[i],
                                                 actual.entries[i])) {
      return "glyph " + CodeName(expected.header.firstChar + static_cast<int>(i)) + " " +
             *difference;
    }
  }
  return FirstStrikeBit(expectedStrike, actualStrike);
}

}  // namespace trichrome
