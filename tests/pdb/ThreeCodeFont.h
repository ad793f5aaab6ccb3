// SPDX-License-Identifier: MIT
#pragma once

#include <cstring>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"

namespace trichrome::test {

// A record that LoadFont accepts: codes 'A' to 'C', 'C' missing and standing in with
// 'B's image, a strike of 10 columns and 3 rows. Saved, its file is 170 bytes: the
// database header 0-77, the record entry 78-85, the font header 86-145, the glyph table
// 146-163 and the strike rows 164-169, two bytes each. recordSize is 84.
inline FontRecord ThreeCodeRecord() {
  FontRecord record;
  record.header.firstChar = 'A';
  record.header.lastChar = 'C';
  record.entries.assign(3, GlyphEntry{});
  FontHeader& h = record.header;
  h.glyphTableOffset = 60;
  h.strikeOffset = 78;
  h.pointSize = 7;
  h.fontFlags = ffBold;
  std::strcpy(h.faceName, "Tiny");
  h.avgWidth = 15;
  h.maxWidth = 6;
  h.strikeWidth = 10;
  h.height = 3;
  h.ascent = 2;
  h.descent = 1;
  h.internalLeading = 1;
  h.defaultChar = 'B';
  record.Entry('A') = GlyphEntry{0, 4, -1, 2, 0};
  record.Entry('B') = GlyphEntry{4, 6, 3, -2, 0};
  record.Entry('C') = GlyphEntry{4, 6, 3, -2, gfMissing};
  return record;
}

// The strike of ThreeCodeRecord, its rows different, the bits past column 10 left 0.
inline Bitmap ThreeCodeStrike() {
  Bitmap strike;
  strike.SetWidth(10);
  strike.SetHeight(3);
  const std::uint8_t rows[3][2] = {{0x97, 0xC0}, {0x64, 0x40}, {0xFA, 0x80}};
  for (int row = 0; row < 3; ++row) std::memcpy(strike.ScanLine(row), rows[row], 2);
  return strike;
}

}  // namespace trichrome::test
