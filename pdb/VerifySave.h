// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"

namespace trichrome {

// Reads a saved database back and compares it, field by field and bit by bit, with the
// record, strike and UTF-8 database name that were saved: the check that --verify and the
// window make after a save. Nothing when they agree; otherwise what is wrong: the first
// difference ("glyph 0x41 width: read 5, expected 4"), or that the file cannot be read back
// followed by LoadFont's own messages.
std::optional<std::vector<std::string>> VerifySavedFile(const std::string& path, const FontRecord& record,
                                           const Bitmap& strike, const std::string& databaseName);

}  // namespace trichrome
