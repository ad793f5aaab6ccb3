// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

#include "platform/CodePage.h"

namespace trichrome {

// How many code pages are offered (platform/OfferedCodePages.def).
inline constexpr std::size_t kOfferedCodePageCount = 0
#define TRICHROME_CODE_PAGE(name, iconvName, displayName) +1
#include "platform/OfferedCodePages.def"
#undef TRICHROME_CODE_PAGE
    ;

// The table of each offered code page, in the order of OfferedCodePages(), as iconv gave it
// (the same question as IconvCodePageTable) when the program was built: the source is made
// by platform/make_code_pages.py, so that no run loads a converter module for them.
extern const std::array<std::array<char32_t, 256>, kOfferedCodePageCount> kCodePageTables;

}  // namespace trichrome
