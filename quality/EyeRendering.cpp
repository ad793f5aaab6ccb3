// SPDX-License-Identifier: MIT
#include "quality/EyeRendering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <cstdint>
#include <vector>

#include "platform/FontDC.h"
#include "quality/EyeProtections.h"
#include "platform/ReferenceGlyphs.h"
#include "quality/InkImage.h"
#include "quality/TypeMeasures.h"

namespace trichrome::quality {
namespace {

// One bit to change: a cell of the search's box and the ink it gains (+1) or loses (-1).
struct Toggle {
  int cell;
  int delta;
};

// A vertical stem of the outline and the run of ink that stands for it in every one of its
// rows: columns [start, start + length) of the box. Stems of one class had one width in the
// outline and keep one length.
struct Stem {
  std::vector<int> rows;     // where both of the outline's edges are those of the stem
  int bandLeft = 0, bandRight = 0;  // the columns the run may take, [left, right)
  int votes = 0;
  double width = 0;          // the outline's, in sub-pixel columns
  double left = 0;           // the outline's left edge, a column of the box
  bool held = false;         // its length is its font class's
  int home = 0;              // and its run starts here or within heldStemDrift
  int start = 0, length = 0;
  int cls = 0;
  // Rows above and below where only one of the outline's edges goes on straight: there the
  // run's edge on that side stays in line, over the band's half [bandLeft, mid) or
  // [mid, bandRight); the run always covers columns mid - 1 and mid.
  std::vector<int> leftRows, rightRows;
  int mid = 0;
  int ftStart = 0, ftEnd = 0;  // FreeType's run in the stem's rows
  // The rows just beyond the stem's ends that the outline covers in part: there the run is
  // drawn whole or not at all.
  std::vector<std::pair<int, bool>> caps;
};

// The search over one glyph's box: the union of FreeType's image and the outline's, in the
// glyph's frame (column from the pen, row from the baseline down).
class Search {
 public:
  Search(PhaseAverage& kernels, const InkLevels& freetype, const InkLevels& ideal, const EyeGlyphContext& context,
         std::int64_t budget)
      : kernels_(kernels), decisions_(context.decisions), d_(context.defaults), budget_(budget),
        emRows_(context.ascent + context.descent) {
    // The box: FreeType's ink and the outline's, within the cell's rows (ink beyond them is
    // clipped when the glyph is drawn, and is kept as FreeType drew it) and within a few
    // columns of FreeType's ink.
    const int ftLeft = freetype.left, ftRight = freetype.left + freetype.width;
    x0_ = ftLeft;
    y0_ = -freetype.top;
    int x1 = ftRight, y1 = -freetype.top + freetype.height;
    if (ideal.width && ideal.height) {
      x0_ = std::min(x0_, std::max(ideal.left, ftLeft - 3 * d_.paperMargin));
      y0_ = std::min(y0_, -ideal.top);
      x1 = std::max(x1, std::min(ideal.left + ideal.width, ftRight + 3 * d_.paperMargin));
      y1 = std::max(y1, -ideal.top + ideal.height);
    }
    y0_ = std::max(y0_, -context.ascent);
    y1 = std::min(y1, context.descent);
    // Columns of paper on each side, room for a stem's band to move.
    x0_ -= d_.paperMargin;
    x1 += d_.paperMargin;
    w_ = x1 - x0_;
    h_ = std::max(0, y1 - y0_);
    cells_ = static_cast<std::int64_t>(w_) * h_;
  }

  // Whether the glyph is worth a search within its budget; Prepare then Run, if it is.
  bool Searchable() const { return h_ > 0 && cells_ <= d_.maxBoxCells; }

  // The phases before any move: the images placed, the font's rows and the glyph's marks
  // protected, the initial gradients, the stems found and held to the font's classes.
  // False when the budget is spent on the way.
  bool Prepare(const InkLevels& freetype, const InkLevels& ideal) {
    const std::size_t n = static_cast<std::size_t>(cells_);
    ink_.assign(n, 0);
    coverage_.assign(n, 0);
    movable_.assign(n, 1);
    frozen_.assign(n, 0);
    stemCell_.assign(n, 0);
    weightOf_.assign(n, -1);
    speckOk_.assign(n, 0);
    gradient_.assign(n, 0);
    anchorRow_.assign(n, -1);
    anchorColumn_.assign(n, -1);
    Place(freetype, [&](std::size_t c, std::uint8_t v) { ink_[c] = v ? 1 : 0; });
    inkBox_.width = freetypeBox_.width = w_;
    inkBox_.height = freetypeBox_.height = h_;
    freetype_ = ink_;
    Place(ideal, [&](std::size_t c, std::uint8_t v) { coverage_[c] = v / 255.0; });
    // Work before the first move: every cell with ink or coverage spread over the box.
    std::int64_t sources = 0;
    for (std::size_t c = 0; c < n; ++c) sources += ink_[c] || coverage_[c] != 0;
    // Spreading them costs at most this much: a glyph whose spread alone would overrun its
    // budget is not started.
    if (2 * sources * cells_ > budget_) {
      work_ = budget_ + 1;
      return false;
    }
    tip_.assign(n, 0);
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        speckOk_[Cell(x, y)] = ink_[Cell(x, y)] && Alone(x, y);
        // FreeType's stroke ends stay ink: a stroke cannot creep back from its tip over
        // several moves either.
        tip_[Cell(x, y)] = ink_[Cell(x, y)] && EndOfStroke(x, y);
      }
    }
    rowRuns_.resize(static_cast<std::size_t>(h_));
    columnRuns_.resize(static_cast<std::size_t>(w_));
    for (int y = 0; y < h_; ++y) rowRuns_[static_cast<std::size_t>(y)] = RowRuns(y);
    for (int x = 0; x < w_; ++x) columnRuns_[static_cast<std::size_t>(x)] = ColumnRuns(x);
    kernels_.Reach(w_, h_);
    ProtectMarks();
    ProtectEnds();
    if (decisions_) ProtectAlignment();
    Gradients();
    FindStems();
    if (decisions_) KeepFreeTypesStems();
    return !OverBudget();
  }

  // The moves: whole stems, stems' caps, whole runs, then cell by cell; the best change taken
  // while one lowers the error, a few sweeps over the box at most, within the budget.
  void Run() {
    for (int sweep = 0; sweep < d_.sweeps && !OverBudget(); ++sweep) {
      bool changed = MoveStems();
      changed |= MoveFreeTypesStems();
      changed |= MoveCaps();
      changed |= MoveRuns();
      for (int y = 0; y < h_ && !OverBudget(); ++y) {
        for (int x = 0; x < w_; ++x) changed |= Improve(x, y);
      }
      if (!changed) break;
    }
  }

  double Gained() const { return gained_; }  // the change of the error, negative or 0
  bool OverBudget() const { return work_ > budget_; }
  std::int64_t Work() const { return work_; }

