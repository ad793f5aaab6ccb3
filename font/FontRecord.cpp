#include "font/FontRecord.h"

#include <stdexcept>
#include <string>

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

}  // namespace trichrome
