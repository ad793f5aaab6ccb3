// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"

namespace trichrome::test {

// A hand-built font of five codes, 0x20-0x24, in a strike of 8 columns by 3 rows:
//   ' '  no image, advance 2
//   '!'  columns 0-1, left bearing +1, right bearing +1   ##  #.  .#
//   '"'  columns 2-4, left bearing -2, right bearing +1   #.#  ###  ...
//   '#'  missing: holds the entry of the default character '!'
//   '$'  columns 5-7, bearings 0                          ..#  .#.  #..
// Ascent 2, descent 1, external leading 1: lines are 4 rows apart.
struct TinyFont {
  FontRecord record;
  Bitmap strike;

  TinyFont() {
    record = *AllocateFontRecord(0x20, 0x24);
    FontHeader& h = record.header;
    h.ascent = 2;
    h.descent = 1;
    h.height = 3;
    h.externalLeading = 1;
    h.defaultChar = '!';
    record.Entry(' ') = {0, 0, 0, 2, 0};
    record.Entry('!') = {0, 2, 1, 1, 0};
    record.Entry('"') = {2, 3, -2, 1, 0};
    record.Entry('#') = {0, 2, 1, 1, gfMissing};
    record.Entry('$') = {5, 3, 0, 0, 0};
    // Columns 0-1 hold '!', 2-4 '"', 5-7 '$'.
    const std::vector<std::string> rows = {"###.#..#", "#.###.#.", ".#...#.."};
    strike.SetWidth(8);
    strike.SetHeight(3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (rows[y][x] == '#')
          strike.ScanLine(y)[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }
};

}  // namespace trichrome::test
