// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trichrome {

// A C identifier made from a database name: letters, digits and '_' kept, every other byte
// '_', and a '_' in front of a leading digit (or of an empty name). A name that a C or C++
// compiler or the C library already uses (a keyword, "asm", "main", "printf", "sinf",
// "EOF", "uint8_t") gets a '_' after it ("int" gives "int_", "main" "main_"), and a name that the C standard keeps for the compiler (an
// underscore and then a capital or a second underscore) gets "font" in front ("_Bool" gives
// "font_Bool"). "DejaVuSans10TRCH" stays as it is.
std::string CIdentifier(std::string_view name);

// Every name listed by name that CIdentifier renames with a '_' (the families it knows by
// their form, such as "E" and a capital, aside).
std::vector<std::string> TakenCNames();

// The record as C89 source: a comment line (any "*/" in it broken up), then "const unsigned
// char NAME[SIZE]", aligned to 2 bytes under GCC for any code that reads the record's 16-bit
// fields a word at a time (the handheld library reads bytes and does not rely on it), "= {",
// the bytes in hex, twelve a line, and "};".
std::string RecordAsCArray(std::string_view record, const std::string& identifier,
                           const std::string& comment);

// The record as trichrome-convert --c-array writes it: RecordAsCArray named after the
// database name (CIdentifier), with a comment that names the database and the size.
std::string DatabaseCArray(std::string_view record, const std::string& databaseName);

}  // namespace trichrome
