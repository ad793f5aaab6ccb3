// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "quality/Panel.h"

namespace trichrome::quality {

// An error seen by the eye, split as CIELAB splits it: lightness, and the two colour axes.
struct Energy {
  double luminance = 0;
  double colour = 0;
  double Total() const { return luminance + colour; }
  Energy& operator+=(const Energy& e) {
    luminance += e.luminance;
    colour += e.colour;
    return *this;
  }
};

// The panel and the eye, as the quadratic form that scores a glyph.
//
// Each sub-pixel is a third of a pixel wide and a pixel high and lights its own primary
// (sRGB's); the reference is a perfect screen, every point of which shows white at the
// outline's coverage. The difference between the two, as light, goes into the opponent
// colour space of S-CIELAB (Zhang & Wandell) and each channel is blurred by its sum of
// Gaussians; the blurred difference goes back to XYZ and is measured in CIELAB linearised
// around the paper white, so that the error is a quadratic form of the ink: the squared
// lightness difference (the luminance part) plus the squared a* and b* differences (the
// colour part), integrated over the retina. Paper is white and subtracted from both images,
// so only ink and coverage enter.
//
// The form is kept as kernels over the offset between two sub-pixels, exact for boxes of
// light (each Gaussian correlated with the two boxes in closed form): for coverage i and
// ink a on cells m, n,
//   E = sum i_m i_n II(m-n) + 2 sum i_m a_n IA[phase n](m-n) + sum a_m a_n AA[phase m][phase n](m-n).
// The luminance channel's widest Gaussian (over four degrees, a fifth of its weight and
// negative) is left out: over a glyph it is a uniform shift of a few parts in a thousand.
class EyeModel {
 public:
  struct Pair {
    double l = 0;  // luminance part
    double c = 0;  // colour part
  };

  explicit EyeModel(const Panel& panel);

  const Panel& panel() const { return panel_; }

  // Grows the kernels to reach offsets of `columns` sub-pixel columns and `rows` rows, as far
  // as they are not negligible; entries beyond are 0.
  void Reach(int columns, int rows);

  // Which of the three stripes a sub-pixel column shows (the pen stands on a pixel's edge).
  static int Phase(int column) { return ((column % 3) + 3) % 3; }

  const Pair& II(int dx, int dy) const { return At(ii_, dx, dy); }
  const Pair& IA(int phaseInk, int dx, int dy) const { return At(ia_[phaseInk], dx, dy); }
  const Pair& AA(int phaseM, int phaseN, int dx, int dy) const { return At(aa_[phaseM * 3 + phaseN], dx, dy); }

  // Row `dy` of a kernel from offset 0 on (reachedColumns() + 1 entries), or null beyond
  // the rows reached: for loops along a row.
  const Pair* IARow(int phaseInk, int dy) const { return Row(ia_[phaseInk], dy); }
  const Pair* AARow(int phaseM, int phaseN, int dy) const { return Row(aa_[phaseM * 3 + phaseN], dy); }
  const Pair* IIRow(int dy) const { return Row(ii_, dy); }
  // The same averaged over the three phases at which a pen may stand, the image and its
  // ideal moved together: IA's mean over the ink's phase, and AA's over the pairs of phases
  // (p, p + r mod 3), r the second cell's phase less the first's.
  const Pair* MeanIARow(int dy) const { return Row(meanIa_, dy); }
  const Pair* MeanAARow(int r, int dy) const { return Row(meanAa_[r], dy); }
  // A kernel along a row as one contiguous line, for sums over a row of second cells stored
  // densely: entry v + ReachedColumns() is the kernel from a first cell of phase `phase` to
  // the second cell v columns right of it (v from -ReachedColumns() to ReachedColumns()),
  // both cells' phases folded in: luminance, colour and their sum. Made on first use for the
  // kernels reached, and again after they grow; null beyond the rows reached.
  enum class Kernel : std::uint8_t {
    II,      // coverage against coverage
    IA,      // coverage (first) against ink (second)
    AA,      // ink against ink
    MeanIA,  // IA and AA averaged over the pen's three phases (MeanIARow, MeanAARow)
    MeanAA,
    AASecondFirst,  // AA with the second cell's phase first, AA(second, first): the same
                    // kernel, rounded as sums that take the phases in that order
  };
  struct Line {
    const double* l;
    const double* c;
    const double* total;  // l + c
    // The sums of l and of c from the line's start, side by side: entries 2j and 2j + 1 are
    // the sums of l's and of c's entries 0 to j - 1 (j up to 2 * ReachedColumns() + 1), so
    // that a run of second cells of one value costs one difference.
    const double* sums;
  };
  Line KernelLine(Kernel kernel, int phase, int dy) const {
    dy = dy < 0 ? -dy : dy;
    if (dy > rows_) return {nullptr, nullptr, nullptr, nullptr};
    if (lines_.empty()) BuildLines();
    const std::size_t width = 2 * static_cast<std::size_t>(columns_) + 1;
    const std::size_t at = (static_cast<std::size_t>(LineKind(kernel, phase)) * static_cast<std::size_t>(rows_ + 1) +
                            static_cast<std::size_t>(dy)) * LineBlock(width);
    return {&lines_[at], &lines_[at + width], &lines_[at + 2 * width], &lines_[at + 3 * width]};
  }

