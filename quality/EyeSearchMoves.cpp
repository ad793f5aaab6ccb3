// SPDX-License-Identifier: MIT
// The moves of a sweep: whole stems, FreeType's stems, caps, whole runs, then single bits and
// swaps, each priced and taken when it lowers the error and keeps the rules.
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

bool EyeSearch::MoveFreeTypesStems() {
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

bool EyeSearch::MoveCaps() {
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

bool EyeSearch::MoveStems() {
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
    for (int grow = -d_.classGrowth; grow <= d_.classGrowth; ++grow) {
      if (grow == 0) continue;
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

bool EyeSearch::MoveHeldStems() {
  bool moved = false;
  std::vector<Toggle> t;
  for (const int shift : {-1, 1}) {
    t.clear();
    bool possible = false;
    for (const Stem& stem : stems_) {
      if (!stem.held) continue;
      const int start = stem.start + shift;
      // Each may leave its hinted place alone by heldStemDrift; together, by heldGroupDrift.
      Stem there = stem;
      there.home = start;
      possible = std::abs(start - stem.home) <= d_.heldGroupDrift && Fits(there, start, stem.length);
      if (!possible) break;
      StemToggles(stem, start, stem.length, t);
    }
    if (!possible || t.empty()) continue;
    const double price = Price(t.data(), static_cast<int>(t.size()));
    if (price >= -d_.gainEpsilon || !NoNewRowRuns(t) || !Commit(t.data(), static_cast<int>(t.size()), price, 0)) continue;
    for (Stem& stem : stems_) {
      if (stem.held) stem.start += shift;
    }
    moved = true;
  }
  return moved;
}

bool EyeSearch::NoNewRowRuns(const std::vector<Toggle>& t) {
  std::vector<int> rows;
  for (const Toggle& toggle : t) rows.push_back(toggle.cell / w_);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<int> before;
  for (const int y : rows) before.push_back(RowRuns(y));
  Apply(t.data(), static_cast<int>(t.size()));
  bool kept = true;
  for (std::size_t i = 0; i < rows.size() && kept; ++i) kept = RowRuns(rows[i]) <= before[i];
  Apply(t.data(), static_cast<int>(t.size()));
  return kept;
}

bool EyeSearch::TryStemMove(const std::vector<Toggle>& t) {
  const double price = Price(t.data(), static_cast<int>(t.size()));
  return price < -d_.gainEpsilon && Accept(t.data(), static_cast<int>(t.size()), price, false);
}

bool EyeSearch::MoveRuns() {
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
        // A slide that keeps the edges' shape may start a run down a column (an edge's new
        // step); one that does not, only where no column gets a run more.
        const int checks = SlideKeepsEdges(y, x, e, shift) ? 0 : kColumns;
        if (price < -d_.gainEpsilon && Commit(slide, 2, price, checks)) {
          moved = true;
          break;
        }
      }
      x = e + 1;
    }
  }
  return moved;
}

bool EyeSearch::SlideKeepsEdges(int y, int x, int e, int shift) const {
  // Each end's column in a row, on the run overlapping [x - 1, e + 1]; -1 without one.
  const auto ends = [&](int row, int& left, int& right) {
    left = right = -1;
    if (row < 0 || row >= h_) return;
    for (int c = std::max(0, x - 1); c <= std::min(w_ - 1, e + 1); ++c) {
      if (!ink_[Cell(c, row)]) continue;
      left = right = c;
      while (left > 0 && ink_[Cell(left - 1, row)]) --left;
      while (right + 1 < w_ && ink_[Cell(right + 1, row)]) ++right;
      return;
    }
  };
  int l[2], r[2];
  ends(y - 1, l[0], r[0]);
  ends(y + 1, l[1], r[1]);
  // Both ends move with the run: each keeps within a column of its neighbours' where it was,
  // no further than it was where it stood further off, and between them where it was.
  for (const bool left : {true, false}) {
    const int was = left ? x : e, now = was + shift;
    const int* n = left ? l : r;
    for (int k = 0; k < 2; ++k) {
      if (n[k] >= 0 && std::abs(now - n[k]) > std::max(1, std::abs(was - n[k]))) return false;
    }
    if (n[0] >= 0 && n[1] >= 0) {
      const int lo = std::min(n[0], n[1]), hi = std::max(n[0], n[1]);
      if (was >= lo && was <= hi && (now < lo || now > hi)) return false;
    }
  }
  return true;
}

bool EyeSearch::AcceptRun(const std::vector<Toggle>& t, double price) {
  return Commit(t.data(), static_cast<int>(t.size()), price, kColumns);
}

bool EyeSearch::Improve(int x, int y) {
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

}  // namespace trichrome::quality
