// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"

namespace trichrome::preview {

// One glyph image placed on a line of text.
struct PlacedGlyph {
  int code;           // the code whose entry is drawn: the text's, or the default character
  std::int64_t left;  // sub-pixel column of the image's left edge; the line's pen starts at 0
  int line;           // 0 for the first line
  GlyphEntry entry;   // the entry drawn: its strike columns, width and bearings
};

// Where the pen stands before a character is drawn.
struct PenMark {
  int code;             // the code drawn there, as PlacedGlyph::code
  int line;
  std::int64_t column;  // sub-pixel column, as PlacedGlyph::left
};

// A line's cell: the sub-pixel columns from the leftmost to the rightmost that its pen (from
// 0) or its ink reaches, the columns that the handheld paints for the line.
struct LineCell {
  std::int64_t left = 0;   // 0 or less
  std::int64_t right = 0;  // one past; 0 or more
};

// Text laid out as the handheld lays it out: columns are sub-pixel columns, rows pixels.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // in text order; glyphs without ink are left out
  std::vector<PenMark> pens;        // before each character drawn, with ink or without
  int lines = 1;
  int lineStep = 0;  // pixels from one line's top to the next: ascent + descent + leading
  int rows = 0;      // pixel rows of each line's glyph images: the strike's height
  std::int64_t firstColumn = 0;  // column at the image's left edge: 0, or a negative multiple
                                 // of 3 when a glyph reaches left of the pen's start
  std::int64_t endColumn = 0;    // one past the rightmost column that a pen or an image reaches
  int outsideRange = 0;  // codes outside firstChar..lastChar, drawn as the default character
  std::vector<LineCell> cells;  // one a line

  // Device pixels across: every 3 columns from firstColumn make one; at least 1.
  std::int64_t Width() const;
  // Pixel rows: (lines - 1) x lineStep + rows; at least 1.
  std::int64_t Height() const;
};

// Lays out text held in the font's code page, one byte a code. "\n", "\r" and "\r\n" start
// a new line; a tab is four spaces. A code outside firstChar..lastChar is drawn with the
// default character's entry (a missing code's entry already holds it); when the default
// character has no entry either, the code is skipped. The strike supplies the row count.
TextLayout LayOutText(const FontRecord& record, const Bitmap& strike, std::string_view text);

// One code alone, with no control characters: what a character table shows in its cell.
// A code without an entry lays out as nothing.
TextLayout LayOutCode(const FontRecord& record, const Bitmap& strike, int code);

}  // namespace trichrome::preview
