// SPDX-License-Identifier: MIT
#include "quality/GlyphScore.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace trichrome::quality {
namespace {

enum class Term { II, IA, AA };

// A luminance and a colour value, summed side by side (the same operations on each).
using Two = double __attribute__((vector_size(16)));
// Entry j of a kernel line's paired running sums.
Two Pair(const double* sums, int j) {
  Two t;
  std::memcpy(&t, sums + 2 * static_cast<std::ptrdiff_t>(j), sizeof t);
  return t;
}

// An image's cells with ink, row by row: the sums below visit only these, one by one as
// first cells and as runs of one value as second cells (a stem's ink, the inside of an
// outline's coverage), each run summed through the kernel line's running sums.
struct Sparse {
  struct Cell {
    int column;
    int phase;
    double value;
  };
  struct Run {
    int first, last;  // columns, inclusive
    double value;
  };
  struct Row {
    int row;  // from the baseline down
    std::vector<Cell> cells;
    std::vector<Run> runs;
  };
  std::vector<Row> rows;
};

Sparse SparseOf(const InkImage& image) {
  Sparse s;
  s.rows.reserve(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    Sparse::Row row{y - image.top, {}, {}};
    row.cells.reserve(static_cast<std::size_t>(image.width));
    for (int x = 0; x < image.width; ++x) {
      const double v = image.At(x, y);
      if (v == 0) continue;
      const int column = image.left + x;
      row.cells.push_back({column, EyeModel::Phase(column), v});
      if (!row.runs.empty() && row.runs.back().last == column - 1 && row.runs.back().value == v) {
        row.runs.back().last = column;
      } else {
        row.runs.push_back({column, column, v});
      }
    }
    if (!row.cells.empty()) s.rows.push_back(std::move(row));
  }
  return s;
}

// Sum over the cells m of `a` and n of `b` of a_m b_n kernel(m - n), the kernel chosen by the
// term and the cells' phases, or its mean over the three phases at which the pen may stand
// (`averaged`: the images moved together by 0, 1 and 2 columns). With `a` and `b` the same
// image and a symmetric term, each pair of rows is taken once and counted twice.
// Each first cell runs along the second row's runs through one kernel line's running sums.
Energy Cross(const EyeModel& model, Term term, const Sparse& a, const Sparse& b, bool averaged) {
  using K = EyeModel::Kernel;
  const K kernel = term == Term::II ? K::II
                   : term == Term::IA ? (averaged ? K::MeanIA : K::IA)
                                      : (averaged ? K::MeanAA : K::AA);
  Energy e;
  const int reach = model.ReachedColumns();
  const bool symmetric = &a == &b;
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    const Sparse::Row& ra = a.rows[i];
    for (std::size_t j = symmetric ? i : 0; j < b.rows.size(); ++j) {
      const Sparse::Row& rb = b.rows[j];
      const double twice = symmetric && j != i ? 2 : 1;
      const int dy = ra.row - rb.row;
      if (std::abs(dy) > model.ReachedRows()) continue;
      // Every pair of the two rows within the kernel's reach: no test per pair.
      const bool within = std::max(ra.cells.back().column - rb.cells.front().column,
                                   rb.cells.back().column - ra.cells.front().column) <= reach;
      // The kernel line of each phase of the first cell.
      const std::array<EyeModel::Line, 3> lines{model.KernelLine(kernel, 0, dy), model.KernelLine(kernel, 1, dy),
                                                model.KernelLine(kernel, 2, dy)};
      double l = 0, c = 0;
      for (const Sparse::Cell& ca : ra.cells) {
        // The second cell v = column - ca.column to the right: entries v + reach, and the sum
        // over a run [lo, hi] of them is Sum[hi + reach + 1] - Sum[lo + reach].
        const EyeModel::Line& k = lines[static_cast<std::size_t>(ca.phase)];
        const int from = reach - ca.column, to = reach + 1 - ca.column;
        // Luminance and colour side by side, each as its own sum.
        Two s{0, 0};
        if (within) {
          for (const Sparse::Run& run : rb.runs) {
            s += run.value * (Pair(k.sums, run.last + to) - Pair(k.sums, run.first + from));
          }
        } else {
          for (const Sparse::Run& run : rb.runs) {
            const int lo = std::max(run.first - ca.column, -reach), hi = std::min(run.last - ca.column, reach);
            if (lo > hi) continue;
            s += run.value * (Pair(k.sums, hi + reach + 1) - Pair(k.sums, lo + reach));
          }
        }
        l += ca.value * s[0];
        c += ca.value * s[1];
      }
      e.luminance += twice * l;
      e.colour += twice * c;
    }
  }
  return e;
}

void ReachFor(EyeModel& model, const InkImage& a, const InkImage& b) {
  const int left = std::min(a.left, b.left), right = std::max(a.left + a.width, b.left + b.width);
  const int top = std::max(a.top, b.top), bottom = std::min(a.top - a.height, b.top - b.height);
  model.Reach(right - left, top - bottom);
}

Energy Shown(EyeModel& model, const InkImage& shown, const Sparse& ideal, bool averaged) {
  const Sparse a = SparseOf(shown);
  Energy e = Cross(model, Term::AA, a, a, averaged);
  const Energy cross = Cross(model, Term::IA, ideal, a, averaged);
  e.luminance += 2 * cross.luminance;
  e.colour += 2 * cross.colour;
  return e;
}

}  // namespace

Energy IdealEnergy(EyeModel& model, const InkImage& ideal) {
  ReachFor(model, ideal, ideal);
  const Sparse i = SparseOf(ideal);
  return Cross(model, Term::II, i, i, false);
}

Energy ShownEnergy(EyeModel& model, const InkImage& shown, const InkImage& ideal) {
  ReachFor(model, shown, ideal);
  return Shown(model, shown, SparseOf(ideal), false);
}

Energy PhaseMeanShownEnergy(EyeModel& model, const InkImage& shown, const InkImage& ideal) {
  ReachFor(model, shown, ideal);
  return Shown(model, shown, SparseOf(ideal), true);
}

std::vector<Energy> EnergiesAgainstIdeal(EyeModel& model, const InkImage& ideal, const std::vector<const InkImage*>& shown) {
  ReachFor(model, ideal, ideal);
  for (const InkImage* s : shown) ReachFor(model, *s, ideal);
  const Sparse i = SparseOf(ideal);
  std::vector<Energy> energies{Cross(model, Term::II, i, i, false)};
  for (const InkImage* s : shown) energies.push_back(Shown(model, *s, i, false));
  return energies;
}

Energy GlyphEnergy(EyeModel& model, const InkImage& shown, const InkImage& ideal) {
  Energy e = IdealEnergy(model, ideal);
  e += ShownEnergy(model, shown, ideal);
  return e;
}

}  // namespace trichrome::quality
