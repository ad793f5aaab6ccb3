// SPDX-License-Identifier: MIT
#include "pdb/ProposedNames.h"

#include "platform/Font.h"

namespace trichrome {
namespace {

constexpr std::size_t kMaxDatabaseNameCharacters = 31;

// Bytes of the first `count` UTF-8 characters of `text` (all of it when shorter).
std::size_t PrefixBytes(std::string_view text, std::size_t count) {
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    // A character starts at every byte that is not a continuation byte (10xxxxxx).
    const bool starts = (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80;
    if (starts && count-- == 0) return pos;
  }
  return text.size();
}

}  // namespace

std::string StripSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

std::string FontBaseName(std::string_view faceName, int size, std::uint8_t style) {
  std::string name = StripSpaces(faceName) + std::to_string(size);
  if (style & fsBold) name += 'B';
  if (style & fsItalic) name += 'I';
  return name;
}

std::string DefaultDatabaseName(std::string_view baseName) {
  const std::string name = std::string(baseName) + "TRCH";
  return name.substr(0, PrefixBytes(name, kMaxDatabaseNameCharacters));
}

std::string DefaultFileName(std::string_view baseName) { return std::string(baseName) + ".pdb"; }

}  // namespace trichrome
