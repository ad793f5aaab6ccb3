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
  HoldRoundStems();
  HoldBars();
}

void EyeSearch::HoldRoundStems() {
  if (!decisions_ || decisions_->round.length <= 0) return;
  const StemClass& cls = decisions_->round;
  // The runs of ink of each row, [start, end).
  std::vector<std::vector<std::pair<int, int>>> runs(static_cast<std::size_t>(h_));
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_;) {
      if (!ink_[Cell(x, y)]) {
        ++x;
        continue;
      }
      int e = x;
      while (e < w_ && ink_[Cell(e, y)]) ++e;
      runs[static_cast<std::size_t>(y)].emplace_back(x, e);
      x = e;
    }
  }
  // The run of row y overlapping [s, e), when there is exactly one.
  const auto over = [&](int y, int s, int e) -> const std::pair<int, int>* {
    if (y < 0 || y >= h_) return nullptr;
    const std::pair<int, int>* found = nullptr;
    for (const auto& r : runs[static_cast<std::size_t>(y)]) {
      if (r.first < e && s < r.second) {
        if (found) return nullptr;
        found = &r;
      }
    }
    return found;
  };
  const double reach = std::max(d_.fontClassColumns, d_.fontClassShare * cls.width);
  for (const bool left : {true, false}) {
    const auto outer = [&](const std::pair<int, int>& r) { return left ? -r.first : r.second; };  // larger: further out
    for (int y = 1; y < h_ - 1; ++y) {
      if (!InCell(y)) continue;
      for (const auto& run : runs[static_cast<std::size_t>(y)]) {
        // The plateau's top row: the row above steps in, or is a bar across the bowl (e's).
        const int longest = 2 * cls.length + d_.roundBarColumns;
        const auto steps = [&](const std::pair<int, int>* r) {
          return r && (outer(*r) < outer(run) || r->second - r->first > longest);
        };
        if (run.second - run.first > longest) continue;
        const auto* above = over(y - 1, run.first, run.second);
        if (!steps(above)) continue;
        int bottom = y;
        std::vector<std::pair<int, int>> rows{run};
        while (bottom + 1 < h_) {
          const auto* next = over(bottom + 1, rows.back().first, rows.back().second);
          if (!next || outer(*next) != outer(run) || next->second - next->first > longest) break;
          rows.push_back(*next);
          ++bottom;
        }
        const auto* below = over(bottom + 1, rows.back().first, rows.back().second);
        if (!steps(below) || static_cast<int>(rows.size()) > d_.roundMaxRows) continue;
        // The outline's width on those rows: the class's?
        std::vector<double> widths;
        bool free = true;
        for (int yy = y; yy <= bottom; ++yy) {
          const auto& r = rows[static_cast<std::size_t>(yy - y)];
          free &= InCell(yy);
          for (int x = std::max(0, r.first - 1); x < std::min(w_, r.second + 1); ++x) {
            free &= !frozen_[Cell(x, yy)] && !stemCell_[Cell(x, yy)] && weightOf_[Cell(x, yy)] < 0;
          }
          int s = r.first, e = r.second - 1, peakAt = r.first;
          for (int x = r.first; x < r.second; ++x) {
            if (coverage_[Cell(x, yy)] > coverage_[Cell(peakAt, yy)]) peakAt = x;
          }
          const double peak = coverage_[Cell(peakAt, yy)];
          if (peak < d_.stemPeak) {
            free = false;
            continue;
          }
          s = e = peakAt;
          while (s > 0 && coverage_[Cell(s - 1, yy)] >= d_.stemCoverage) --s;
          while (e + 1 < w_ && coverage_[Cell(e + 1, yy)] >= d_.stemCoverage) ++e;
          widths.push_back(RightEdge(e, yy, peak) - LeftEdge(s, yy, peak));
        }
        if (!free || widths.empty()) continue;
        std::sort(widths.begin(), widths.end());
        if (std::abs(widths[widths.size() / 2] - cls.width) > reach) continue;
        // The side's waist (its thinnest row there) gets the class's run, the other rows as
        // much more as FreeType drew them: the counter keeps FreeType's curve. Each inner edge
        // then lies no further in than on the rows around, and short of the counter's far side.
        int waist = rows.front().second - rows.front().first;
        for (const auto& r : rows) waist = std::min(waist, r.second - r.first);
        const int grow = cls.keepFreeTypes ? 0 : cls.length - waist;
        const auto innerOf = [&](const std::pair<int, int>& r) { return left ? r.second + grow : r.first - grow; };
        bool fits = left ? innerOf(rows.front()) <= above->second && innerOf(rows.back()) <= below->second
                         : innerOf(rows.front()) >= above->first && innerOf(rows.back()) >= below->first;
        std::vector<Toggle> t;
        for (int yy = y; yy <= bottom && fits; ++yy) {
          const auto& r = rows[static_cast<std::size_t>(yy - y)];
          const int from = left ? r.first : innerOf(r), to = left ? innerOf(r) : r.second;
          // A column of paper inside the side, before the counter's far side.
          for (int x = std::max(0, from - 1); x < std::min(w_, to + 1); ++x) {
            const bool want = x >= from && x < to;
            const bool mine = x >= r.first && x < r.second;
            if (!mine && ink_[Cell(x, yy)] && want != mine) fits = false;
            if (x == (left ? to : from - 1) && ink_[Cell(x, yy)] && !mine) fits = false;
            if (want != static_cast<bool>(ink_[Cell(x, yy)])) t.push_back({static_cast<int>(Cell(x, yy)), want ? 1 : -1});
          }
        }
        if (!fits || (!t.empty() && !Force(t.data(), static_cast<int>(t.size())))) continue;
        for (int yy = y; yy <= bottom; ++yy) {
          const auto& r = rows[static_cast<std::size_t>(yy - y)];
          const int from = left ? r.first : innerOf(r), to = left ? innerOf(r) : r.second;
          for (int x = std::max(0, from - 1); x < std::min(w_, to + 1); ++x) Freeze(Cell(x, yy));
        }
      }
    }
  }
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
    // A slanted stem's joint: the row just above its top where FreeType's run starts at the
    // stem (within a column) and goes on into the arch (n m h r's shoulder) keeps FreeType's
    // ink over the stem's columns, so that the stem does not thin to a sliver where it meets
    // the arch.
    if (chain.slanted && !chain.rows.empty()) {
      const StemRow& top = chain.rows.front();
      const int y = top.y - 1;
      if (y >= 0 && InCell(y)) {
        int start = std::max(0, top.start - 1);
        while (start < std::min(w_, top.start + 2) && !freetype_[Cell(start, y)]) ++start;
        int end = start;
        while (end < w_ && freetype_[Cell(end, y)]) ++end;
        if (start < top.start + 2 && end - start > top.length && d_.jointKeep) {
          for (int x = start; x < std::min(end, start + top.length); ++x) {
            if (ink_[Cell(x, y)]) Freeze(Cell(x, y));
          }
        }
      }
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
