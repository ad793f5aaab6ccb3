// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "quality/EyeModel.h"

namespace trichrome::quality {

// The eye model's form averaged over the three pen phases at which running text draws a
// glyph. A glyph's bitmap is drawn wherever the pen stands, and advances fall on each third
// of a pixel about equally often; averaged over the three, the kernel between two cells no
// longer depends on their stripes, only on their offset:
//   AA(dx, dy) = 1/3 sum over p of AA[p][p - dx](dx, dy),   IA(dx, dy) = 1/3 sum over p of IA[p](dx, dy).
// So the averaged error of a glyph is a plain correlation of its ink and coverage: a change
// priced with these kernels is priced at every phase at once, at a third of the cost.
//
// Rows are kept whole and centred (offsets -columns..columns), one value per offset (the
// luminance and colour parts summed), for loops along a row without a branch.
class PhaseAverage {
 public:
  explicit PhaseAverage(EyeModel& model) : model_(model) {}

  // Reaches offsets of `columns` and `rows`, as far as the model's kernels go.
  void Reach(int columns, int rows);
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }

  // Row `dy` of a kernel, indexed by dx from -Columns() to Columns(); null beyond Rows().
  const double* AARow(int dy) const { return RowOf(aa_, dy); }
  const double* IARow(int dy) const { return RowOf(ia_, dy); }
  double AA(int dx, int dy) const {
    const double* row = AARow(dy);
    return row && dx >= -columns_ && dx <= columns_ ? row[dx] : 0;
  }

 private:
  const double* RowOf(const std::vector<double>& t, int dy) const {
    dy = dy < 0 ? -dy : dy;
    if (dy > rows_) return nullptr;
    return &t[static_cast<std::size_t>(dy) * static_cast<std::size_t>(2 * columns_ + 1) + static_cast<std::size_t>(columns_)];
  }

  EyeModel& model_;
  int columns_ = -1, rows_ = -1;
  std::vector<double> aa_, ia_;
};

}  // namespace trichrome::quality
