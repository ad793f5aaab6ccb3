// SPDX-License-Identifier: MIT
#include "quality/EyeModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trichrome::quality {
namespace {

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;

// XYZ to the opponent channels of S-CIELAB: luminance, red-green, blue-yellow.
constexpr Mat kOpponent{{{0.2787336, 0.7218031, -0.1065520},
                         {-0.4487736, 0.2898056, 0.0771569},
                         {0.0859513, -0.5899859, 0.5011089}}};

// sRGB's primaries at full light, XYZ; white (their sum) has Y = 1.
constexpr Mat kPrimaries{{{0.4124, 0.2126, 0.0193}, {0.3576, 0.7152, 0.1192}, {0.1805, 0.0722, 0.9505}}};

// Each channel's spatial filter: weights and spreads in degrees, where a spread s stands for
// exp(-r^2 / s^2). The weights are scaled so that each filter, its widest part included,
// sums to 1.
struct Part {
  int channel;
  double weight, spread;
};
constexpr Part kParts[] = {
    {0, 0.921 / 0.918, 0.0283}, {0, 0.105 / 0.918, 0.133},  // -0.108 at 4.336 degrees left out
    {1, 0.531 / 0.861, 0.0392}, {1, 0.330 / 0.861, 0.494},
    {2, 0.488 / 0.859, 0.0536}, {2, 0.371 / 0.859, 0.386},
};

Vec Times(const Mat& m, const Vec& v) {
  Vec r{};
  for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return r;
}

Mat Inverse(const Mat& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  Mat r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
      r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
    }
  }
  return r;
}

// The second integral of the normal density of deviation s, less its linear part for
// x > 0: psi(x) = x Phi(x/s) + s^2 phi(x) = max(x, 0) + Tail(x), where Tail decays both ways.
double Tail(double x, double s) {
  const double ax = std::fabs(x);
  const double phi = std::exp(-ax * ax / (2 * s * s)) / (s * std::sqrt(2 * std::numbers::pi));
  return -ax * 0.5 * std::erfc(ax / (s * std::numbers::sqrt2)) + s * s * phi;
}

}  // namespace

EyeModel::EyeModel(const Panel& panel) : panel_(panel) {
  // One pixel's angle, in degrees.
  const double pixel = 2 * std::atan(panel.pitchMm / 20.0 / panel.distanceCm) * 180 / std::numbers::pi;
  double widest = 0;
  for (const Part& p : kParts) {
    gaussians_.push_back({p.channel, p.weight, p.spread / pixel / std::numbers::sqrt2});
    widest = std::max(widest, gaussians_.back().sigma);
  }
  // A pair's deviation is at most sqrt(2) times the widest; six of them and a box beyond,
  // the kernels are below a billionth of their peak.
  const double reach = 6 * std::numbers::sqrt2 * widest + 1;
  maxColumns_ = static_cast<int>(std::ceil(reach * 3));
  maxRows_ = static_cast<int>(std::ceil(reach));

  const Mat opponentToXyz = Inverse(kOpponent);
  const Vec white{kPrimaries[0][0] + kPrimaries[1][0] + kPrimaries[2][0],
                  kPrimaries[0][1] + kPrimaries[1][1] + kPrimaries[2][1],
                  kPrimaries[0][2] + kPrimaries[1][2] + kPrimaries[2][2]};
  // CIELAB's derivatives at the white point (f'(1) = 1/3), on XYZ.
  const Mat lab{{{0, 116.0 / 3 / white[1], 0},
                 {500.0 / 3 / white[0], -500.0 / 3 / white[1], 0},
                 {0, 200.0 / 3 / white[1], -200.0 / 3 / white[2]}}};
  Mat m{};  // opponent to linearised CIELAB
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      m[i][j] = lab[i][0] * opponentToXyz[0][j] + lab[i][1] * opponentToXyz[1][j] + lab[i][2] * opponentToXyz[2][j];
    }
  }
  for (int k = 0; k < 3; ++k) {
    for (int l = 0; l < 3; ++l) {
      qL_[k][l] = m[0][k] * m[0][l];
      qC_[k][l] = m[1][k] * m[1][l] + m[2][k] * m[2][l];
    }
  }
  white_ = Times(kOpponent, white);
  for (int phase = 0; phase < 3; ++phase) {
    const int primary = panel.order == StripeOrder::Rgb ? phase : 2 - phase;
    // A sub-pixel is a third of the pixel: lit alone, its stripe shows three times the light.
    const Vec p{3 * kPrimaries[primary][0], 3 * kPrimaries[primary][1], 3 * kPrimaries[primary][2]};
    stripe_[phase] = Times(kOpponent, panel.order == StripeOrder::None ? white : p);
  }
  Reach(0, 0);
}

