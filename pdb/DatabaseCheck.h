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

}  // namespace trichrome
