// SPDX-License-Identifier: MIT
// The pricing of a move: the error's gradients over the box, and the exact change of the error
// that a set of toggles makes, by the phase-averaged kernels.
#include "quality/EyeSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "quality/EyeProtections.h"

namespace trichrome::quality {

// Keeps gradient_, the running sum of the kernels around the coverage and the ink, and prices
// moves from it. Gradients adds the share of each cell with coverage or ink; Price then reads the
// change of a quadratic error off gradient_ without touching the ink. Once a move is taken, Commit
// passes its toggles to Spread, so that the next price starts from the new ink.
void EyeSearch::Gradients() {
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      const std::size_t c = Cell(x, y);
      if (coverage_[c] != 0 && ink_[c]) {
        SpreadBoth(x, y, coverage_[c]);
      } else if (coverage_[c] != 0) {
        Spread(x, y, coverage_[c], true);
      } else if (ink_[c]) {
        Spread(x, y, 1, false);
      }
    }
  }
}

void EyeSearch::SpreadBoth(int sx, int sy, double coverage) {
  const int reachX = kernels_.Columns(), reachY = kernels_.Rows();
  const int xa = std::max(0, sx - reachX), xb = std::min(w_ - 1, sx + reachX);
  const int ya = std::max(0, sy - reachY), yb = std::min(h_ - 1, sy + reachY);
  work_ += 2 * static_cast<std::int64_t>(xb - xa + 1) * (yb - ya + 1);
  for (int y = ya; y <= yb; ++y) {
    // Moving the row pointers back by sx lets x index kernel and gradient alike: with sx = 5, x =
    // 3 reads the kernel at offset -2.
    const double* ia = kernels_.IARow(y - sy) - sx;
    const double* aa = kernels_.AARow(y - sy) - sx;
    double* g = &gradient_[Cell(0, y)];
    for (int x = xa; x <= xb; ++x) g[x] += coverage * ia[x] + aa[x];
  }
}

// The amount may be negative: Commit passes -1 for ink taken, which takes back what that cell's
// ink had added.
void EyeSearch::Spread(int sx, int sy, double amount, bool coverage) {
  const int reachX = kernels_.Columns(), reachY = kernels_.Rows();
  const int xa = std::max(0, sx - reachX), xb = std::min(w_ - 1, sx + reachX);
  const int ya = std::max(0, sy - reachY), yb = std::min(h_ - 1, sy + reachY);
  work_ += static_cast<std::int64_t>(xb - xa + 1) * (yb - ya + 1);
  for (int y = ya; y <= yb; ++y) {
    const double* k = (coverage ? kernels_.IARow(y - sy) : kernels_.AARow(y - sy)) - sx;
    double* g = &gradient_[Cell(0, y)];
    for (int x = xa; x <= xb; ++x) g[x] += amount * k[x];
  }
}

double EyeSearch::Price(const Toggle* t, int n) {
  work_ += d_.pairWork * static_cast<std::int64_t>(n) * n;
  // A toggle's own term is AA(0, 0) either way, as delta squared is 1. With a gradient of -0.3 and
  // AA(0, 0) of 0.2, adding ink gives 2 * -0.3 + 0.2 = -0.4, a gain.
  if (n == 1) return 2 * t[0].delta * gradient_[static_cast<std::size_t>(t[0].cell)] + kernels_.AA(0, 0);
  placed_.resize(static_cast<std::size_t>(n));
  double d = 0, self = 0;
  for (int i = 0; i < n; ++i) {
    placed_[static_cast<std::size_t>(i)] = {t[i].cell % w_, t[i].cell / w_, t[i].delta};
    d += 2 * t[i].delta * gradient_[static_cast<std::size_t>(t[i].cell)];
  }
  // Each pair once, counted twice (the form is symmetric), and each toggle with itself.
  const int reach = kernels_.Columns();
  for (int i = 0; i < n; ++i) {
    const Placed& a = placed_[static_cast<std::size_t>(i)];
    self += kernels_.AA(0, 0);
    for (int j = i + 1; j < n; ++j) {
      const Placed& b = placed_[static_cast<std::size_t>(j)];
      const double* row = kernels_.AARow(a.y - b.y);
      const int dx = a.x - b.x;
      // A swap's deltas have opposite signs, so a kernel value of 0.1 between its cells changes
      // the price by -0.2.
      if (row && dx >= -reach && dx <= reach) d += 2 * a.delta * b.delta * row[dx];
    }
  }
  return d + self;
}

}  // namespace trichrome::quality
