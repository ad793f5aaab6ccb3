#pragma once

#include "cli/Output.h"
#include <string>
#include <string_view>

namespace trichrome::cli {

// A C identifier made from a database name: letters, digits and '_' kept, every other byte
// '_', and a '_' in front of a leading digit (or of an empty name). A C keyword gets a '_'
// after it ("int" gives "int_"), and a name that the C standard keeps for the compiler (an
// underscore and then a capital or a second underscore) gets "font" in front ("_Bool" gives
// "font_Bool"). "DejaVuSans10TRCH" stays as it is.
std::string CIdentifier(std::string_view name);

// The record as C89 source: a comment line (any "*/" in it broken up), then "const unsigned
// char NAME[SIZE]", aligned to 2 bytes under GCC for any code that reads the record's 16-bit
// fields a word at a time (the handheld library reads bytes and does not rely on it), "= {",
// the bytes in hex, twelve a line, and "};".
std::string RecordAsCArray(std::string_view record, const std::string& identifier,
                           const std::string& comment);

// Reads the database just saved at `databasePath` and writes its record as a C array named
// after `databaseName` to the file `target`, all or nothing, or to `out` for "-". Returns an
// exit status; on failure a line on `err` says why.
int WriteCArray(const std::string& databasePath, const std::string& databaseName,
                const std::string& target, Output& out, Output& err);

// Reads the database just saved at `databasePath` and writes its record alone, the bytes a
// resource compiler links into an application, to the file `target`, all or nothing.
// Returns an exit status; on failure a line on `err` says why.
int WriteRecordFile(const std::string& databasePath, const std::string& target, Output& err);

}  // namespace trichrome::cli
