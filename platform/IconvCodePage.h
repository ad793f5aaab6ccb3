// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>

namespace trichrome {

// The character of every code of the 8-bit code page that iconv knows as `name` (any of
// iconv's spellings, any case), as CodePage takes it: a Unicode scalar value, or
// CodePage::kUndefined for a code that the code page leaves without a character or that
// iconv would turn into more than one character. Nothing when iconv does not know the name.
// Each call asks iconv afresh, one code at a time; safe from several threads at once.
std::optional<std::array<char32_t, 256>> IconvCodePageTable(const std::string& name);

}  // namespace trichrome
