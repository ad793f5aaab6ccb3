// SPDX-License-Identifier: MIT
#include "quality/EyeProtections.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace trichrome::quality {

// Reads a glyph's one-bit image and derives what a later search must leave alone: masks of held
// cells, ends of strokes and whole stems. Each function scans the box on its own and shares no
// state with the others, so they can be called in any order. The masks are as long as the input
// bits and indexed row by row like them. The scans lean on BitBox::At answering paper outside the
// box, which lets them look past an edge without a bounds test. EndHolds then checks a recorded
// end against other bits of the same box.
std::vector<std::uint8_t> MarkCells(const BitBox& ft, int cellRows, const EyeSearchDefaults& d) {
  const int w = ft.width, h = ft.height;
  const auto cell = [w](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x); };
  std::vector<std::uint8_t> marks(ft.bits.size(), 0);
  // The index in boxes of each ink cell's part, -1 for paper and for ink not reached yet.
  std::vector<int> part(ft.bits.size(), -1);
  // Bounds are inclusive: a single cell has left equal to right and is one column wide.
  struct Box {
    int left, top, right, bottom, cells;
  };
  std::vector<Box> boxes;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!ft.At(x, y) || part[cell(x, y)] >= 0) continue;
      const int id = static_cast<int>(boxes.size());
      Box box{x, y, x, y, 0};
      stack.assign(1, {x, y});
      // A cell gets its part when pushed, not when popped, so it enters the stack once and
      // box.cells counts it once.
      part[cell(x, y)] = id;
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        box = {std::min(box.left, cx), std::min(box.top, cy), std::max(box.right, cx), std::max(box.bottom, cy), box.cells + 1};
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            // At must come first: it is false outside the box, which keeps part from being indexed
            // there.
            if (!ft.At(cx + dx, cy + dy) || part[cell(cx + dx, cy + dy)] >= 0) continue;
            part[cell(cx + dx, cy + dy)] = id;
            stack.emplace_back(cx + dx, cy + dy);
          }
        }
      }
      boxes.push_back(box);
    }
  }
  // With a markEmShare of 0.125 and 24 cell rows the share gives 9 columns by 3 rows; the fixed
  // sizes win where they are larger.
  const int maxColumns = std::max(d.markColumns, static_cast<int>(d.markEmShare * cellRows * 3));
  const int maxRows = std::max(d.markRows, static_cast<int>(d.markEmShare * cellRows));
  const auto isMark = [&](const Box& b) {
    const int columns = b.right - b.left + 1, rows = b.bottom - b.top + 1;
    // Every part of a mark's size is a mark but the letter itself (the largest part, searched
    // however small it is); a glyph all of marks (quotes, a colon) is left as FreeType drew
    // it, its parts being peers (below).
    return boxes.size() == 1 ? columns <= d.dotColumns && rows <= d.dotRows : columns <= maxColumns && rows <= maxRows;
  };
  // A glyph whose marks are its body's peers (the rings of % and ‰, the figures of ½ beside
  // their slash) has no letter to search around: thinning the slash or a ring would leave
  // figures of one weight beside another's, and a ring heavier than the slash it hangs on.
  // It keeps FreeType's bits whole.
  std::size_t body = 0;
  // The strict comparison leaves a tie to the part met first in the row scan.
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    if (boxes[i].cells > boxes[body].cells) body = i;
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (i != body && isMark(boxes[i]) && boxes[i].cells >= d.peerMarkShare * boxes[body].cells) {
      marks.assign(marks.size(), 1);
      return marks;
    }
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    if (!isMark(b) || (boxes.size() > 1 && i == body)) continue;
    // The part's box grown by one cell and clipped. A cell is marked only if it or one of its
    // eight neighbours is this part's ink, so empty corners of the box stay free. Another part's
    // ink is never marked here: touching this one, it would have been the same part.
    for (int y = std::max(0, b.top - 1); y <= std::min(h - 1, b.bottom + 1); ++y) {
      for (int x = std::max(0, b.left - 1); x <= std::min(w - 1, b.right + 1); ++x) {
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
          for (int dx = -1; dx <= 1 && !near; ++dx) near = ft.At(x + dx, y + dy) && part[cell(x + dx, y + dy)] == static_cast<int>(i);
        }
        if (near) marks[cell(x, y)] = 1;
      }
    }
  }
  return marks;
}

