// SPDX-License-Identifier: MIT
#include "quality/GlyphScore.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace trichrome::quality {
namespace {

enum class Term { II, IA, AA };

// An image's cells with ink, row by row: the sums below visit only these.
struct Sparse {
  struct Cell {
    int column;
    int phase;
    double value;
  };
  struct Row {
    int row;  // from the baseline down
    std::vector<Cell> cells;
  };
  std::vector<Row> rows;
};

Sparse SparseOf(const InkImage& image) {
  Sparse s;
  for (int y = 0; y < image.height; ++y) {
    Sparse::Row row{y - image.top, {}};
    for (int x = 0; x < image.width; ++x) {
      const double v = image.At(x, y);
      if (v != 0) row.cells.push_back({image.left + x, EyeModel::Phase(image.left + x), v});
    }
    if (!row.cells.empty()) s.rows.push_back(std::move(row));
  }
  return s;
}

// Sum over the cells m of `a` and n of `b` of a_m b_n kernel(m - n), the kernel chosen by the
// term and the cells' phases.
// With `a` and `b` the same image and a symmetric term, each pair of rows is taken once and
// counted twice.
Energy Cross(const EyeModel& model, Term term, const Sparse& a, const Sparse& b) {
  Energy e;
  const int reachX = model.ReachedColumns();
  const bool symmetric = &a == &b;
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    const Sparse::Row& ra = a.rows[i];
    for (std::size_t j = symmetric ? i : 0; j < b.rows.size(); ++j) {
      const Sparse::Row& rb = b.rows[j];
      const double twice = symmetric && j != i ? 2 : 1;
      const int dy = ra.row - rb.row;
      if (std::abs(dy) > model.ReachedRows()) continue;
      const EyeModel::Pair* ii = model.IIRow(dy);
      for (const Sparse::Cell& ca : ra.cells) {
        const EyeModel::Pair* rows[3];
        for (int p = 0; p < 3; ++p) {
          rows[p] = term == Term::II ? ii : term == Term::IA ? model.IARow(p, dy) : model.AARow(ca.phase, p, dy);
        }
        double l = 0, c = 0;
        for (const Sparse::Cell& cb : rb.cells) {
          const int dx = std::abs(ca.column - cb.column);
          if (dx > reachX) continue;
          const EyeModel::Pair& k = rows[cb.phase][dx];
          l += cb.value * k.l;
          c += cb.value * k.c;
        }
        e.luminance += twice * ca.value * l;
        e.colour += twice * ca.value * c;
      }
    }
  }
  return e;
}

void ReachFor(EyeModel& model, const InkImage& a, const InkImage& b) {
  const int left = std::min(a.left, b.left), right = std::max(a.left + a.width, b.left + b.width);
  const int top = std::max(a.top, b.top), bottom = std::min(a.top - a.height, b.top - b.height);
  model.Reach(right - left, top - bottom);
}

}  // namespace

Energy IdealEnergy(EyeModel& model, const InkImage& ideal) {
  ReachFor(model, ideal, ideal);
  const Sparse i = SparseOf(ideal);
  return Cross(model, Term::II, i, i);
}

Energy ShownEnergy(EyeModel& model, const InkImage& shown, const InkImage& ideal) {
  ReachFor(model, shown, ideal);
  const Sparse a = SparseOf(shown);
  Energy e = Cross(model, Term::AA, a, a);
  const Energy cross = Cross(model, Term::IA, SparseOf(ideal), a);
  e.luminance += 2 * cross.luminance;
  e.colour += 2 * cross.colour;
  return e;
}

Energy GlyphEnergy(EyeModel& model, const InkImage& shown, const InkImage& ideal) {
  Energy e = IdealEnergy(model, ideal);
  e += ShownEnergy(model, shown, ideal);
  return e;
}

}  // namespace trichrome::quality