void EyeModel::Reach(int columns, int rows) {
  columns = std::min(std::max(columns, 0), maxColumns_);
  rows = std::min(std::max(rows, 0), maxRows_);
  if (columns <= columns_ && rows <= rows_) return;
  // Grown with room to spare, so that a font's glyphs rebuild it a few times at most.
  columns_ = std::min(maxColumns_, std::max({columns, columns_ + columns_ / 2, 24}));
  rows_ = std::min(maxRows_, std::max({rows, rows_ + rows_ / 2, 12}));
  Build();
}

void EyeModel::BuildLines() const {
  const int r = columns_;
  const std::size_t width = 2 * static_cast<std::size_t>(r) + 1;
  lines_.assign(static_cast<std::size_t>(kLineKinds) * static_cast<std::size_t>(rows_ + 1) * LineBlock(width), 0.0);
  for (int kind = 0; kind < kLineKinds; ++kind) {
    const int rho = kind >= 1 && kind <= 3 ? kind - 1 : kind >= 4 && kind <= 6 ? kind - 4 : kind >= 9 ? kind - 9 : 0;
    for (int dy = 0; dy <= rows_; ++dy) {
      double* l = &lines_[(static_cast<std::size_t>(kind) * static_cast<std::size_t>(rows_ + 1) + static_cast<std::size_t>(dy)) * LineBlock(width)];
      double* c = l + width;
      double* t = c + width;
      double* sums = t + width;
      for (int v = -r; v <= r; ++v) {
        const int second = Phase(rho + v);  // the second cell's phase, the first's being rho
        const Pair& k = kind == 0   ? II(v, dy)
                        : kind <= 3 ? IA(second, v, dy)
                        : kind <= 6 ? AA(rho, second, v, dy)
                        : kind == 7 ? At(meanIa_, v, dy)
                        : kind == 8 ? At(meanAa_[static_cast<std::size_t>(Phase(v))], v, dy)
                                    : AA(second, rho, v, dy);
        l[v + r] = k.l;
        c[v + r] = k.c;
        t[v + r] = k.l + k.c;
      }
      sums[0] = sums[1] = 0;
      for (std::size_t j = 0; j < width; ++j) {
        sums[2 * j + 2] = sums[2 * j] + l[j];
        sums[2 * j + 3] = sums[2 * j + 1] + c[j];
      }
    }
  }
}

