// SPDX-License-Identifier: MIT
#include "font/FontRecord.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/CodePage.h"

namespace trichrome {

GlyphEntry& FontRecord::Entry(int code) {
  if (!HasEntry(code)) throw std::out_of_range("no glyph entry for code " + std::to_string(code));
  return entries[static_cast<std::size_t>(code - header.firstChar)];
}

const GlyphEntry& FontRecord::Entry(int code) const {
  if (!HasEntry(code)) throw std::out_of_range("no glyph entry for code " + std::to_string(code));
  return entries[static_cast<std::size_t>(code - header.firstChar)];
}

FontRecordPtr AllocateFontRecord(std::uint8_t firstChar, std::uint8_t lastChar) {
  if (lastChar < firstChar) {
    throw std::invalid_argument("a font record's last code " + std::to_string(lastChar) +
                                " lies before its first code " + std::to_string(firstChar));
  }
  auto record = std::make_unique<FontRecord>();
  record->header.firstChar = firstChar;
  record->header.lastChar = lastChar;
  record->entries.assign(static_cast<std::size_t>(lastChar - firstChar + 1), GlyphEntry{});
  return record;
}

void CopyFaceName(const std::string& utf8, char (&field)[32]) {
  const std::string name = Windows1252().FromUtf8Replacing(utf8, '?');
  std::memset(field, 0, sizeof field);
  std::memcpy(field, name.data(), std::min<std::size_t>(name.size(), 31));
}

std::string RecordFaceName(const char (&field)[32]) {
  return Windows1252().ToUtf8({field, ::strnlen(field, sizeof field)});
}

}  // namespace trichrome