std::vector<std::uint8_t> AlignmentCells(const BitBox& ft, int firstRow, const std::vector<AlignmentRow>& rows,
                                         const EyeSearchDefaults& d) {
  std::vector<std::uint8_t> held(ft.bits.size(), 0);
  const auto inBox = [&](int y) { return y >= 0 && y < ft.height; };
  for (const AlignmentRow& row : rows) {
    // Both rows are in the box's own numbering: with firstRow -12, a top row at -7 is y 5 and the
    // row beyond it is 4. Both must lie in the box, as held is indexed by the second.
    const int y = row.row - firstRow, beyond = row.top ? y - 1 : y + 1;
    if (!inBox(y) || !inBox(beyond)) continue;
    for (int x = 0; x < ft.width;) {
      const auto stops = [&](int c) { return ft.At(c, y) && !ft.At(c, beyond); };
      if (!stops(x)) {
        ++x;
        continue;
      }
      int e = x;
      while (e + 1 < ft.width && stops(e + 1)) ++e;
      // For ink stopping over columns 3 to 5 and a reach of 1, columns 2 to 6 are held in the row
      // beyond, except those where FreeType has ink there.
      for (int c = std::max(0, x - d.alignmentReach); c <= std::min(ft.width - 1, e + d.alignmentReach); ++c) {
        if (!ft.At(c, beyond)) held[static_cast<std::size_t>(beyond) * static_cast<std::size_t>(ft.width) + static_cast<std::size_t>(c)] = 1;
      }
      x = e + 1;
    }
  }
  return held;
}

std::vector<std::uint8_t> AboveLetterCells(const BitBox& ft, int firstRow, int lettersTop) {
  std::vector<std::uint8_t> held(ft.bits.size(), 0);
  // With firstRow -12 and lettersTop -7 these are rows 0 to 4. It is zero or negative when the box
  // starts at or below lettersTop, and nothing is held.
  const int above = std::min(ft.height, lettersTop - firstRow);  // the box's rows [0, above)
  for (int y = 0; y < above; ++y) {
    for (int x = 0; x < ft.width; ++x) {
      if (!ft.At(x, y)) continue;
      // The block around ink in the last row above also covers the row below it, so the letter's
      // cells right under a touching mark are held too.
      for (int ny = std::max(0, y - 1); ny <= std::min(ft.height - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(ft.width - 1, x + 1); ++nx) {
          held[static_cast<std::size_t>(ny) * static_cast<std::size_t>(ft.width) + static_cast<std::size_t>(nx)] = 1;
        }
      }
    }
  }
  return held;
}

std::vector<StrokeEnd> StrokeEnds(const BitBox& ft, const EyeSearchDefaults& d) {
  std::vector<StrokeEnd> ends;
  // The same scan runs twice, along rows and then down columns; at swaps the coordinates.
  for (const bool across : {true, false}) {
    const int lines = across ? ft.height : ft.width, length = across ? ft.width : ft.height;
    const auto at = [&](int line, int i) { return across ? ft.At(i, line) : ft.At(line, i); };
    for (int line = 0; line < lines; ++line) {
      for (int i = 0; i < length;) {
        if (!at(line, i)) {
          ++i;
          continue;
        }
        int e = i;
        while (e + 1 < length && at(line, e + 1)) ++e;
        bool open[2] = {true, true};  // paper along the run on the line before and after
        for (int side = 0; side < 2; ++side) {
          // The test runs one cell past each end of the run, so a diagonal touch closes that side.
          // A run on the box's edge is open outward.
          for (int k = i - 1; k <= e + 1 && open[side]; ++k) open[side] = !at(line + (side ? 1 : -1), k);
        }
        const int runLength = e - i + 1;
        // One open side is enough. Runs along a row count at any length, runs down a column only
        // from armMinRows to armRows.
        if ((open[0] || open[1]) && (across || (runLength >= d.armMinRows && runLength <= d.armRows))) {
          ends.push_back({line, i, e + 1, across, across && runLength <= d.endRunColumns});
        }
        i = e + 1;
      }
    }
  }
  return ends;
}

