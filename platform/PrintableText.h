// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace trichrome {

// A name or path as a message may quote it: control characters (a newline, a tab, any byte
// below 0x20 and 0x7F) become escapes such as \n, \t and \x1B, so that the message stays on
// one line and shows what the name really holds. Other bytes, UTF-8 included, stay.
std::string Printable(std::string_view text);

}  // namespace trichrome
