// SPDX-License-Identifier: MIT
#include "preview/CharacterTable.h"

#include <cstdio>

#include "preview/Layout.h"

namespace trichrome::preview {

std::vector<CharacterCell> CharacterCells(const FontRecord& record, const Bitmap& strike,
                                          const PaintStyle& style) {
  std::vector<CharacterCell> cells;
  cells.reserve(record.entries.size());
  for (int i = 0; i < record.Count(); ++i) {
    const int code = record.header.firstChar + i;
    const bool missing = record.Entry(code).flags & gfMissing;
    cells.push_back({code, missing, Paint(LayOutCode(record, strike, code), strike, style)});
  }
  return cells;
}

std::string CharacterTableSummary(const FontRecord& record) {
  std::string missing;
  int drawn = 0;
  for (int i = 0; i < record.Count(); ++i) {
    const int code = record.header.firstChar + i;
    if (!(record.Entry(code).flags & gfMissing)) {
      ++drawn;
      continue;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, " 0x%02X", static_cast<unsigned>(code));
    missing += hex;
  }
  std::string line =
      std::to_string(drawn) + " of " + std::to_string(record.Count()) + " codes drawn";
  if (!missing.empty()) line += "; missing:" + missing;
  return line;
}

}  // namespace trichrome::preview
