// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trichrome {

// The names proposed for a converted font, shared by the window and the command line.
// Texts are UTF-8; lengths count characters, not bytes.

// The text without its blanks (code 32); tabs and every other character stay.
std::string StripSpaces(std::string_view text);

// Face name without blanks, the point size in decimal, "B" if bold, "I" if italic
// (style holds FontStyle bits). Not shortened.
std::string FontBaseName(std::string_view faceName, int size, std::uint8_t style);

// The base name followed by "TRCH", cut to its first 31 characters.
std::string DefaultDatabaseName(std::string_view baseName);

// The base name followed by ".pdb"; no folder, never cut.
std::string DefaultFileName(std::string_view baseName);

}  // namespace trichrome
