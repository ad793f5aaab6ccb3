#include "font/FontRecord.h"

#include <cassert>
#include <cstring>
#include <new>
#include <utility>

namespace trichrome {

GlyphEntry& FontRecord::Entry(int code) {
  return const_cast<GlyphEntry&>(std::as_const(*this).Entry(code));
}

const GlyphEntry& FontRecord::Entry(int code) const {
  assert(HasEntry(code));
  const auto* table = reinterpret_cast<const std::byte*>(this) + kGlyphTableOffset;
  return std::launder(reinterpret_cast<const GlyphEntry*>(table))[code - header.firstChar];
}

void FontRecordDeleter::operator()(FontRecord* record) const {
  if (record) ::operator delete(record);
}

FontRecordPtr AllocateFontRecord(std::uint8_t firstChar, std::uint8_t lastChar) {
  assert(firstChar <= lastChar);
  const std::size_t count = static_cast<std::size_t>(lastChar - firstChar + 1);
  const std::size_t size = kGlyphTableOffset + 6 * count;
  void* block = ::operator new(size);
  std::memset(block, 0, size);
  auto* record = new (block) FontRecord{};
  new (static_cast<std::byte*>(block) + kGlyphTableOffset) GlyphEntry[count]{};
  record->header.firstChar = firstChar;
  record->header.lastChar = lastChar;
  return FontRecordPtr(record);
}

}  // namespace trichrome