  // The search's bits in its box, FreeType's beyond it.
  InkLevels Result(const InkLevels& freetype) const {
    InkLevels out;
    const int left = std::min(x0_, freetype.left), top = std::max(-y0_, freetype.top);
    const int right = std::max(x0_ + w_, freetype.left + freetype.width);
    const int bottom = std::max(y0_ + h_, -freetype.top + freetype.height);
    out.left = left;
    out.top = top;
    out.width = right - left;
    out.height = bottom + top;
    out.levels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    const auto at = [&](int x, int y) -> std::uint8_t& {  // pen and baseline frame
      return out.levels[static_cast<std::size_t>(y + top) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x - left)];
    };
    for (int y = 0; y < freetype.height; ++y) {
      for (int x = 0; x < freetype.width; ++x) at(freetype.left + x, y - freetype.top) = freetype.At(x, y);
    }
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) at(x0_ + x, y0_ + y) = ink_[Cell(x, y)] ? 255 : 0;
    }
    return out;
  }

 private:
  std::size_t Cell(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x); }
  double Kernel(int xm, int ym, int xn, int yn) const { return kernels_.AA(xm - xn, ym - yn); }



  template <class F>
  void Place(const InkLevels& image, F&& set) {
    for (int y = 0; y < image.height; ++y) {
      const int by = -image.top - y0_ + y;
      if (by < 0 || by >= h_) continue;
      for (int x = 0; x < image.width; ++x) {
        const int bx = image.left - x0_ + x;
        if (bx >= 0 && bx < w_) set(Cell(bx, by), image.At(x, y));
      }
    }
  }

  bool InCell(int y) const { return y >= 0 && y < h_; }

  // Marks keep FreeType's bits (MarkCells): the search then cannot flatten a tilde's wave,
  // turn an acute into a dot or move a dot against its letter.
  void ProtectMarks() {
    const std::vector<std::uint8_t> marks = MarkCells(freetypeBox_, emRows_, d_);
    for (std::size_t c = 0; c < marks.size(); ++c) {
      if (marks[c]) Freeze(c);
    }
  }

  // The font's alignment rows hold (AlignmentCells): no stem, cap or run crosses a row at
  // which FreeType's ink stops; the ends (ProtectEnds) keep the letters on them.
  void ProtectAlignment() {
    const std::vector<std::uint8_t> held = AlignmentCells(freetypeBox_, y0_, decisions_->rows, d_);
    for (std::size_t c = 0; c < held.size(); ++c) {
      if (held[c]) Freeze(c);
    }
  }

  // Strokes keep their ends, however wide (StrokeEnds): a stroke may get thinner there, not
  // shorter. With it the letters keep their heights on the font's rows and their serifs.
  void ProtectEnds() {
    anchors_ = StrokeEnds(freetypeBox_, d_);
    for (std::size_t id = 0; id < anchors_.size(); ++id) {
      const StrokeEnd& a = anchors_[id];
      for (int k = a.from; k < a.to; ++k) {
        (a.across ? anchorRow_ : anchorColumn_)[a.across ? Cell(k, a.line) : Cell(a.line, k)] = static_cast<int>(id);
      }
    }
  }

  // A row of FreeType's stem beyond the outline stem's rows drawn as the stem's run, when
  // FreeType drew nothing else in the stem's band there; else kept as FreeType drew it. Then
  // held: the moves leave it.
  void FollowStem(const Stem& stem, int y, int start, int length) {
    bool controlled = false, pure = true;
    for (int x = stem.bandLeft; x < stem.bandRight; ++x) {
      controlled |= stemCell_[Cell(x, y)] != 0;
      pure &= static_cast<bool>(freetype_[Cell(x, y)]) == (x >= start && x < start + length);
    }
    if (controlled) return;
    if (pure) {
      std::vector<Toggle> t;
      for (int x = stem.bandLeft; x < stem.bandRight; ++x) {
        const bool want = x >= stem.start && x < stem.start + stem.length;
        if (want != static_cast<bool>(ink_[Cell(x, y)])) t.push_back({static_cast<int>(Cell(x, y)), want ? 1 : -1});
      }
      if (t.empty() || Force(t.data(), static_cast<int>(t.size()))) {
        for (int x = stem.bandLeft; x < stem.bandRight; ++x) Freeze(Cell(x, y));
        return;
      }
    }
    for (int x = std::max(0, start - 1); x < std::min(w_, start + length + 1); ++x) Freeze(Cell(x, y));
  }

  // Moves of FreeType's stems as KeepFreeTypesStems holds them: every row of one a column
  // left or right at once, its length kept, where that lowers the error.
  bool MoveFreeTypesStems() {
    bool moved = false;
    std::vector<Toggle> t;
    for (std::size_t c = 0; c < chains_.size(); ++c) {
      const std::vector<int>& chain = chains_[c];
      for (const int shift : {-1, 1}) {
        t.clear();
        bool possible = !chain.empty();
        for (const int id : chain) {
          const Weight& w = weights_[static_cast<std::size_t>(id)];
          int start = w.start + chainShift_[c];
          if (w.slanted) {  // where its row's own moves put it
            start = w.from;
            while (start < w.to && !ink_[Cell(start, w.y)]) ++start;
          }
          if (start + shift < w.from || start + w.length + shift > w.to) {
            possible = false;
            break;
          }
          const int take = shift > 0 ? start : start + w.length - 1, grow = shift > 0 ? start + w.length : start - 1;
          t.push_back({static_cast<int>(Cell(take, w.y)), -1});
          t.push_back({static_cast<int>(Cell(grow, w.y)), 1});
        }
        if (!possible) continue;
        const double price = Price(t.data(), static_cast<int>(t.size()));
        if (price >= -d_.gainEpsilon) continue;
        chainShift_[c] += shift;
        if (Commit(t.data(), static_cast<int>(t.size()), price, 0)) {
          moved = true;
        } else {
          chainShift_[c] -= shift;
        }
      }
    }
    return moved;
  }

  // Whether every stem row of FreeType's that the toggles touch holds FreeType's run, moved
  // as its stem is.
  bool WeightsHold(const Toggle* t, int n) const {
    for (int i = 0; i < n; ++i) {
      const int id = weightOf_[static_cast<std::size_t>(t[i].cell)];
      if (id < 0) continue;
      const Weight& w = weights_[static_cast<std::size_t>(id)];
      const auto ink = [&](int x) { return x >= 0 && x < w_ && ink_[Cell(x, w.y)] != 0; };
      // The run where the stem's slide puts it (FreeType's, moved with the whole stem), or for
      // a slanted stem the one run of FreeType's length within a column of FreeType's; paper
      // on either side of it.
      int start = w.start + chainShift_[static_cast<std::size_t>(w.chain)];
      if (w.slanted) {
        start = w.from;
        while (start < w.to && !ink(start)) ++start;
      }
      if (start + w.length > w.to || ink(start - 1) || ink(start + w.length)) return false;
      for (int x = w.from; x < w.to; ++x) {
        if (ink(x) != (x >= start && x < start + w.length)) return false;
      }
    }
    return true;
  }

  // Whether every end that the toggles touch still has ink.
  bool AnchorsHold(const Toggle* t, int n) const {
    for (int i = 0; i < n; ++i) {
      if (t[i].delta > 0) continue;
      for (const std::vector<int>* map : {&anchorRow_, &anchorColumn_}) {
        const int id = (*map)[static_cast<std::size_t>(t[i].cell)];
        if (id >= 0 && !EndHolds(anchors_[static_cast<std::size_t>(id)], inkBox_)) return false;
      }
    }
    return true;
  }

  // Whether the toggles change only cells that the protections leave free.
  bool Free(const Toggle* t, int n) const {
    for (int i = 0; i < n; ++i) {
      if (frozen_[static_cast<std::size_t>(t[i].cell)]) return false;
    }
    return true;
  }

  void Freeze(std::size_t cell) {
    frozen_[cell] = 1;
    movable_[cell] = 0;
  }

  bool Ink(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && ink_[Cell(x, y)]; }
  bool Alone(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx || dy) && Ink(x + dx, y + dy)) return false;
      }
    }
    return true;
  }

  // Half the error's derivative by each cell's ink: the coverage's pull and the ink's push.
  void Gradients() {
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

  // Spread() of a cell's coverage and of its ink at once: one pass over the gradients.
  void SpreadBoth(int sx, int sy, double coverage) {
    const int reachX = kernels_.Columns(), reachY = kernels_.Rows();
    const int xa = std::max(0, sx - reachX), xb = std::min(w_ - 1, sx + reachX);
    const int ya = std::max(0, sy - reachY), yb = std::min(h_ - 1, sy + reachY);
    work_ += 2 * static_cast<std::int64_t>(xb - xa + 1) * (yb - ya + 1);
    for (int y = ya; y <= yb; ++y) {
      const double* ia = kernels_.IARow(y - sy) - sx;
      const double* aa = kernels_.AARow(y - sy) - sx;
      double* g = &gradient_[Cell(0, y)];
      for (int x = xa; x <= xb; ++x) g[x] += coverage * ia[x] + aa[x];
    }
  }

  // Adds a source cell's kernel, times `amount`, to every cell's gradient: a row of the
  // phase-averaged kernel, contiguous, over the part of the box it reaches.
  void Spread(int sx, int sy, double amount, bool coverage) {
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

  // The change of the error that a set of toggles makes.
  double Price(const Toggle* t, int n) {
    // A pair costs a row's lookup and a test beside its product: kPairWork units of a spread's.
    work_ += kPairWork * static_cast<std::int64_t>(n) * n;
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
        if (row && dx >= -reach && dx <= reach) d += 2 * a.delta * b.delta * row[dx];
      }
    }
    return d + self;
  }

  // Whether, with the toggles applied, every ink cell around them has a neighbour or is one
  // of FreeType's own specks.
  bool NoNewSpeck(const Toggle* t, int n) const {
    for (int i = 0; i < n; ++i) {
      const int x = static_cast<int>(t[i].cell % static_cast<std::size_t>(w_)), y = static_cast<int>(t[i].cell / static_cast<std::size_t>(w_));
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int cx = x + dx, cy = y + dy;
          if (Ink(cx, cy) && !speckOk_[Cell(cx, cy)] && Alone(cx, cy)) return false;
        }
      }
    }
    return true;
  }

  void Apply(const Toggle* t, int n) {
    for (int i = 0; i < n; ++i) ink_[t[i].cell] ^= 1;
  }

  // Takes the toggle set if it keeps the rules; the gradients follow.
  bool Accept(const Toggle* t, int n, double price, bool single = true) {
    return Commit(t, n, price, single ? kRuns : 0);
  }

  // The rules a move is held to beside the glyph's shape.
  static constexpr std::int64_t kPairWork = 4;
  static constexpr int kRuns = 1;     // no row or column with more runs, no hole (single moves)
  static constexpr int kColumns = 2;  // no column with more runs (a row's run moved whole)

  // Takes a set of toggles if each, taken in some order, is a simple point (the glyph keeps
  // its parts and its holes: FreeType's letters stay the same letters) and no stroke loses its
  // end, no speck appears and the `checks` hold; the gradients follow. Otherwise nothing
  // changes.
  bool Commit(const Toggle* t, int n, double price, int checks) {
    if (!Free(t, n) || !ApplySimply(t, n)) return false;
    bool ok = NoNewSpeck(t, n) && AnchorsHold(t, n) && WeightsHold(t, n) && (!(checks & kRuns) || NoNewRuns(t, n));
    for (int i = 0; i < n && ok && (checks & kColumns); ++i) {
      const int x = t[i].cell % w_;
      ok = ColumnRuns(x) <= columnRuns_[static_cast<std::size_t>(x)];
    }
    if (!ok) {
      Apply(t, n);
      return false;
    }
    for (const auto& [from, into] : receded_) {
      tip_[static_cast<std::size_t>(from)] = 0;
      tip_[static_cast<std::size_t>(into)] = 2;  // the new end stays
    }
    for (int i = 0; i < n; ++i) Spread(t[i].cell % w_, t[i].cell / w_, t[i].delta, false);
    gained_ += price;
    return true;
  }

  // Whether toggling a cell keeps the picture's topology, ink 8-connected and paper
  // 4-connected: among its eight neighbours the ink forms one 8-connected part and the
  // paper one 4-connected part that touches the cell's sides. Alike for ink added and taken.
  bool Simple(int x, int y) const {
    int mask = 0;
    for (int i = 0; i < 8; ++i) mask |= Ink(x + kRing[i][0], y + kRing[i][1]) << i;
    return SimpleTable()[static_cast<std::size_t>(mask)];
  }

  static constexpr int kRing[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};

  // Simple() for each of the 256 neighbourhoods, worked out once.
  static const std::array<bool, 256>& SimpleTable() {
    static const std::array<bool, 256> table = [] {
      std::array<bool, 256> t{};
      for (int mask = 0; mask < 256; ++mask) {
        const auto parts = [&](bool of, bool eight, bool sidesOnly) {
          int label[8];
          for (int i = 0; i < 8; ++i) label[i] = static_cast<bool>(mask >> i & 1) == of ? i : -1;
          for (bool changed = true; changed;) {  // merged until stable
            changed = false;
            for (int i = 0; i < 8; ++i) {
              for (int j = 0; j < 8; ++j) {
                if (label[i] < 0 || label[j] < 0 || label[j] >= label[i]) continue;
                const int dx = std::abs(kRing[i][0] - kRing[j][0]), dy = std::abs(kRing[i][1] - kRing[j][1]);
                if (eight ? dx <= 1 && dy <= 1 : dx + dy == 1) {
                  label[i] = label[j];
                  changed = true;
                }
              }
            }
          }
          int count = 0;
          for (int l = 0; l < 8; ++l) {
            bool found = false;
            for (int i = 0; i < 8 && !found; ++i) {
              found = label[i] == l && (!sidesOnly || kRing[i][0] == 0 || kRing[i][1] == 0);
            }
            count += found;
          }
          return count;
        };
        t[static_cast<std::size_t>(mask)] = parts(true, true, false) == 1 && parts(false, false, true) == 1;
      }
      return t;
    }();
    return table;
  }

  // An ink cell with at most one ink neighbour: the end of a stroke, which taking bit by bit
  // would shorten the stroke until it is gone (j's hook, 1's flag, a serif).
  bool EndOfStroke(int x, int y) const {
    int neighbours = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && Ink(x + dx, y + dy);
    }
    return neighbours <= 1;
  }

  // The cell a horizontal stroke end of FreeType's would recede into (its one ink
  // neighbour, beside it in its row, with ink beyond, there in FreeType's image too): a serif or a bar a third of a pixel
  // shorter is the same stroke. -1 where it may not: a vertical or slanted end, an end the
  // search made, or one that has receded already.
  int Recedes(int cell) const {
    if (tip_[static_cast<std::size_t>(cell)] != 1) return -1;
    const int x = cell % w_, y = cell / w_;
    for (const int dx : {-1, 1}) {
      const auto ft = [&](int c) { return c >= 0 && c < w_ && freetype_[Cell(c, y)] != 0; };
      if (ft(x + dx) && ft(x + 2 * dx) && Ink(x + dx, y) && Ink(x + 2 * dx, y) && EndOfStroke(x, y)) {
        return static_cast<int>(Cell(x + dx, y));
      }
    }
    return -1;
  }

  // Applies the toggles one at a time, each when it is a simple point and takes no stroke's
  // end; false, with nothing
  // changed, when some never becomes one.
  bool ApplySimply(const Toggle* t, int n) {
    std::vector<int>& pending = pending_;
    std::vector<int>& done = done_;
    pending.clear();
    done.clear();
    receded_.clear();
    for (int i = 0; i < n; ++i) {
      // A stroke's end as the move finds it stays, whatever the move adds beside it first;
      // only a horizontal end of FreeType's may recede, once, by a column.
      const std::size_t c = static_cast<std::size_t>(t[i].cell);
      if (t[i].delta < 0 && (tip_[c] || EndOfStroke(t[i].cell % w_, t[i].cell / w_))) {
        const int into = Recedes(t[i].cell);
        if (into < 0) return false;
        receded_.emplace_back(t[i].cell, into);
      }
      pending.push_back(i);
    }
    for (const auto& [from, into] : receded_) {  // the end it recedes into stays
      for (int i = 0; i < n; ++i) {
        if (t[i].cell == into) return false;
      }
    }
    const auto receding = [&](int cell) {
      for (const auto& r : receded_) {
        if (r.first == cell) return true;
      }
      return false;
    };
    while (!pending.empty()) {
      bool progress = false;
      for (std::size_t k = 0; k < pending.size();) {
        const Toggle& one = t[pending[k]];
        const bool end = one.delta < 0 && EndOfStroke(one.cell % w_, one.cell / w_);
        if (Simple(one.cell % w_, one.cell / w_) && (!end || receding(one.cell))) {
          ink_[static_cast<std::size_t>(one.cell)] ^= 1;
          done.push_back(pending[k]);
          pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(k));
          progress = true;
        } else {
          ++k;
        }
      }
      if (!progress) {
        for (const int i : done) ink_[static_cast<std::size_t>(t[i].cell)] ^= 1;
        return false;
      }
    }
    return true;
  }



  int RowRuns(int y) const {
    int runs = 0;
    for (int x = 0; x < w_; ++x) runs += ink_[Cell(x, y)] && (x == 0 || !ink_[Cell(x - 1, y)]);
    return runs;
  }
  int ColumnRuns(int x) const {
    int runs = 0;
    for (int y = 0; y < h_; ++y) runs += ink_[Cell(x, y)] && (y == 0 || !ink_[Cell(x, y - 1)]);
    return runs;
  }
  // No row or column of a single move's cells holds more runs of ink than FreeType's did:
  // edges move, but nothing is dithered into holes and crumbs.
  bool NoNewRuns(const Toggle* t, int n) const {
    for (int i = 0; i < n; ++i) {
      const int x = t[i].cell % w_, y = t[i].cell / w_;
      // Nor a hole opened in a run, across or down, where the row's count would allow it.
      if (t[i].delta < 0 && ((Ink(x - 1, y) && Ink(x + 1, y)) || (Ink(x, y - 1) && Ink(x, y + 1)))) return false;
      if (RowRuns(y) > rowRuns_[static_cast<std::size_t>(y)] || ColumnRuns(x) > columnRuns_[static_cast<std::size_t>(x)]) {
        return false;
      }
    }
    return true;
  }

  // The outline's edges along a row around the run [s, e] of cells at least half covered,
  // to a fraction of a column.
  // A row that the outline covers only in part from above or below (a stem's end) has its
  // coverage scaled by `peak`, the run's most, so that its edges are found all the same.
  double LeftEdge(int s, int y, double peak) const {
    const double inside = coverage_[Cell(s, y)] / peak, before = s > 0 ? coverage_[Cell(s - 1, y)] / peak : 0;
    return s - before + (1 - inside);
  }
  double RightEdge(int e, int y, double peak) const {
    const double inside = coverage_[Cell(e, y)] / peak, after = e + 1 < w_ ? coverage_[Cell(e + 1, y)] / peak : 0;
    return e + 1 + after - (1 - inside);
  }

  // Vertical stems: runs of at least three rows whose covered cells start and end at the
  // same fractions of a column, within the cell's rows.
  void FindStems() {
    struct Run {
      double left, right;
      int first, last;
    };
    std::vector<std::vector<Run>> rows(static_cast<std::size_t>(h_));
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_;) {
        if (coverage_[Cell(x, y)] < d_.stemCoverage) {
          ++x;
          continue;
        }
        int e = x;
        double peak = coverage_[Cell(x, y)];
        while (e + 1 < w_ && coverage_[Cell(e + 1, y)] >= d_.stemCoverage) peak = std::max(peak, coverage_[Cell(++e, y)]);
        if (peak >= d_.stemPeak) rows[static_cast<std::size_t>(y)].push_back({LeftEdge(x, y, peak), RightEdge(e, y, peak), x, e});
        x = e + 1;
      }
    }
    std::vector<std::vector<bool>> used(rows.size());
    for (std::size_t y = 0; y < rows.size(); ++y) used[y].assign(rows[y].size(), false);
    for (int y = 0; y < h_; ++y) {
      for (std::size_t r = 0; r < rows[static_cast<std::size_t>(y)].size(); ++r) {
        if (used[static_cast<std::size_t>(y)][r] || !InCell(y)) continue;
        const Run first = rows[static_cast<std::size_t>(y)][r];
        int bottom = y;
        std::vector<std::size_t> chain{r};
        for (int yy = y + 1; yy < h_ && InCell(yy); ++yy) {
          bool found = false;
          for (std::size_t k = 0; k < rows[static_cast<std::size_t>(yy)].size(); ++k) {
            const Run& run = rows[static_cast<std::size_t>(yy)][k];
            if (std::abs(run.left - first.left) < d_.stemEdgeTolerance && std::abs(run.right - first.right) < d_.stemEdgeTolerance) {
              chain.push_back(k);
              found = true;
              break;
            }
          }
          if (!found) break;
          bottom = yy;
        }
        if (bottom - y + 1 < d_.stemMinRows) continue;
        for (int yy = y; yy <= bottom; ++yy) used[static_cast<std::size_t>(yy)][chain[static_cast<std::size_t>(yy - y)]] = true;
        const auto same = [&](const Run& run) {
          return std::abs(run.left - first.left) < d_.stemEdgeTolerance && std::abs(run.right - first.right) < d_.stemEdgeTolerance;
        };
        Stem stem;
        for (int yy = y; yy <= bottom; ++yy) stem.rows.push_back(yy);
        // The same stem elsewhere, past a bar or a gap (H's two halves): one stem.
        for (int yy = 0; yy < h_; ++yy) {
          if (!InCell(yy) || (yy >= y && yy <= bottom)) continue;
          for (std::size_t k = 0; k < rows[static_cast<std::size_t>(yy)].size(); ++k) {
            if (!used[static_cast<std::size_t>(yy)][k] && same(rows[static_cast<std::size_t>(yy)][k])) {
              used[static_cast<std::size_t>(yy)][k] = true;
              stem.rows.push_back(yy);
            }
          }
        }
        std::sort(stem.rows.begin(), stem.rows.end());
        const auto inStem = [&](int yy) { return std::find(stem.rows.begin(), stem.rows.end(), yy) != stem.rows.end(); };
        // Where one edge goes on straight above and below.
        const auto goesOn = [&](int yy, bool left) {
          if (yy < 0 || yy >= h_ || !InCell(yy) || inStem(yy)) return false;
          const std::vector<Run>& runs = rows[static_cast<std::size_t>(yy)];
          for (std::size_t k = 0; k < runs.size(); ++k) {
            const Run& run = runs[k];
            // A row where both edges go on belongs to a stem of its own.
            if (same(run)) return false;
            const double tol = d_.stemEdgeTolerance;
            if (left ? std::abs(run.left - first.left) < tol && run.right > first.right - tol
                     : std::abs(run.right - first.right) < tol && run.left < first.left + tol) {
              // The run is this stem's edge there, and starts no stem of its own.
              used[static_cast<std::size_t>(yy)][k] = true;
              return true;
            }
          }
          return false;
        };
        for (const bool left : {true, false}) {
          std::vector<int>& ext = left ? stem.leftRows : stem.rightRows;
          for (const int row : std::vector<int>(stem.rows)) {
            if (!inStem(row - 1)) {
              for (int yy = row - 1; goesOn(yy, left); --yy) ext.push_back(yy);
            }
            if (!inStem(row + 1)) {
              for (int yy = row + 1; goesOn(yy, left); ++yy) ext.push_back(yy);
            }
          }
          std::sort(ext.begin(), ext.end());
          ext.erase(std::unique(ext.begin(), ext.end()), ext.end());
        }
        stem.width = first.right - first.left;
        stem.left = first.left;
        stem.bandLeft = std::max(0, first.first - 2);
        stem.bandRight = std::min(w_, first.last + 3);
        AddStem(stem);
      }
    }
    Classify();
  }

  // Keeps a stem whose band no other stem's shares and in whose rows FreeType drew ink
  // there, as FreeType's most common run.
  void AddStem(Stem stem) {
    for (const Stem& other : stems_) {
      bool rows = false;
      for (const int y : stem.rows) rows |= std::find(other.rows.begin(), other.rows.end(), y) != other.rows.end();
      const bool columns = stem.bandLeft < other.bandRight && other.bandLeft < stem.bandRight;
      if (rows && columns) return;
    }
    std::vector<std::pair<int, int>> runs;
    for (const int y : stem.rows) {
      int start = -1, length = 0, count = 0;
      for (int x = stem.bandLeft; x < stem.bandRight; ++x) {
        if (!ink_[Cell(x, y)]) continue;
        if (x == stem.bandLeft || !ink_[Cell(x - 1, y)]) {
          ++count;
          start = x;
          length = 0;
        }
        ++length;
      }
      if (count == 1 && start > stem.bandLeft && start + length < stem.bandRight) runs.emplace_back(start, length);
    }
    if (runs.empty()) return;
    std::sort(runs.begin(), runs.end());
    std::pair<int, int> mode = runs.front();
    int best = 0;
    for (std::size_t i = 0; i < runs.size();) {
      std::size_t j = i;
      while (j < runs.size() && runs[j] == runs[i]) ++j;
      if (static_cast<int>(j - i) > best) {
        best = static_cast<int>(j - i);
        mode = runs[i];
      }
      i = j;
    }
    stem.start = stem.ftStart = mode.first;
    stem.length = mode.second;
    stem.ftEnd = mode.first + mode.second;
    stems_.push_back(stem);
  }

  // The font's stem classes: a stem whose outline width is its class's gets the class's
  // run, centred where FreeType's hinted run is (the hinter spaces m's stems evenly), whatever
  // width FreeType drew; its length then stays (only whole moves of the stem are tried), so
  // that every letter's stems have one weight.
  void HoldToFontClasses() {
    if (!decisions_) return;
    for (Stem& stem : stems_) {
      const StemClass* cls = decisions_->ClassOf(stem.width, d_);
      if (!cls || cls->length > stem.bandRight - stem.bandLeft - 2) continue;
      stem.held = true;
      stem.length = cls->length;
      const int centred = static_cast<int>(std::floor((stem.ftStart + stem.ftEnd - cls->length) / 2.0 + 0.5));
      stem.start = stem.home = std::clamp(centred, stem.bandLeft + 1, stem.bandRight - 1 - stem.length);
    }
  }

  // The stems FreeType drew that no stem of the outline stands for (an italic's slanted
  // stems, a stem whose outline edges bend into an arch, the smallest sizes): runs down at
  // least freetypeStemRows rows, each within a column of the one above in its start and its
  // length (an italic's rows step), no wider than a stem. Each row of them keeps FreeType's
  // run length within a column of where FreeType drew it (WeightsHold), so that the moves
  // may slide it onto the outline but make it neither heavier nor lighter than the font's
  // other stems (FreeTypeStems finds them).
  void KeepFreeTypesStems() {
    int widest = 0;
    for (const StemClass& c : decisions_->stems) widest = std::max(widest, c.length);
    // Without classes (an italic's stems are not upright in its outline) a stem is at most
    // a sixth of the cell's height, in pixels.
    const int longest = widest ? 2 * widest + 1 : 3 * std::max(1, emRows_ / 6);
    for (const FreeTypeStem& chain : FreeTypeStems(freetypeBox_, longest, d_)) {
      // Part of a stem of the outline's (d's stem above its bowl, where the outline's edges
      // bend), or in line with one (H's upper half, too short to be found above its bar): its
      // rows follow that stem's run, so that the stem stays straight.
      const Stem* outline = nullptr;
      for (const Stem& stem : stems_) {
        bool within = !chain.slanted;
        for (const StemRow& r : chain.rows) within &= r.start >= stem.bandLeft && r.start + r.length <= stem.bandRight;
        if (within) outline = &stem;
      }
      if (outline) {
        for (const StemRow& r : chain.rows) FollowStem(*outline, r.y, r.start, r.length);
        continue;
      }
      // An upright stem's rows move together, and with the rows of the same stem past a bar
      // or a gap (H's two halves: one run of one length in the same columns); a slanted one's
      // (an italic's) may each move a column on its own, as its edges step.
      int into = -1;
      for (std::size_t c = 0; c < chains_.size() && !chain.slanted; ++c) {
        const Weight& w = weights_[static_cast<std::size_t>(chains_[c].front())];
        if (!w.slanted && w.start == chain.rows.front().start && w.length == chain.rows.front().length) into = static_cast<int>(c);
      }
      if (into < 0) {
        into = static_cast<int>(chains_.size());
        chains_.emplace_back();
        chainShift_.push_back(0);
      }
      for (const StemRow& r : chain.rows) {
        const int from = std::max(0, r.start - 1), to = std::min(w_, r.start + r.length + 1);
        bool outlineStem = false;
        for (int x = from; x < to; ++x) outlineStem |= stemCell_[Cell(x, r.y)] != 0;
        if (outlineStem) continue;
        const int id = static_cast<int>(weights_.size());
        chains_[static_cast<std::size_t>(into)].push_back(id);
        weights_.push_back({r.y, from, to, r.length, r.start, into, chain.slanted});
        // The paper a column beyond the span too: the run may not grow into it.
        for (int x = std::max(0, from - 1); x < std::min(w_, to + 1); ++x) weightOf_[Cell(x, r.y)] = id;
      }
      if (chains_[static_cast<std::size_t>(into)].empty()) {  // every row an outline stem's
        chains_.pop_back();
        chainShift_.pop_back();
      }
    }
  }

  // Tries the class's run at the other starts within FreeType's run (and a column beyond
  // it), nearest first; true when one keeps the letter's shape.
  bool HoldElsewhere(Stem& stem) {
    const int first = std::min(stem.ftStart, stem.ftEnd - stem.length) - 1;
    const int last = std::max(stem.ftStart, stem.ftEnd - stem.length) + 1;
    std::vector<int> starts;
    for (int start = first; start <= last; ++start) {
      if (start != stem.start && start > stem.bandLeft && start + stem.length < stem.bandRight) starts.push_back(start);
    }
    const int home = stem.start;
    std::stable_sort(starts.begin(), starts.end(), [&](int a, int b) { return std::abs(a - home) < std::abs(b - home); });
    for (const int start : starts) {
      stem.start = stem.home = start;
      stem.mid = start + stem.length / 2;
      std::vector<Toggle> t;
      ForControlled(stem, [&](int x, int y, int row) {
        const bool want = Wanted(stem, stem.start, stem.length, x, y, row);
        if (want != static_cast<bool>(ink_[Cell(x, y)])) t.push_back({static_cast<int>(Cell(x, y)), want ? 1 : -1});
      });
      if (t.empty() || Force(t.data(), static_cast<int>(t.size()))) return true;
    }
    stem.start = stem.home = home;
    stem.mid = home + stem.length / 2;
    return false;
  }

  // Stems of one width in the outline (to a tenth of a column) form a class of one length:
  // the length most of them have, the others grown or shrunk on their cheaper side.
  void Classify() {
    for (std::size_t i = 0; i < stems_.size(); ++i) {
      stems_[i].cls = static_cast<int>(i);
      for (std::size_t j = 0; j < i; ++j) {
        if (std::abs(stems_[i].width - stems_[j].width) < d_.stemClassTolerance) {
          stems_[i].cls = stems_[j].cls;
          break;
        }
      }
    }
    for (Stem& stem : stems_) {
      int votes = 0;
      for (const Stem& other : stems_) votes += other.cls == stem.cls && other.length == stem.length;
      stem.votes = votes;
    }
    for (Stem& stem : stems_) {
      const Stem* leader = &stem;
      for (const Stem& other : stems_) {
        if (other.cls == stem.cls && other.votes > leader->votes) leader = &other;
      }
      stem.length = std::max(1, std::min(leader->length, stem.bandRight - stem.bandLeft - 2));
      stem.start = std::clamp(stem.start, stem.bandLeft + 1, stem.bandRight - 1 - stem.length);
    }
    HoldToFontClasses();
    // Rows the protections hold (a mark's ring, the row beyond an alignment row) are no
    // stem's: the stem stops short of them.
    for (Stem& stem : stems_) {
      const auto held = [&](int y) {
        for (int x = stem.bandLeft; x < stem.bandRight; ++x) {
          if (frozen_[Cell(x, y)]) return true;
        }
        return false;
      };
      for (std::vector<int>* rows : {&stem.rows, &stem.leftRows, &stem.rightRows}) {
        rows->erase(std::remove_if(rows->begin(), rows->end(), held), rows->end());
      }
      if (stem.rows.empty()) stem.leftRows.clear(), stem.rightRows.clear();
    }
    stems_.erase(std::remove_if(stems_.begin(), stems_.end(), [](const Stem& stem) { return stem.rows.empty(); }),
                 stems_.end());
    // Every stem's rows drawn as its run: from FreeType's bits, priced.
    for (Stem& stem : stems_) {
      stem.mid = stem.start + stem.length / 2;
      if (stem.length < 2) stem.leftRows.clear(), stem.rightRows.clear();
      FindCaps(stem);
      std::vector<Toggle> t;
      ForControlled(stem, [&](int x, int y, int row) {
        const bool want = Wanted(stem, stem.start, stem.length, x, y, row);
        if (want != static_cast<bool>(ink_[Cell(x, y)])) t.push_back({static_cast<int>(Cell(x, y)), want ? 1 : -1});
      });
      if (t.empty()) continue;
      // Drawn so, a stem that would change the letter's shape or leave a speck is left to the
      // search, as FreeType drew it.
      if (Force(t.data(), static_cast<int>(t.size()))) continue;
      // A stem of the font's classes narrowed or widened on its other side, where a serif or
      // an arch does not hang on the column taken; else it keeps FreeType's run, unchanged by
      // the moves, so that it is no heavier or lighter than FreeType drew it.
      if (stem.held && HoldElsewhere(stem)) continue;
      if (stem.held) {
        ForControlled(stem, [&](int x, int y, int) { Freeze(Cell(x, y)); });
      }
      stem.rows.clear();
    }
    stems_.erase(std::remove_if(stems_.begin(), stems_.end(), [](const Stem& stem) { return stem.rows.empty(); }),
                 stems_.end());
    for (const Stem& stem : stems_) {
      ForControlled(stem, [&](int x, int y, int) {
        movable_[Cell(x, y)] = 0;
        stemCell_[Cell(x, y)] = 1;
      });
    }
  }

  // Calls f(x, y, kind) for each cell that a stem decides: its whole band, in its rows
  // (kind 0), in the rows where its left edge goes on (1) or its right edge (2), and in its
  // caps (3 when drawn, 4 when not).
  template <class F>
  void ForControlled(const Stem& stem, F&& f) const {
    for (const int y : stem.rows) {
      for (int x = stem.bandLeft; x < stem.bandRight; ++x) f(x, y, 0);
    }
    for (const int y : stem.leftRows) {
      for (int x = stem.bandLeft; x < stem.bandRight; ++x) f(x, y, 1);
    }
    for (const int y : stem.rightRows) {
      for (int x = stem.bandLeft; x < stem.bandRight; ++x) f(x, y, 2);
    }
    for (const auto& [y, on] : stem.caps) {
      for (int x = stem.bandLeft; x < stem.bandRight; ++x) f(x, y, on ? 3 : 4);
    }
  }

  // Whether a cell is ink with the stem's run at [start, start + length). In an edge row the
  // edge's half of the band follows the run; the other half is the run and, past FreeType's
  // own run, what FreeType drew there (an arch, a bowl).
  bool Wanted(const Stem& stem, int start, int length, int x, int y, int kind) const {
    const bool inRun = x >= start && x < start + length;
    const auto ft = [&](int c) { return c >= 0 && c < w_ && freetype_[Cell(c, y)] != 0; };
    // FreeType's ink on the far side is kept where its row goes on past its own run: the
    // bar or the arch then still meets the run, wherever the run now ends.
    switch (kind) {
      case 1: return x < stem.mid ? x >= start : inRun || (ft(x) && (x >= stem.ftEnd || ft(stem.ftEnd)));
      case 2: return x >= stem.mid ? x < start + length : inRun || (ft(x) && (x < stem.ftStart || ft(stem.ftStart - 1)));
      // A cap drawn is the run and what FreeType drew beyond its own run of the stem (a
      // serif, an arch, a bar's arm); a cap not drawn is paper.
      case 3: return inRun || (ft(x) && (x < stem.ftStart || x >= stem.ftEnd));
      case 4: return false;
      default: return inRun;
    }
  }

  // The caps: the row beyond each end of the stem's rows, edge rows included, that the
  // outline touches, or FreeType drew, within the band and no stem decides; drawn where
  // FreeType drew there.
  void FindCaps(Stem& stem) {
    std::vector<int> all = stem.rows;
    all.insert(all.end(), stem.leftRows.begin(), stem.leftRows.end());
    all.insert(all.end(), stem.rightRows.begin(), stem.rightRows.end());
    std::sort(all.begin(), all.end());
    for (const int y : {all.front() - 1, all.back() + 1}) {
      if (y < 0 || y >= h_ || !InCell(y)) continue;
      bool touched = false, drawn = false, free = true;
      for (int x = stem.bandLeft; x < stem.bandRight; ++x) {
        touched |= coverage_[Cell(x, y)] > d_.capCoverage;
        drawn |= ink_[Cell(x, y)] != 0;
        free &= movable_[Cell(x, y)] != 0;
      }
      if ((touched || drawn) && free) stem.caps.emplace_back(y, drawn);
    }
  }

  // Draws or clears a stem's cap whole, when that lowers the error.
  bool MoveCaps() {
    bool moved = false;
    for (Stem& stem : stems_) {
      for (auto& cap : stem.caps) {
        // A cap FreeType drew stays drawn: the top of n's stem beside its arch, the foot of
        // a stem on its serif.
        bool drawnByFreeType = false;
        for (int x = stem.bandLeft; x < stem.bandRight; ++x) drawnByFreeType |= freetype_[Cell(x, cap.first)] != 0;
        if (cap.second && drawnByFreeType) continue;
        std::vector<Toggle> t;
        for (int x = stem.bandLeft; x < stem.bandRight; ++x) {
          const bool was = Wanted(stem, stem.start, stem.length, x, cap.first, cap.second ? 3 : 4);
          const bool now = Wanted(stem, stem.start, stem.length, x, cap.first, cap.second ? 4 : 3);
          if (was != now) t.push_back({static_cast<int>(Cell(x, cap.first)), now ? 1 : -1});
        }
        if (!t.empty() && TryStemMove(t)) {
          cap.second = !cap.second;
          moved = true;
        }
      }
    }
    return moved;
  }

  bool Fits(const Stem& stem, int start, int length) const {
    // A stem of the font's classes stays within heldStemDrift of where the hinter put it.
    if (stem.held && std::abs(start - stem.home) > d_.heldStemDrift) return false;
    return length >= 1 && start > stem.bandLeft && start + length < stem.bandRight &&
           ((stem.leftRows.empty() && stem.rightRows.empty()) || (start <= stem.mid - 1 && start + length >= stem.mid + 1));
  }

  // Applies toggles whatever they cost, if they keep the glyph's shape (Commit).
  bool Force(const Toggle* t, int n) { return Commit(t, n, Price(t, n), 0); }

  // The toggles that set a stem's rows to the run [start, start + length).
  void StemToggles(const Stem& stem, int start, int length, std::vector<Toggle>& t) const {
    ForControlled(stem, [&](int x, int y, int kind) {
      const bool was = Wanted(stem, stem.start, stem.length, x, y, kind);
      const bool now = Wanted(stem, start, length, x, y, kind);
      if (was != now) t.push_back({static_cast<int>(Cell(x, y)), now ? 1 : -1});
    });
  }

  // Moves of whole stems: one stem a column left or right; every stem of a class one or two
  // columns wider or narrower, each where that costs it less. Each that lowers the error.
  bool MoveStems() {
    bool moved = false;
    for (std::size_t i = 0; i < stems_.size(); ++i) {
      Stem& stem = stems_[i];
      for (const int shift : {-1, 1}) {
        const int start = stem.start + shift;
        if (!Fits(stem, start, stem.length)) continue;
        std::vector<Toggle> t;
        StemToggles(stem, start, stem.length, t);
        if (TryStemMove(t)) {
          stem.start = start;
          moved = true;
        }
      }
    }
    for (std::size_t c = 0; c < stems_.size(); ++c) {
      for (const int grow : {-2, -1, 1, 2}) {
        std::vector<Toggle> t;
        std::vector<std::pair<std::size_t, int>> chosen;  // stem, new start
        bool possible = false;
        for (std::size_t i = 0; i < stems_.size(); ++i) {
          const Stem& stem = stems_[i];
          if (stem.cls != static_cast<int>(c)) continue;
          // With the font's decisions, a stem's weight is its class's or FreeType's: only
          // a glyph decided alone tries others.
          if (stem.held || decisions_) {
            possible = false;
            break;
          }
          possible = true;
          const int length = stem.length + grow;
          double bestPrice = 1e300;
          int bestStart = -1;
          // The run grows or shrinks on either side or on both.
          for (int start = stem.start - std::max(grow, 0); start <= stem.start + std::max(-grow, 0); ++start) {
            if (!Fits(stem, start, length)) continue;
            std::vector<Toggle> one;
            StemToggles(stem, start, length, one);
            const double price = Price(one.data(), static_cast<int>(one.size()));
            if (price < bestPrice) {
              bestPrice = price;
              bestStart = start;
            }
          }
          if (bestStart < 0) {
            possible = false;
            break;
          }
          StemToggles(stem, bestStart, length, t);
          chosen.emplace_back(i, bestStart);
        }
        if (!possible || t.empty() || !TryStemMove(t)) continue;
        for (const auto& [i, start] : chosen) {
          stems_[i].start = start;
          stems_[i].length += grow;
        }
        moved = true;
      }
    }
    return moved;
  }

  bool TryStemMove(const std::vector<Toggle>& t) {
    const double price = Price(t.data(), static_cast<int>(t.size()));
    return price < -d_.gainEpsilon && Accept(t.data(), static_cast<int>(t.size()), price, false);
  }


  // Moves of a row's whole run of ink: a horizontal edge goes up or down a row as one, which
  // bit by bit it could not without breaking its row into runs. A run may be removed where
  // no column splits, or copied into the row above or below.
  bool MoveRuns() {
    bool moved = false;
    std::vector<Toggle> t;
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_;) {
        if (!ink_[Cell(x, y)]) {
          ++x;
          continue;
        }
        int e = x;
        while (e + 1 < w_ && ink_[Cell(e + 1, y)]) ++e;
        for (const int target : {y - 1, y, y + 1}) {
          if (target < 0 || target >= h_) continue;
          t.clear();
          bool possible = true;
          for (int c = x; c <= e && possible; ++c) {
            const std::size_t cell = Cell(c, target);
            const bool want = target != y;
            if (static_cast<bool>(ink_[cell]) == want) continue;
            possible = movable_[cell] != 0;
            t.push_back({static_cast<int>(cell), want ? 1 : -1});
          }
          if (!possible || t.empty()) continue;
          const double price = Price(t.data(), static_cast<int>(t.size()));
          if (price < -d_.gainEpsilon && AcceptRun(t, price)) {
            moved = true;
            break;
          }
        }
        // The run slid a column along its row: one end taken, the other grown.
        for (const int shift : {-1, 1}) {
          const int grow = shift < 0 ? x - 1 : e + 1, take = shift < 0 ? e : x;
          if (e == x || grow < 0 || grow >= w_ || ink_[Cell(grow, y)] || !movable_[Cell(grow, y)] ||
              !movable_[Cell(take, y)]) {
            continue;
          }
          const Toggle slide[2] = {{static_cast<int>(Cell(grow, y)), 1}, {static_cast<int>(Cell(take, y)), -1}};
          const double price = Price(slide, 2);
          if (price < -d_.gainEpsilon && Commit(slide, 2, price, kColumns)) {
            moved = true;
            break;
          }
        }
        x = e + 1;
      }
    }
    return moved;
  }

  // A run's move keeps the speck rule and splits no column.
  bool AcceptRun(const std::vector<Toggle>& t, double price) {
    return Commit(t.data(), static_cast<int>(t.size()), price, kColumns);
  }


  // The best change at one cell that keeps the rules: its toggle, or a swap with a cell of
  // the other ink among its eight neighbours or two columns or rows away; the candidates
  // that lower the error are tried from the best down.
  bool Improve(int x, int y) {
    const std::size_t c = Cell(x, y);
    if (!movable_[c]) return false;
    const int delta = ink_[c] ? -1 : 1;
    struct Candidate {
      double price;
      Toggle t[2];
      int n;
    };
    Candidate candidates[13];
    int count = 0;
    const Toggle toggle{static_cast<int>(c), delta};
    const double p = Price(&toggle, 1);
    if (p < -d_.gainEpsilon) candidates[count++] = {p, {toggle, toggle}, 1};
    static constexpr int kOffsets[12][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1},
                                            {0, 1},   {1, 1},  {-2, 0}, {2, 0},  {0, -2}, {0, 2}};
    for (const auto& [dx, dy] : kOffsets) {
      const int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
      const std::size_t o = Cell(nx, ny);
      if (!movable_[o] || ink_[o] == ink_[c]) continue;
      const Toggle swap[2] = {toggle, {static_cast<int>(o), -delta}};
      const double q = Price(swap, 2);
      if (q < -d_.gainEpsilon) candidates[count++] = {q, {swap[0], swap[1]}, 2};
    }
    for (int i = 1; i < count; ++i) {  // a few at most: sorted in place
      for (int j = i; j > 0 && candidates[j].price < candidates[j - 1].price; --j) std::swap(candidates[j], candidates[j - 1]);
    }
    for (int i = 0; i < count; ++i) {
      if (Accept(candidates[i].t, candidates[i].n, candidates[i].price)) return true;
    }
    return false;
  }

  PhaseAverage& kernels_;
  const FontDecisions* decisions_;
  const EyeSearchDefaults& d_;
  std::int64_t budget_, work_ = 0, cells_ = 0;
  int emRows_ = 0;
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
  std::vector<int> anchorRow_, anchorColumn_;  // per cell, the end (ProtectEnds) it belongs to, or -1
  std::vector<StrokeEnd> anchors_;
  struct Weight {
    int y, from, to, length;  // row y keeps one run of `length` within [from, to)
    int start, chain;         // FreeType's run starts here; the stem it belongs to
    bool slanted;             // the stem's rows step (italic): each row moves on its own
  };
  std::vector<Weight> weights_;
  std::vector<int> weightOf_;  // per cell, the weight (KeepFreeTypesStems) it belongs to, or -1
  std::vector<std::vector<int>> chains_;  // the weights of each of FreeType's stems, top down
  std::vector<int> chainShift_;           // each one's slide from FreeType's place
  BitBox inkBox_, freetypeBox_;  // the search's bits and FreeType's, as the protections read them
  std::vector<std::uint8_t>& ink_ = inkBox_.bits;
  std::vector<std::uint8_t>& freetype_ = freetypeBox_.bits;
  std::vector<std::uint8_t> movable_, frozen_, stemCell_, speckOk_, tip_;
  std::vector<std::pair<int, int>> receded_;  // ends a move takes: the end, the cell it recedes into
  std::vector<int> pending_, done_;  // ApplySimply's toggles, kept: it runs for every move tried
  struct Placed {
    int x, y, delta;
  };
  std::vector<Placed> placed_;  // Price's toggles with their columns and rows
  std::vector<int> rowRuns_, columnRuns_;  // FreeType's runs of ink in each row and column
  std::vector<Stem> stems_;
  std::vector<double> coverage_, gradient_;
  double gained_ = 0;
};

}  // namespace

