// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace trichrome {

// The character's name in the Unicode character database ("LATIN CAPITAL LETTER A"); a
// control character, which has no name, gives its alias ("DELETE"); empty when there is none.
std::string UnicodeName(char32_t ch);

}  // namespace trichrome