void EyeModel::Build() {
  lines_.clear();
  const std::size_t nx = static_cast<std::size_t>(columns_) + 1, ny = static_cast<std::size_t>(rows_) + 1;
  ii_.assign(nx * ny, Pair{});
  for (Table& t : ia_) t.assign(nx * ny, Pair{});
  for (Table& t : aa_) t.assign(nx * ny, Pair{});
  // The correlation of each pair of channels' filters, over the offsets: 9 tables.
  std::array<std::vector<double>, 9> channels;
  for (auto& t : channels) t.assign(nx * ny, 0.0);
  // Two boxes of width h at a distance of d boxes, each blurred by a Gaussian, correlated:
  // the Gaussian of the two deviations combined, over the triangle of the two boxes.
  const auto boxCorrelation = [](int d, double h, double s) {
    const double x = d * h;
    const double ramp = d == 0 ? h : 0;  // the second difference of max(x, 0)
    return ramp + Tail(x + h, s) - 2 * Tail(x, s) + Tail(x - h, s);
  };
  // A pair of Gaussians and the same pair swapped share one spread: each unordered pair's
  // correlations are worked out once, and added to the tables in the order of the pairs.
  const std::size_t count = gaussians_.size();
  std::vector<std::vector<double>> ax(count * count), by(count * count);
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = i; j < count; ++j) {
      const double s = std::sqrt(gaussians_[i].sigma * gaussians_[i].sigma + gaussians_[j].sigma * gaussians_[j].sigma);
      std::vector<double>& x = ax[i * count + j];
      std::vector<double>& y = by[i * count + j];
      x.resize(nx);
      y.resize(ny);
      for (std::size_t k = 0; k < nx; ++k) x[k] = boxCorrelation(static_cast<int>(k), 1.0 / 3, s);
      for (std::size_t k = 0; k < ny; ++k) y[k] = boxCorrelation(static_cast<int>(k), 1.0, s);
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < count; ++j) {
      const Gaussian& gi = gaussians_[i];
      const Gaussian& gj = gaussians_[j];
      const std::size_t pair = std::min(i, j) * count + std::max(i, j);
      const std::vector<double>& x = ax[pair];
      const std::vector<double>& y = by[pair];
      std::vector<double>& t = channels[static_cast<std::size_t>(gi.channel * 3 + gj.channel)];
      const double w = gi.weight * gj.weight;
      for (std::size_t r = 0; r < ny; ++r) {
        for (std::size_t c = 0; c < nx; ++c) t[r * nx + c] += w * x[c] * y[r];
      }
    }
  }
  // Each table's weight on a pair of channels: the light vectors of its two cells through
  // the metric. II: paper-white coverage twice; IA: coverage against a stripe's ink, whose
  // light is removed (hence the sign); AA: two stripes' ink.
  const auto form = [](const std::array<std::array<double, 3>, 3>& q, int k, int l, const Vec& p, const Vec& r) {
    return p[k] * q[k][l] * r[l];
  };
  for (int k = 0; k < 3; ++k) {
    for (int l = 0; l < 3; ++l) {
      const std::vector<double>& t = channels[static_cast<std::size_t>(k * 3 + l)];
      const Pair cII{form(qL_, k, l, white_, white_), form(qC_, k, l, white_, white_)};
      std::array<Pair, 3> cIA;
      std::array<Pair, 9> cAA;
      for (int p = 0; p < 3; ++p) {
        cIA[p] = {-form(qL_, k, l, white_, stripe_[p]), -form(qC_, k, l, white_, stripe_[p])};
        for (int q = 0; q < 3; ++q) {
          cAA[p * 3 + q] = {form(qL_, k, l, stripe_[p], stripe_[q]), form(qC_, k, l, stripe_[p], stripe_[q])};
        }
      }
      for (std::size_t i = 0; i < nx * ny; ++i) {
        const double g = t[i];
        ii_[i].l += cII.l * g;
        ii_[i].c += cII.c * g;
        for (int p = 0; p < 3; ++p) {
          ia_[p][i].l += cIA[p].l * g;
          ia_[p][i].c += cIA[p].c * g;
        }
        for (int pq = 0; pq < 9; ++pq) {
          aa_[pq][i].l += cAA[pq].l * g;
          aa_[pq][i].c += cAA[pq].c * g;
        }
      }
    }
  }
  meanIa_.assign(nx * ny, Pair{});
  for (Table& t : meanAa_) t.assign(nx * ny, Pair{});
  for (std::size_t i = 0; i < nx * ny; ++i) {
    for (int p = 0; p < 3; ++p) {
      meanIa_[i].l += ia_[p][i].l / 3;
      meanIa_[i].c += ia_[p][i].c / 3;
      for (int r = 0; r < 3; ++r) {
        const Pair& k = aa_[p * 3 + (p + r) % 3][i];
        meanAa_[r][i].l += k.l / 3;
        meanAa_[r][i].c += k.c / 3;
      }
    }
  }
}

}  // namespace trichrome::quality
