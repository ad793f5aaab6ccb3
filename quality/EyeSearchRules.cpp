// SPDX-License-Identifier: MIT
// The rules every move keeps: the glyph's topology (simple points), its strokes' ends, no
// new specks, runs or holes, the protections and FreeType's stem weights.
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

// Decides whether a set of toggles may be made, and makes it. Commit is the gate: it refuses
// frozen cells, has ApplySimply flip ink_ one topology-keeping step at a time, then runs the
// remaining checks and flips everything back if one fails. Those later checks therefore read ink_
// as it stands after the move, and look only at what the toggled cells touch. Only a move that
// passes them reaches tip_, gradient_ and gained_.
bool EyeSearch::WeightsHold(const Toggle* t, int n) const {
  for (int i = 0; i < n; ++i) {
    const int id = weightOf_[static_cast<std::size_t>(t[i].cell)];
    if (id < 0) continue;
    const Weight& w = weights_[static_cast<std::size_t>(id)];
    const auto ink = [&](int x) { return x >= 0 && x < w_ && ink_[Cell(x, w.y)] != 0; };
    // The run where the stem's slide puts it (FreeType's, moved with the whole stem), or for
    // a slanted stem the one run of FreeType's length within a column of FreeType's; paper
    // on either side of it.
    int start = w.start + chainShift_[static_cast<std::size_t>(w.chain)];
    // An upright chain is checked against its proposed place: MoveFreeTypesStems changes
    // chainShift_ before it calls Commit and restores it on refusal.
    if (w.slanted) {
      start = w.from;
      while (start < w.to && !ink(start)) ++start;
    }
    // With from 4, to 8 and length 2, a start of 6 still fits and needs paper at 5 and 8; a start
    // of 7 ends at 9 and fails. A slanted row left without ink in its span gives start = to and
    // fails here too.
    if (start + w.length > w.to || ink(start - 1) || ink(start + w.length)) return false;
    for (int x = w.from; x < w.to; ++x) {
      if (ink(x) != (x >= start && x < start + w.length)) return false;
    }
  }
  return true;
}

bool EyeSearch::AnchorsHold(const Toggle* t, int n) const {
  for (int i = 0; i < n; ++i) {
    // Only taken ink is checked, against the row's anchor and the column's, as a cell may have an
    // id in both maps.
    if (t[i].delta > 0) continue;
    for (const std::vector<int>* map : {&anchorRow_, &anchorColumn_}) {
      const int id = (*map)[static_cast<std::size_t>(t[i].cell)];
      if (id >= 0 && !EndHolds(anchors_[static_cast<std::size_t>(id)], inkBox_)) return false;
    }
  }
  return true;
}

bool EyeSearch::Free(const Toggle* t, int n) const {
  for (int i = 0; i < n; ++i) {
    if (frozen_[static_cast<std::size_t>(t[i].cell)]) return false;
  }
  return true;
}

// frozen_ makes Commit refuse the cell, while movable_ keeps the run and single-bit moves from
// picking it. Classify clears only movable_ for a stem's cells, so that the stem can still move as
// a whole.
void EyeSearch::Freeze(std::size_t cell) {
  frozen_[cell] = 1;
  movable_[cell] = 0;
}

bool EyeSearch::Alone(int x, int y) const {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx || dy) && Ink(x + dx, y + dy)) return false;
    }
  }
  return true;
}

