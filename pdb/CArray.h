// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trichrome {

// A C identifier made from a database name: letters, digits and '_' kept, every other byte
// '_', and a run of '_' one '_' (C++ keeps every name that holds "__"). A name that does not
// begin with a letter gets "font_" in front, in place of its leading '_' if it has one ("1"
// gives "font_1", "_Bool" "font_Bool", "" "font_"): C keeps names that begin with '_'. A name
// that a C or C++ compiler or the C library already uses or keeps for its future functions (a
// keyword, "asm", "main", "printf", "sinf", "EOF", "uint8_t", "string") gets a '_' after it
// ("int" gives "int_", "main" "main_") unless it ends in one. "DejaVuSans10TRCH" stays as it is.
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
