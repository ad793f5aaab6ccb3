// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "font/FontRecord.h"
#include "pdb/DatabaseFormat.h"

namespace trichrome {

// Why a database was refused: what() names the field, its value and what it should be
// ("glyph 0x41: offset 900 + width 12 passes the strike width 880").
class DatabaseRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A database whose every checked field holds, decoded. `strikeRows` points into the bytes
// given to CheckDatabase: height rows of rowBytes bytes each, the caller's to keep alive.
struct CheckedDatabase {
  DatabaseHeader database{};
  RecordEntry entry{};
  FontRecord record;  // recordSize and rowBytes as the file states them
  std::span<const std::uint8_t> strikeRows;
  std::vector<std::string> warnings;  // fields read although this program never sets them
};

// The one place where a database's bytes are checked: every length and offset against
// the bytes given, before the field behind it is read, and every field that SaveFont fixes
// or derives against what it would have written. Throws DatabaseRefusal at the first field
// that is wrong; reads nothing outside `bytes`.
CheckedDatabase CheckDatabase(std::span<const std::uint8_t> bytes);

// The same for a bare record, what a database's one record holds (font header, glyph table,
// strike rows) without the database header and record entry: `database` and `entry` of the
// result stay zero.
CheckedDatabase CheckRecord(std::span<const std::uint8_t> bytes);

// Whether bytes look like a bare record rather than a database: their count is the
// recordSize that their first two bytes give, and the next two hold glyphTableOffset 60. A
// database never does, as its first 32 bytes are a name followed by zeros.
bool LooksLikeRecord(std::span<const std::uint8_t> bytes);

}  // namespace trichrome
