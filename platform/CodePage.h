// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace trichrome {

// Appends the UTF-8 bytes of one Unicode scalar value to `out`.
void AppendUtf8(std::string& out, char32_t ch);

// An 8-bit code page: the character behind every code, or none.
class CodePage {
 public:
  // table[code] is the Unicode scalar value of the code; kUndefined marks a code
  // that the code page leaves without a character.
  static constexpr char32_t kUndefined = 0xFFFFFFFF;

  // A code page of the given name ("Windows-1252") and table; both are copied, so a
  // table built at run time (from iconv, say) may go away afterwards.
  CodePage(std::string name, const std::array<char32_t, 256>& table)
      : name_(std::move(name)), table_(table) {}

  // The name the user knows it by, owned by the code page.
  const std::string& Name() const { return name_; }
  // The character of a code; nothing for an undefined code.
  std::optional<char32_t> ToUnicode(std::uint8_t code) const;
  // The code of a character; nothing when the code page has no code for it.
  std::optional<std::uint8_t> FromUnicode(char32_t ch) const;
  // Re-encodes UTF-8 text into this code page, one byte per character. Nothing when the
  // text is not valid UTF-8 or holds a character outside the code page; `bad` then names it.
  std::optional<std::string> FromUtf8(std::string_view utf8, std::string* bad = nullptr) const;
  // The same, with every character that the code page lacks (or a malformed byte) given
  // as `replacement`.
  std::string FromUtf8Replacing(std::string_view utf8, char replacement) const;
  // The UTF-8 form of text held in this code page (undefined codes become U+FFFD).
  std::string ToUtf8(std::string_view text) const;
  // A code as messages name it: "0x25 '%'", or "0x81" alone for a code without a
  // character or with a control or blank character that would not show.
  std::string Describe(std::uint8_t code) const;

 private:
  std::string name_;
  std::array<char32_t, 256> table_;
};

// Windows-1252, the Western code page and the default one of a conversion, built from
// iconv on first use (platform/CodePageChoices.h). The object lives as long as the process.
const CodePage& Windows1252();

}  // namespace trichrome
