// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Output.h"
#include <string>

#include "pdb/LoadFont.h"

namespace trichrome::cli {

// The text summary of one database: name and dates, face, metrics, codes, strike; with
// `glyphs`, then one line per code. Warnings are listed after the summary.
void WriteTextReport(Output& out, const std::string& file, const LoadedFont& font,
                     bool glyphs);

// The same as one JSON object, keys named as the record's fields ("firstChar",
// "strikeWidth", ...); with `glyphs`, an array "glyphs" of entries. No line break at the end.
void WriteJsonReport(Output& out, const std::string& file, const LoadedFont& font,
                     bool glyphs);

// The JSON object of a file that was refused: its name, "valid": false and the message.
void WriteJsonRefusal(Output& out, const std::string& file, const std::string& message);

}  // namespace trichrome::cli
