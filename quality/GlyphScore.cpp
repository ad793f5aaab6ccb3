#include "quality/GlyphScore.h"

#include <algorithm>
#include <cstdlib>

namespace trichrome::quality {
namespace {

enum class Term { II, IA, AA };

// Sum over the cells m of `a` and n of `b` of a_m b_n kernel(m - n), the kernel chosen by the
// term and the cells' phases.
Energy Cross(const EyeModel& model, Term term, const InkImage& a, const InkImage& b) {
  Energy e;
  if (a.Empty() || b.Empty()) return e;
  const int reachX = model.ReachedColumns();
  for (int ya = 0; ya < a.height; ++ya) {
    const int rowA = ya - a.top;
    for (int yb = 0; yb < b.height; ++yb) {
      const int dy = rowA - (yb - b.top);
      if (std::abs(dy) > model.ReachedRows()) continue;
      for (int xa = 0; xa < a.width; ++xa) {
        const double va = a.At(xa, ya);
        if (va == 0) continue;
        const int colA = a.left + xa;
        const int phaseA = EyeModel::Phase(colA);
        // The cells of b's row within reach of this cell.
        const int first = std::max(0, colA - reachX - b.left);
        const int last = std::min(b.width - 1, colA + reachX - b.left);
        const EyeModel::Pair* rows[3];
        for (int p = 0; p < 3; ++p) {
          rows[p] = term == Term::II ? model.IIRow(dy) : term == Term::IA ? model.IARow(p, dy) : model.AARow(phaseA, p, dy);
        }
        double l = 0, c = 0;
        for (int xb = first; xb <= last; ++xb) {
          const double vb = b.At(xb, yb);
          if (vb == 0) continue;
          const int colB = b.left + xb;
          const EyeModel::Pair& k = rows[EyeModel::Phase(colB)][std::abs(colA - colB)];
          l += vb * k.l;
          c += vb * k.c;
        }
        e.luminance += va * l;
        e.colour += va * c;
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
  return Cross(model, Term::II, ideal, ideal);
}

Energy ShownEnergy(EyeModel& model, const InkImage& shown, const InkImage& ideal) {
  ReachFor(model, shown, ideal);
  Energy e = Cross(model, Term::AA, shown, shown);
  const Energy cross = Cross(model, Term::IA, ideal, shown);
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
