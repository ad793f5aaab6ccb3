// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"

namespace trichrome {

// Reads a saved database back and compares it, field by field and bit by bit, with the
// record, strike and UTF-8 database name that were saved: the check that --verify and the
// window make after a save. Nothing when they agree; otherwise what is wrong: LoadFont's
// refusal (its message also shown through the message hook) or the first difference
// ("glyph 0x41 width: read 5, expected 4").
std::optional<std::string> VerifySavedFile(const std::string& path, const FontRecord& record,
                                           const Bitmap& strike, const std::string& databaseName);

}  // namespace trichrome
