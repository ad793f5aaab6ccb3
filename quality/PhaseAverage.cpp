// SPDX-License-Identifier: MIT
#include "quality/PhaseAverage.h"

namespace trichrome::quality {

// Rebuilds the phase-averaged kernel tables whenever the eye model's reach changes. The model is
// grown first, then the reach it reports sizes both tables, and each offset gets the mean over the
// three phases of the model's luminance and colour parts.
void PhaseAverage::Reach(int columns, int rows) {
  model_.Reach(columns, rows);
  // The model grows with room to spare and stops where its kernels vanish: follow it.
  const int c = model_.ReachedColumns(), r = model_.ReachedRows();
  if (c == columns_ && r == rows_) return;
  columns_ = c;
  rows_ = r;
  const std::size_t width = static_cast<std::size_t>(2 * c + 1);
  aa_.assign(width * static_cast<std::size_t>(r + 1), 0);
  ia_.assign(width * static_cast<std::size_t>(r + 1), 0);
  for (int dy = 0; dy <= r; ++dy) {
    // Points at dx = 0, the middle of the row, so that negative offsets index it directly.
    double* aa = &aa_[static_cast<std::size_t>(dy) * width + static_cast<std::size_t>(c)];
    double* ia = &ia_[static_cast<std::size_t>(dy) * width + static_cast<std::size_t>(c)];
    for (int dx = -c; dx <= c; ++dx) {
      double a = 0, i = 0;
      for (int p = 0; p < 3; ++p) {
        const EyeModel::Pair& k = model_.AA(p, EyeModel::Phase(p - dx), dx, dy);
        const EyeModel::Pair& j = model_.IA(p, dx, dy);
        a += k.l + k.c;
        i += j.l + j.c;
      }
      aa[dx] = a / 3;
      ia[dx] = i / 3;
    }
  }
}

}  // namespace trichrome::quality
