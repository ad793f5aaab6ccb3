// SPDX-License-Identifier: MIT
#include "preview/SampleText.h"

namespace trichrome::preview {

// The third line: À É Î Õ Ü, à é î õ ü, then € ‚ ƒ „ … † ‡ ‰ Š ‹ Œ.
const char* const kDefaultSampleText =
    "The quick brown fox jumps over the lazy dog.\n"
    "0123456789\n"
    "\xC3\x80\xC3\x89\xC3\x8E\xC3\x95\xC3\x9C \xC3\xA0\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC "
    "\xE2\x82\xAC\xE2\x80\x9A\xC6\x92\xE2\x80\x9E\xE2\x80\xA6\xE2\x80\xA0\xE2\x80\xA1"
    "\xE2\x80\xB0\xC5\xA0\xE2\x80\xB9\xC5\x92";

namespace {

void AppendUtf8(std::string& text, char32_t ch) {
  if (ch < 0x80) {
    text += static_cast<char>(ch);
  } else if (ch < 0x800) {
    text += static_cast<char>(0xC0 | (ch >> 6));
    text += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    text += static_cast<char>(0xE0 | (ch >> 12));
    text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (ch >> 18));
    text += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Up to `count` characters that the code page holds, from `first` on.
void AppendHeld(std::string& text, const CodePage& codePage, int first, int count) {
  for (int code = first; code <= 0xFF && count > 0; ++code) {
    const std::optional<char32_t> ch = codePage.ToUnicode(static_cast<std::uint8_t>(code));
    if (!ch || *ch < 0xA0) continue;
    AppendUtf8(text, *ch);
    --count;
  }
}

}  // namespace

std::string SampleTextFor(const CodePage& codePage) {
  if (codePage.Name() == Windows1252().Name()) return kDefaultSampleText;
  std::string text = "The quick brown fox jumps over the lazy dog.\n0123456789\n";
  AppendHeld(text, codePage, 0xC0, 12);
  text += ' ';
  AppendHeld(text, codePage, 0xE0, 12);
  return text;
}

EncodedText EncodeText(std::string_view utf8, const CodePage& codePage, std::uint8_t replacement) {
  // The code page replaces what it cannot hold one byte for one; two different stand-ins
  // show where that happened without decoding the text a second way.
  const std::string a = codePage.FromUtf8Replacing(utf8, '\x01');
  const std::string b = codePage.FromUtf8Replacing(utf8, '\x02');
  EncodedText encoded;
  encoded.codes = a;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      encoded.codes[i] = static_cast<char>(replacement);
      ++encoded.unheld;
    }
  }
  return encoded;
}

}  // namespace trichrome::preview
