// SPDX-License-Identifier: MIT
// The horizontal bars: found in FreeType's image where the outline has a bar of the font's
// class, drawn with the class's rows, held.
#include "quality/EyeSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace trichrome::quality {

void EyeSearch::HoldBars() {
  if (!decisions_ || decisions_->bar.length <= 0) return;
  const StemClass& cls = decisions_->bar;
  int first = -1, last = -1;
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      if (!freetype_[Cell(x, y)]) continue;
      if (first < 0) first = y;
      last = y;
    }
  }
  if (first < 0) return;
  // Per column, FreeType's runs of ink [top, bottom) clear of the ink's first and last rows.
  std::vector<std::vector<std::pair<int, int>>> columns(static_cast<std::size_t>(w_));
  for (int x = 0; x < w_; ++x) {
    for (int y = 0; y < h_;) {
      if (!freetype_[Cell(x, y)]) {
        ++y;
        continue;
      }
      int e = y;
      while (e < h_ && freetype_[Cell(x, e)]) ++e;
      if (y > first && e - 1 < last && e - y <= d_.barMaxRows) columns[static_cast<std::size_t>(x)].emplace_back(y, e);
      y = e;
    }
  }
  const auto has = [&](int x, std::pair<int, int> run) {
    const auto& c = columns[static_cast<std::size_t>(x)];
    return std::find(c.begin(), c.end(), run) != c.end();
  };
  const double reach = std::max(d_.barClassRows, d_.fontClassShare * cls.width);
  for (int x = 0; x < w_; ++x) {
    for (const std::pair<int, int>& run : columns[static_cast<std::size_t>(x)]) {
      if (x > 0 && has(x - 1, run)) continue;  // not the bar's first column
      int right = x + 1;
      while (right < w_ && has(right, run)) ++right;
      const int top = run.first, bottom = run.second;
      if (!InCell(top - 1) || !InCell(bottom)) continue;
      // Its columns that nothing else decides (a stem's band beside it, a protection of its
      // rows; the paper above and below may be held, as beyond an alignment row): the longest
      // span of them.
      int from = x, to = x;
      for (int c = x; c < right;) {
        const auto free = [&](int col) {
          for (int y = top - 1; y <= bottom; ++y) {
            if ((y >= top && y < bottom && frozen_[Cell(col, y)]) || stemCell_[Cell(col, y)] || weightOf_[Cell(col, y)] >= 0) {
              return false;
            }
          }
          return true;
        };
        if (!free(c)) {
          ++c;
          continue;
        }
        int e = c;
        while (e < right && free(e)) ++e;
        if (e - c > to - from) from = c, to = e;
        c = e;
      }
      // The outline's thickness down the bar's middle column, a row beyond it each way.
      const int middle = to - from >= d_.barMinColumns ? (from + to) / 2 : (x + right) / 2;
      double thickness = 0;
      for (int y = std::max(0, top - 2); y < std::min(h_, bottom + 2); ++y) thickness += coverage_[Cell(middle, y)];
      if (std::abs(thickness - cls.width) > (cls.keepFreeTypes ? d_.barKeepRows : reach)) continue;
      // The class's rows: a row added or taken where the outline covers more or less.
      const auto covered = [&](int y) {
        double sum = 0;
        for (int c = x; c < right; ++c) sum += y >= 0 && y < h_ ? coverage_[Cell(c, y)] : 0;
        return sum;
      };
      int newTop = top, newBottom = bottom;
      const int rows = bottom - top;
      const int length = cls.keepFreeTypes ? rows : cls.length;
      if (length == rows + 1) {
        (covered(top - 1) >= covered(bottom) ? newTop : newBottom) += covered(top - 1) >= covered(bottom) ? -1 : 1;
      } else if (length == rows - 1) {
        (covered(top) < covered(bottom - 1) ? newTop : newBottom) += covered(top) < covered(bottom - 1) ? 1 : -1;
      } else if (length != rows) {
        continue;
      }
      // A bar of other rows than FreeType's is drawn so over its free columns, at least a
      // pixel of them; one of FreeType's rows is kept over all of its columns.
      if (length != rows && to - from < d_.barMinColumns) continue;
      if (!InCell(newTop - 1) || !InCell(newBottom)) continue;
      // The bar's rows drawn: its free columns' whole, FreeType's ink in the others (where a
      // stem's run or the search may have cut it where it meets a stem or a side).
      std::vector<Toggle> t;
      for (int c = x; c < right; ++c) {
        const bool own = c >= from && c < to;
        for (int y = own ? std::min(top, newTop) : top; y < (own ? std::max(bottom, newBottom) : bottom); ++y) {
          const bool want = own ? y >= newTop && y < newBottom : true;
          if (!own && frozen_[Cell(c, y)]) continue;
          if (want != static_cast<bool>(ink_[Cell(c, y)])) t.push_back({static_cast<int>(Cell(c, y)), want ? 1 : -1});
        }
      }
      if (!t.empty() && !Force(t.data(), static_cast<int>(t.size()))) continue;
      // Held: its free columns with the paper above and below, its ink in the others, so that
      // no stem's move notches it where it joins.
      // Kept as FreeType drew it, the bar keeps FreeType's rows on either side over all its
      // columns too: the stem or the bowl's side it crosses neither swells nor thins at it.
      for (int c = x; c < right; ++c) {
        const bool own = c >= from && c < to;
        for (int y = own || cls.keepFreeTypes ? newTop - 1 : top; y < (own || cls.keepFreeTypes ? newBottom + 1 : bottom); ++y) {
          if (own || cls.keepFreeTypes || ink_[Cell(c, y)]) Freeze(Cell(c, y));
        }
      }
    }
  }
}

}  // namespace trichrome::quality