EyeOutcome RenderForEye(PhaseAverage& kernels, const InkLevels& freetype, const InkLevels& ideal,
                        const EyeGlyphContext& context, std::int64_t budget) {
  EyeOutcome outcome;
  outcome.bits = freetype;
  if (freetype.width == 0 || freetype.height == 0) return outcome;
  Search search(kernels, freetype, ideal, context, budget);
  if (!search.Searchable()) {
    outcome.overBudget = true;
    return outcome;
  }
  const bool prepared = search.Prepare(freetype, ideal);
  if (prepared) search.Run();
  outcome.work = search.Work();
  if (!prepared || search.OverBudget()) {
    outcome.overBudget = true;
    return outcome;
  }
  if (search.Gained() < 0) outcome.bits = search.Result(freetype);
  return outcome;
}

InkLevels RenderForEye(EyeModel& model, const InkLevels& freetype, const InkLevels& ideal, int ascent, int descent) {
  PhaseAverage kernels(model);
  EyeGlyphContext context;
  context.ascent = ascent;
  context.descent = descent;
  return RenderForEye(kernels, freetype, ideal, context, context.defaults.glyphWork).bits;
}

void EyeRetouch::Begin(const FontFacePtr& face, const Font& font) {
  FontDCPtr dc = CreateFontDC(face, font);
  SetMapMode(*dc, MapMode::SubPixel);
  decisions_ = GetFontProblem(*dc).empty() ? DecideForFont(*dc, kernels_, defaults_) : FontDecisions{};
  hasDecisions_ = true;
  TextMetric tm{};
  if (!decisions_.stems.empty() && GetTextMetrics(*dc, tm)) TryStemClasses(*dc, tm.tmAscent, tm.tmDescent);
  remaining_ = defaults_.conversionWork;  // each conversion its own budget
  keptForBudget_ = 0;
}

