// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace trichrome {

// A name or path as a message may quote it: control characters (a newline, a tab, any byte
// below 0x20 and 0x7F) become escapes such as \n, \t and \x1B, so that the message stays on
// one line and shows what the name really holds. So do, byte by byte (\xC2\x9B), the C1
// controls U+0080 to U+009F, the marks that turn the direction of text (U+202A to U+202E,
// U+2066 to U+2069, U+200E, U+200F, U+061C) and every byte that is not part of well-formed
// UTF-8. Other characters stay. Escaping twice changes nothing more.
std::string Printable(std::string_view text);

}  // namespace trichrome
