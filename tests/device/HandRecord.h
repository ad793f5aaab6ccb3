// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trichrome::test {

// One code's entry of a hand-built record: strike columns and bearings in sub-pixels.
struct HandGlyph {
  int code;
  int offset;
  int width;
  int leftBearing;
  int rightBearing;
};

// The bytes of a font record as the database holds it (60-byte header big-endian, 6-byte
// entries, strike rows), built by hand from `rows`, one string a strike row, '#' a lit
// column. Codes of first..last without a glyph get the default's entry, flagged missing,
// as a conversion gives them.
inline std::string HandRecord(int first, int last, int defaultChar,
                              const std::vector<HandGlyph>& glyphs,
                              const std::vector<std::string>& rows) {
  const int strikeWidth = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  const int rowBytes = (strikeWidth + 7) / 8;
  const int count = last - first + 1;
  const int strikeOffset = 60 + 6 * count;
  const int recordSize = strikeOffset + rowBytes * static_cast<int>(rows.size());
  std::string r(static_cast<std::size_t>(recordSize), '\0');
  auto byte = [&r](int at, int value) { r[static_cast<std::size_t>(at)] = static_cast<char>(value); };
  auto word = [&byte](int at, int value) {
    byte(at, (value >> 8) & 0xFF);
    byte(at + 1, value & 0xFF);
  };
  word(0, recordSize);
  word(2, 60);
  word(4, strikeOffset);
  byte(6, 10);  // pointSize
  word(42, strikeWidth);
  byte(46, static_cast<int>(rows.size()));  // height: ascent + descent
  byte(47, static_cast<int>(rows.size()) - static_cast<int>(rows.size()) / 3);
  byte(48, static_cast<int>(rows.size()) / 3);
  byte(51, defaultChar);
  byte(52, first);
  byte(53, last);
  word(54, rowBytes);
  const HandGlyph* fallback = nullptr;
  for (const HandGlyph& g : glyphs) {
    if (g.code == defaultChar) fallback = &g;
  }
  for (int code = first; code <= last; ++code) {
    const HandGlyph* glyph = nullptr;
    for (const HandGlyph& g : glyphs) {
      if (g.code == code) glyph = &g;
    }
    const int at = 60 + 6 * (code - first);
    const HandGlyph* use = glyph ? glyph : fallback;
    if (use) {
      word(at, use->offset);
      byte(at + 2, use->width);
      byte(at + 3, use->leftBearing & 0xFF);
      byte(at + 4, use->rightBearing & 0xFF);
    }
    byte(at + 5, glyph ? 0 : 1);
  }
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (int column = 0; column < strikeWidth; ++column) {
      if (rows[row][static_cast<std::size_t>(column)] != '#') continue;
      const std::size_t at = static_cast<std::size_t>(strikeOffset) + row * rowBytes + column / 8;
      r[at] = static_cast<char>(r[at] | (0x80 >> (column % 8)));
    }
  }
  return r;
}

// Codes 'A' to 'D' on two strike rows, default 'B':
//   A: columns 0-3, bearings 0 and 1     (advance 5)
//   B: columns 4-6, bearings -1 and 2    (advance 4)
//   C: missing, so B's entry
//   D: columns 7-26, bearings 2 and -3   (advance 19; ink only at its ends and column 8
//      of the second row, so whole bytes without ink lie between)
inline std::string LettersRecord() {
  return HandRecord('A', 'D', 'B',
                    {{'A', 0, 4, 0, 1}, {'B', 4, 3, -1, 2}, {'D', 7, 20, 2, -3}},
                    {"#..#.##" "#..................#",
                     "####..#" "........#..........."});
}

// Codes ' ' to 0x85 on two strike rows, default 'a', for words, lines and truncation:
//   a: columns 0-1, bearings 0 and 1         (advance 3)
//   b: columns 2-6, bearings 1 and 0         (advance 6)
//   .: column 7, bearings 0 and 1            (advance 2)
//   0x85 (the ellipsis): columns 8-13        (advance 6)
//   space: no image, bearings 0 and 3        (advance 3)
// Without `ellipsis`, 0x85 is a missing code: the default's entry, flagged missing.
inline std::string WordsRecord(bool ellipsis = true) {
  std::vector<HandGlyph> glyphs = {
      {' ', 14, 0, 0, 3}, {'a', 0, 2, 0, 1}, {'b', 2, 5, 1, 0}, {'.', 7, 1, 0, 1}};
  if (ellipsis) glyphs.push_back({0x85, 8, 6, 0, 0});
  return HandRecord(' ', 0x85, 'a', glyphs,
                    {"##" "#...#" "." "......", "##" "#####" "#" "#.#.#."});
}

}  // namespace trichrome::test
