// SPDX-License-Identifier: MIT
#include "platform/PrintableText.h"

#include <cstdio>

namespace trichrome {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when its first
// byte begins none: a stray continuation byte, an overlong form, a surrogate, a code past
// U+10FFFF or a sequence cut short.
std::size_t SequenceLength(std::string_view text, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return 0;
    code = code << 6 | (byte & 0x3F);
  }
  return length;
}

// The characters that move or hide text on a terminal without being seen themselves: the
// C1 controls (U+009B starts an escape sequence as ESC [ does) and the marks that change the
// direction of the text after them.
bool IsHiddenControl(char32_t code) {
  return (code >= 0x80 && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069) || code == 0x200E || code == 0x200F || code == 0x061C;
}

void AppendEscape(std::string& out, unsigned char byte) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  out += escape;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (byte >= 0x20 && byte < 0x7F) {
      out += text[0];
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (char32_t code = 0; byte >= 0x80 && (length = SequenceLength(text, code)) != 0) {
      if (IsHiddenControl(code)) {
        for (std::size_t i = 0; i < length; ++i) AppendEscape(out, static_cast<unsigned char>(text[i]));
      } else {
        out.append(text.substr(0, length));
      }
    } else {
      length = 1;  // a control byte, or one that begins no UTF-8 character
      AppendEscape(out, byte);
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace trichrome
