// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "font/FontRecord.h"
#include "pdb/DatabaseFormat.h"
#include "pdb/FailureCodes.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"

namespace trichrome {

// Largest file that LoadFont reads; a larger one is refused before a byte of it is read.
inline constexpr std::size_t kMaxDatabaseFileBytes = 1024 * 1024;

// A font database read back: what SaveFont was given, and the database's own fields.
struct LoadedFont {
  DatabaseHeader database{};  // as stored: the name in Windows-1252, dates since 1904
  FontRecord record;          // recordSize and rowBytes as the file states them
  Bitmap strike;              // strikeWidth x height, with the converter's palette
  std::vector<std::string> warnings;  // fields that are read although never written so
  bool bareRecord = false;  // read from a bare record: `database` is all zero
};

// What a file given to LoadFontFile holds.
enum class FontFileKind {
  database,  // a font database, as LoadFont reads it
  record,    // a bare record: what the database's one record holds, without its headers
  either,    // a bare record when the bytes look like one (LooksLikeRecord), else a database
};

// Reads a database file, the inverse of SaveFont. Checks every field that SaveFont fixes
// or derives before using it (see pdb/DatabaseCheck.h) and reads only regular files of at
// most 1 MiB: a folder, a FIFO or a device is refused without waiting. A refusal shows a
// message that starts with the file's name and names the field, its value and what it
// should be, then raises FailureCode kLoadFontFailed (1). Unknown attribute bits and a
// non-zero reserved field are warnings in the result, not refusals.
LoadedFont LoadFont(const std::string& fileName);

// The same from bytes in memory, which the caller keeps; `source` starts every message
// ("DejaVuSans10.pdb: ...") and may be empty.
LoadedFont LoadFontFromMemory(std::span<const std::uint8_t> bytes, const std::string& source = {},
                              FontFileKind kind = FontFileKind::database);

// LoadFont for a database, a bare record or either; a record's refusals name its fields as
// a database's do, counted from the file's first byte.
LoadedFont LoadFontFile(const std::string& fileName, FontFileKind kind);

// The database name as UTF-8, read in the code page it was saved in (a database does not
// say which; the converter's default is Windows-1252). Undefined codes become U+FFFD.
std::string DatabaseNameText(const DatabaseHeader& database,
                             const CodePage& codePage = Windows1252());

}  // namespace trichrome