// A taken cell can strand a neighbour and an added one can itself stand alone, so the whole 3 by 3
// block around each toggle is looked at.
bool EyeSearch::NoNewSpeck(const Toggle* t, int n) const {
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

// Flips without looking at delta, so a second call with the same toggles undoes the first; Commit
// and NoNewRowRuns rely on this.
void EyeSearch::Apply(const Toggle* t, int n) {
  for (int i = 0; i < n; ++i) ink_[t[i].cell] ^= 1;
}

bool EyeSearch::Accept(const Toggle* t, int n, double price, bool single) {
  return Commit(t, n, price, single ? kRuns : 0);
}

bool EyeSearch::Commit(const Toggle* t, int n, double price, int checks) {
  // Neither refusal needs undoing here: Free changes nothing, and ApplySimply puts back its own
  // partial flips.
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
  // Prices are relative to gradient_, so it must follow every change of ink_, or later moves would
  // be priced against the old ink. The coverage stays as it is, hence the ink kernel alone.
  for (int i = 0; i < n; ++i) Spread(t[i].cell % w_, t[i].cell / w_, t[i].delta, false);
  gained_ += price;
  return true;
}

// Reads only the eight neighbours, so the answer is the same for adding the cell and for taking
// it.
bool EyeSearch::Simple(int x, int y) const {
  int mask = 0;
  for (int i = 0; i < 8; ++i) mask |= Ink(x + kRing[i][0], y + kRing[i][1]) << i;
  return SimpleTable()[static_cast<std::size_t>(mask)];
}

const std::array<bool, 256>& EyeSearch::SimpleTable() {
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
              // The lower label wins, so each connected part ends up with its smallest index, and
              // counting the labels in use counts the parts.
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
            // Paper that touches the cell only at a corner is not joined to it, since paper
            // connects by sides.
            found = label[i] == l && (!sidesOnly || kRing[i][0] == 0 || kRing[i][1] == 0);
          }
          count += found;
        }
        return count;
      };
      // Ink on the left and right only makes two ink parts: taking the cell would cut the stroke,
      // so it is not simple. No ink around gives no ink part and ink all around no paper part, so
      // a lone pixel or a one-pixel hole can neither appear nor vanish.
      t[static_cast<std::size_t>(mask)] = parts(true, true, false) == 1 && parts(false, false, true) == 1;
    }
    return t;
  }();
  return table;
}

bool EyeSearch::EndOfStroke(int x, int y) const {
  int neighbours = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && Ink(x + dx, y + dy);
  }
  return neighbours <= 1;
}

// Returns the cell that becomes the new end, or -1. For a stroke's tip at column 4, with
// FreeType's ink and the current ink both at 5 and 6, it returns 5; Commit then sets tip_ to 2
// there, which the first test turns away.
int EyeSearch::Recedes(int cell) const {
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

bool EyeSearch::ApplySimply(const Toggle* t, int n) {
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
  // The order of the toggles matters, so passes repeat until all are made or none can be. To shift
  // the middle pixel of a one-pixel upright stroke from column 5 to 6, taking 5 first would cut
  // the stroke; it waits until 6 is added, and is then simple.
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
      // Only the toggles in done were flipped; Apply over the whole move would also flip the
      // pending ones.
      for (const int i : done) ink_[static_cast<std::size_t>(t[i].cell)] ^= 1;
      return false;
    }
  }
  return true;
}

int EyeSearch::RowRuns(int y) const {
  int runs = 0;
  for (int x = 0; x < w_; ++x) runs += ink_[Cell(x, y)] && (x == 0 || !ink_[Cell(x - 1, y)]);
  return runs;
}

int EyeSearch::ColumnRuns(int x) const {
  int runs = 0;
  for (int y = 0; y < h_; ++y) runs += ink_[Cell(x, y)] && (y == 0 || !ink_[Cell(x, y - 1)]);
  return runs;
}

bool EyeSearch::NoNewRuns(const Toggle* t, int n) const {
  for (int i = 0; i < n; ++i) {
    const int x = t[i].cell % w_, y = t[i].cell / w_;
    // Nor a hole opened in a run, across or down, where the row's count would allow it.
    if (t[i].delta < 0 && ((Ink(x - 1, y) && Ink(x + 1, y)) || (Ink(x, y - 1) && Ink(x, y + 1)))) return false;
    // The stored counts are limits, which Commit leaves unchanged: a row with a limit of 2 that
    // now has one run may get a second.
    if (RowRuns(y) > rowRuns_[static_cast<std::size_t>(y)] || ColumnRuns(x) > columnRuns_[static_cast<std::size_t>(x)]) {
      return false;
    }
  }
  return true;
}

}  // namespace trichrome::quality
