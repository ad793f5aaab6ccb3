// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "quality/EyeDefaults.h"
#include "quality/FontDecisions.h"

namespace trichrome::quality {

// The phases of the eye search that read FreeType's bits alone and say what the moves must
// keep: each a function of the bits in the search's box, testable on its own.

// FreeType's bits in the search's box, row by row: column x, row y from the box's top.
struct BitBox {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bits;  // width x height, 1 ink
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// The marks (accents, dots, the tilde, a cedilla apart from its letter): every 8-connected
// part of a mark's size (markColumns x markRows, or markEmShare of a cell of `cellRows` where
// that is larger) but the largest when the glyph has more than one part (the letter, however
// small: ü's body at 6 points), the one part when it is a dot's size.
// 1 for each of their cells and the paper around them, which keep FreeType's bits; 1 for
// every cell when a mark weighs at least peerMarkShare of the largest part (% ‰ ½: figures,
// not a letter and its accent).
std::vector<std::uint8_t> MarkCells(const BitBox& freetype, int cellRows, const EyeSearchDefaults& d = kEyeSearchDefaults);

// The cells beyond the font's alignment rows (`firstRow`: the glyph-frame row of the box's
// row 0) that stay as FreeType drew them: where FreeType's ink stops at an alignment row, the
// paper beyond it, over the columns within alignmentReach of that ink.
std::vector<std::uint8_t> AlignmentCells(const BitBox& freetype, int firstRow, const std::vector<AlignmentRow>& rows,
                                         const EyeSearchDefaults& d = kEyeSearchDefaults);

// The marks that touch their letter (keepAboveLetters): FreeType's ink above `lettersTop`
// (FontDecisions::lettersTop; `firstRow`: the glyph-frame row of the box's row 0) and the
// paper around it, which keep FreeType's bits.
std::vector<std::uint8_t> AboveLetterCells(const BitBox& freetype, int firstRow, int lettersTop);

// A stroke's end that keeps ink: a run of FreeType's along a row (`across`) with paper all
// along the row above or below it (a stem's top, t's tip, a foot), which keeps ink at each of
// its ends or a column within when it is at most endRunColumns long, else some ink; or a run
// down a column of armMinRows to armRows with paper beside it (the end of a bar's arm, of a
// serif), which keeps some ink.
struct StrokeEnd {
  int line = 0;          // the row (across) or the column
  int from = 0, to = 0;  // the run, [from, to) along it
  bool across = true;
  bool extent = true;    // across: it keeps ink at both ends; else ink anywhere along it
};
std::vector<StrokeEnd> StrokeEnds(const BitBox& freetype, const EyeSearchDefaults& d = kEyeSearchDefaults);

// Whether an end still holds in `ink` (the search's bits, as the box's).
bool EndHolds(const StrokeEnd& end, const BitBox& ink);

// A stem FreeType drew: its rows top down, each a run within a column of the one above in
// its start and its length, at least freetypeStemRows of them, none longer than `longest`.
struct StemRow {
  int y = 0, start = 0, length = 0;
};
struct FreeTypeStem {
  std::vector<StemRow> rows;
  bool slanted = false;  // the rows' starts step (an italic's)
};
// The rows it takes at least: freetypeStemRows, or where that is more freetypeStemShare of
// a cell of `cellRows` beyond freetypeStemCellFloor (above the smallest sizes, two rows of
// one run are a bowl's side or a joint, not a stem), at most freetypeSlantedStemRows for a
// slanted one; its first and last freetypeStemJoinRows rows are left out.
// A slanted stem with a row in the box's rows [middleFrom, middleTo) (the lowercase's middle:
// an italic's stem) takes freetypeStemRows and keeps its rows there.
std::vector<FreeTypeStem> FreeTypeStems(const BitBox& freetype, int longest, int cellRows = 0, int middleFrom = 0,
                                        int middleTo = 0, const EyeSearchDefaults& d = kEyeSearchDefaults);

}  // namespace trichrome::quality
