// SPDX-License-Identifier: MIT
#pragma once

namespace trichrome {

// The failure code that SaveFont and its helpers (the database name, the save time) raise
// as FailureCode with a message of their own.
inline constexpr int kSaveFontFailed = 3;

// The failure code that LoadFont raises with its message: the file cannot be read or is
// not a font database that SaveFont could have written.
inline constexpr int kLoadFontFailed = 1;

}  // namespace trichrome