  int ReachedColumns() const { return columns_; }
  int ReachedRows() const { return rows_; }

 private:
  using Table = std::vector<Pair>;
  const Pair& At(const Table& t, int dx, int dy) const {
    static const Pair kZero{};
    dx = dx < 0 ? -dx : dx;
    dy = dy < 0 ? -dy : dy;
    if (dx > columns_ || dy > rows_) return kZero;
    return t[static_cast<std::size_t>(dy) * static_cast<std::size_t>(columns_ + 1) + static_cast<std::size_t>(dx)];
  }
  const Pair* Row(const Table& t, int dy) const {
    dy = dy < 0 ? -dy : dy;
    if (dy > rows_) return nullptr;
    return &t[static_cast<std::size_t>(dy) * static_cast<std::size_t>(columns_ + 1)];
  }
  void Build();

  Panel panel_;
  int columns_ = -1, rows_ = -1;      // offsets reached
  int maxColumns_ = 0, maxRows_ = 0;  // beyond these the kernels are negligible
  Table ii_;
  std::array<Table, 3> ia_;
  std::array<Table, 9> aa_;
  Table meanIa_;
  std::array<Table, 3> meanAa_;
  // KernelLine's lines: for each kernel and phase (one for II and the means), each row
  // reached, 2 * columns_ + 1 luminance entries, then as many colour and total entries,
  // then the running sums of luminance and of colour in pairs, one pair more.
  static std::size_t LineBlock(std::size_t width) { return 5 * width + 2; }
  void BuildLines() const;
  static int LineKind(Kernel kernel, int phase) {
    switch (kernel) {
      case Kernel::II: return 0;
      case Kernel::IA: return 1 + phase;
      case Kernel::AA: return 4 + phase;
      case Kernel::MeanIA: return 7;
      case Kernel::MeanAA: return 8;
      case Kernel::AASecondFirst: return 9 + phase;
    }
    return 0;
  }
  static constexpr int kLineKinds = 12;  // II, IA x 3, AA x 3, MeanIA, MeanAA, AASecondFirst x 3
  mutable std::vector<double> lines_;

  // The Gaussians, in pixels, and what each pair of them adds to each kernel.
  struct Gaussian {
    int channel;
    double weight;
    double sigma;
  };
  std::vector<Gaussian> gaussians_;
  std::array<std::array<double, 3>, 3> qL_{}, qC_{};  // CIELAB's metric on the opponent channels
  std::array<double, 3> white_{};                     // paper's light, opponent
  std::array<std::array<double, 3>, 3> stripe_{};     // each phase's light at full, opponent
};

}  // namespace trichrome::quality
