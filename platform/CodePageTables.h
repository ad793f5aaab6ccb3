// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "platform/CodePage.h"

namespace trichrome {

// The table of each offered code page, in the order of OfferedCodePages(), as iconv gave it
// (the same question as IconvCodePageTable) when the program was built: the source is made
// by platform/make_code_pages.py, so that no run loads a converter module for them.
extern const std::array<std::array<char32_t, 256>, 13> kCodePageTables;

}  // namespace trichrome
