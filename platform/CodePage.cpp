// SPDX-License-Identifier: MIT
#include "platform/CodePage.h"

#include <cstdio>

#include "platform/CodePageChoices.h"
#include "platform/Font.h"

namespace trichrome {
namespace {

// Decodes one UTF-8 sequence at `pos`; false for a malformed or overlong one.
bool DecodeUtf8(std::string_view s, std::size_t& pos, char32_t& ch) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  const int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || s.size() - pos <= static_cast<std::size_t>(extra)) return false;
  constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  ch = extra == 0 ? b0 : (b0 & (0x3Fu >> extra));
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
    if ((b & 0xC0) != 0x80) return false;
    ch = (ch << 6) | (b & 0x3F);
  }
  if (ch < kMin[extra] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return false;
  pos += static_cast<std::size_t>(extra) + 1;
  return true;
}


}  // namespace

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::optional<char32_t> CodePage::ToUnicode(std::uint8_t code) const {
  const char32_t ch = table_[code];
  if (ch == kUndefined) return std::nullopt;
  return ch;
}

std::optional<std::uint8_t> CodePage::FromUnicode(char32_t ch) const {
  for (int code = 0; code < 256; ++code) {
    if (table_[static_cast<std::size_t>(code)] == ch) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

std::optional<std::string> CodePage::FromUtf8(std::string_view utf8, std::string* bad) const {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    char32_t ch = 0;
    if (!DecodeUtf8(utf8, pos, ch)) {
      if (bad) *bad = "a byte that is not UTF-8";
      return std::nullopt;
    }
    const auto code = FromUnicode(ch);
    if (!code) {
      if (bad) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "\" (U+%04X)", static_cast<unsigned>(ch));
        bad->assign(1, '"').append(utf8.substr(start, pos - start)).append(buf);
      }
      return std::nullopt;
    }
    out += static_cast<char>(*code);
  }
  return out;
}

std::string CodePage::FromUtf8Replacing(std::string_view utf8, char replacement) const {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t ch = 0;
    if (!DecodeUtf8(utf8, pos, ch)) {
      ++pos;
      out += replacement;
      continue;
    }
    const auto code = FromUnicode(ch);
    out += code ? static_cast<char>(*code) : replacement;
  }
  return out;
}

std::string CodePage::ToUtf8(std::string_view text) const {
  std::string out;
  for (char c : text) {
    AppendUtf8(out, ToUnicode(static_cast<std::uint8_t>(c)).value_or(0xFFFD));
  }
  return out;
}

std::string CodePage::Describe(std::uint8_t code) const {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(code));
  const std::optional<char32_t> ch = ToUnicode(code);
  const bool shows = ch && *ch > 0x20 && *ch != 0x7F && !(*ch >= 0x80 && *ch <= 0xA0) && *ch != 0xAD;
  if (!shows) return hex;
  std::string text = std::string(hex) + " '";
  AppendUtf8(text, *ch);
  return text + "'";
}

const CodePage& CodePageOf(const Font& font) { return font.codePage ? *font.codePage : Windows1252(); }

// Made from the table built with the program, like every other offered code page; the
// first of them.
const CodePage& Windows1252() { return *OfferedCodePage(OfferedCodePages().front()); }

}  // namespace trichrome