bool EndHolds(const StrokeEnd& end, const BitBox& ink) {
  const auto at = [&](int k) { return k >= end.from && k < end.to && (end.across ? ink.At(k, end.line) : ink.At(end.line, k)); };
  // For a run [4, 8) this asks for ink at 4 or 5 and at 7 or 6. The range check in at covers a run
  // of one cell, where both halves fall back on that cell.
  if (end.across && end.extent) return (at(end.from) || at(end.from + 1)) && (at(end.to - 1) || at(end.to - 2));
  for (int k = end.from; k < end.to; ++k) {
    if (at(k)) return true;
  }
  return false;
}

std::vector<FreeTypeStem> FreeTypeStems(const BitBox& ft, int longest, int cellRows, int middleFrom, int middleTo,
                                        const EyeSearchDefaults& d) {
  // With a share of 0.25, a floor of 12 and 32 cell rows the share asks for 5 rows. At or under
  // the floor it adds nothing and freetypeStemRows stands.
  const int minRows = std::max(d.freetypeStemRows, static_cast<int>(d.freetypeStemShare * (cellRows - d.freetypeStemCellFloor)));
  std::vector<std::vector<StemRow>> rows(static_cast<std::size_t>(ft.height));
  for (int y = 0; y < ft.height; ++y) {
    for (int x = 0; x < ft.width;) {
      if (!ft.At(x, y)) {
        ++x;
        continue;
      }
      int e = x;
      while (ft.At(e + 1, y)) ++e;
      rows[static_cast<std::size_t>(y)].push_back({y, x, e - x + 1});
      x = e + 1;
    }
  }
  // The first run from the left in the next row whose start and length each differ by at most one.
  // The pointers stay valid because rows is complete by now.
  const auto below = [&](const StemRow& run) -> const StemRow* {
    if (run.y + 1 >= ft.height) return nullptr;
    for (const StemRow& r : rows[static_cast<std::size_t>(run.y + 1)]) {
      if (std::abs(r.length - run.length) <= 1 && std::abs(r.start - run.start) <= 1) return &r;
    }
    return nullptr;
  };
  // Flags a run at its first cell once a chain has taken it, so that a stem's lower rows do not
  // start stems of their own. Following a chain down does not consult it, so two chains may share
  // lower runs.
  std::vector<std::uint8_t> done(ft.bits.size(), 0);
  const auto mark = [&](const StemRow& r) -> std::uint8_t& {
    return done[static_cast<std::size_t>(r.y) * static_cast<std::size_t>(ft.width) + static_cast<std::size_t>(r.start)];
  };
  std::vector<FreeTypeStem> stems;
  for (int y = 0; y < ft.height; ++y) {
    for (const StemRow& top : rows[static_cast<std::size_t>(y)]) {
      if (top.length > longest || mark(top)) continue;
      FreeTypeStem stem;
      stem.rows.push_back(top);
      for (const StemRow* r = below(top); r; r = below(*r)) stem.rows.push_back(*r);
      for (const StemRow& r : stem.rows) {
        mark(r) = 1;
        stem.slanted |= r.start != top.start;
      }
      // An italic's stem down the lowercase's middle rows, where the letters' weight is read,
      // is held from freetypeStemRows rows on, every row of it in the middle.
      const auto inMiddle = [&](const StemRow& r) { return r.y >= middleFrom && r.y < middleTo; };
      const bool middle = stem.slanted && std::any_of(stem.rows.begin(), stem.rows.end(), inMiddle);
      // If minRows is 5 and freetypeSlantedStemRows 3, an upright stem needs 5 rows and a slanted
      // one 3. The count is taken before the join rows are cut.
      const int least = middle ? d.freetypeStemRows : stem.slanted ? std::min(minRows, d.freetypeSlantedStemRows) : minRows;
      if (static_cast<int>(stem.rows.size()) < least) continue;
      // Its first and last rows meet an arch, a serif or a bowl: they are left to the moves.
      const std::size_t join = static_cast<std::size_t>(d.freetypeStemJoinRows);
      // With one join row, a stem is cut only from 5 rows on, so at least 3 remain. The cut at
      // either end stops at a row in the middle, upright or slanted.
      if (stem.rows.size() >= 2 * join + 3) {
        for (std::size_t k = 0; k < join && !inMiddle(stem.rows.front()); ++k) stem.rows.erase(stem.rows.begin());
        for (std::size_t k = 0; k < join && !inMiddle(stem.rows.back()); ++k) stem.rows.pop_back();
      }
      stems.push_back(std::move(stem));
    }
  }
  return stems;
}

}  // namespace trichrome::quality