// The lowercase class, where its run might leave its letters of more weights than FreeType
// drew them (some of their stems cannot take it and keep FreeType's), is tried on its
// letters: where their stems then spread (TypeMeasures) wider than FreeType's, or by more
// than a sub-pixel, the class takes its strict choice, within a sub-pixel of every one of
// FreeType's runs.
void EyeRetouch::TryStemClasses(FontDC& dc, int ascent, int descent) {
  for (StemClass& c : decisions_.stems) {
    if (c.length == c.strictLength || c.name != "lowercase") continue;
    EyeGlyphContext context;
    context.ascent = ascent;
    context.descent = descent;
    context.decisions = &decisions_;
    context.defaults = defaults_;
    GlyphImages freetype, eye;
    for (const char* letter = kStemLetters; *letter; ++letter) {
      std::uint16_t glyph = 0;
      if (!GetCharacterPlacement(dc, static_cast<std::uint8_t>(*letter), glyph) || !glyph) continue;
      const InkLevels bits = HintedGlyph(dc, glyph);
      if (bits.levels.empty()) continue;
      freetype[*letter] = FromLevels(bits);
      eye[*letter] = FromLevels(RenderForEye(kernels_, bits, IdealGlyph(dc, glyph), context, defaults_.glyphWork).bits);
    }
    const int before = StemSpread(StemWeights(freetype)), after = StemSpread(StemWeights(eye));
    if (after > std::max(before, 1)) c.length = c.strictLength;
  }
}

InkLevels EyeRetouch::Retouch(const InkLevels& freetype, const InkLevels& ideal, int ascent, int descent) {
  if (remaining_ <= 0) {
    ++keptForBudget_;
    return freetype;
  }
  EyeGlyphContext context;
  context.ascent = ascent;
  context.descent = descent;
  context.decisions = hasDecisions_ ? &decisions_ : nullptr;
  context.defaults = defaults_;
  EyeOutcome outcome = RenderForEye(kernels_, freetype, ideal, context, std::min(remaining_, defaults_.glyphWork));
  remaining_ -= outcome.work;
  keptForBudget_ += outcome.overBudget;
  return std::move(outcome.bits);
}

}  // namespace trichrome::quality
