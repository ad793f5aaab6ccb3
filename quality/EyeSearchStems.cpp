// SPDX-License-Identifier: MIT
// The stems: found in the outline's coverage, grouped into classes, held to the font's, drawn
// as one run per row; FreeType's own stems kept at their weight; the stems' caps.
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

void EyeSearch::FollowStem(const Stem& stem, int y, int start, int length) {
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

double EyeSearch::LeftEdge(int s, int y, double peak) const {
  const double inside = coverage_[Cell(s, y)] / peak, before = s > 0 ? coverage_[Cell(s - 1, y)] / peak : 0;
  return s - before + (1 - inside);
}

double EyeSearch::RightEdge(int e, int y, double peak) const {
  const double inside = coverage_[Cell(e, y)] / peak, after = e + 1 < w_ ? coverage_[Cell(e + 1, y)] / peak : 0;
  return e + 1 + after - (1 - inside);
}

void EyeSearch::FindStems() {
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
      stem.bandLeft = std::max(0, first.first - d_.stemBand);
      stem.bandRight = std::min(w_, first.last + 1 + d_.stemBand);
      AddStem(stem);
    }
  }
  Classify();
}

void EyeSearch::AddStem(Stem stem) {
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

void EyeSearch::HoldToFontClasses() {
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

void EyeSearch::KeepFreeTypesStems() {
  int widest = 0;
  for (const StemClass& c : decisions_->stems) widest = std::max(widest, c.length);
  // Without classes (an italic's stems are not upright in its outline) a stem is at most
  // a share of the cell's height, in pixels (three sub-pixel columns each).
  const int longest = widest ? d_.classStemFactor * widest + 1 : 3 * std::max(1, emRows_ / d_.cellStemDivisor);
  for (const FreeTypeStem& chain : FreeTypeStems(freetypeBox_, longest, emRows_, middleFrom_, middleTo_, d_)) {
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

bool EyeSearch::HoldElsewhere(Stem& stem) {
  const int first = std::min(stem.ftStart, stem.ftEnd - stem.length) - d_.holdReach;
  const int last = std::max(stem.ftStart, stem.ftEnd - stem.length) + d_.holdReach;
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

void EyeSearch::Classify() {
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

bool EyeSearch::Wanted(const Stem& stem, int start, int length, int x, int y, int kind) const {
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

void EyeSearch::FindCaps(Stem& stem) {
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

bool EyeSearch::Fits(const Stem& stem, int start, int length) const {
  // A stem of the font's classes stays within heldStemDrift of where the hinter put it.
  if (stem.held && std::abs(start - stem.home) > d_.heldStemDrift) return false;
  return length >= 1 && start > stem.bandLeft && start + length < stem.bandRight &&
         ((stem.leftRows.empty() && stem.rightRows.empty()) || (start <= stem.mid - 1 && start + length >= stem.mid + 1));
}

void EyeSearch::StemToggles(const Stem& stem, int start, int length, std::vector<Toggle>& t) const {
  ForControlled(stem, [&](int x, int y, int kind) {
    const bool was = Wanted(stem, stem.start, stem.length, x, y, kind);
    const bool now = Wanted(stem, start, length, x, y, kind);
    if (was != now) t.push_back({static_cast<int>(Cell(x, y)), now ? 1 : -1});
  });
}

}  // namespace trichrome::quality
