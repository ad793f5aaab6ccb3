// SPDX-License-Identifier: MIT
// The search's driver: its box, its phases in order, its result; and the protections phase.
#include "quality/EyeSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "quality/EyeProtections.h"

namespace trichrome::quality {

EyeSearch::EyeSearch(PhaseAverage& kernels, const InkLevels& freetype, const InkLevels& ideal, const EyeGlyphContext& context,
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
    x0_ = std::min(x0_, std::max(ideal.left, ftLeft - d_.outlineReach));
    y0_ = std::min(y0_, -ideal.top);
    x1 = std::max(x1, std::min(ideal.left + ideal.width, ftRight + d_.outlineReach));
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

bool EyeSearch::Prepare(const InkLevels& freetype, const InkLevels& ideal) {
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
  if (decisions_) StemMiddle();
  Gradients();
  FindStems();
  if (decisions_) KeepFreeTypesStems();
  return !OverBudget();
}

void EyeSearch::Run() {
  for (int sweep = 0; sweep < d_.sweeps && !OverBudget(); ++sweep) {
    bool changed = MoveStems();
    changed |= MoveHeldStems();
    changed |= MoveFreeTypesStems();
    changed |= MoveCaps();
    changed |= MoveRuns();
    for (int y = 0; y < h_ && !OverBudget(); ++y) {
      for (int x = 0; x < w_; ++x) changed |= Improve(x, y);
    }
    if (!changed) break;
  }
}

InkLevels EyeSearch::Result(const InkLevels& freetype) const {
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

void EyeSearch::ProtectMarks() {
  const std::vector<std::uint8_t> marks = MarkCells(freetypeBox_, emRows_, d_);
  for (std::size_t c = 0; c < marks.size(); ++c) {
    if (marks[c]) Freeze(c);
  }
}

void EyeSearch::ProtectAlignment() {
  const std::vector<std::uint8_t> held = AlignmentCells(freetypeBox_, y0_, decisions_->rows, d_);
  for (std::size_t c = 0; c < held.size(); ++c) {
    if (held[c]) Freeze(c);
  }
  if (!d_.keepAboveLetters || !decisions_->lettersTop) return;
  const std::vector<std::uint8_t> marks = AboveLetterCells(freetypeBox_, y0_, *decisions_->lettersTop);
  for (std::size_t c = 0; c < marks.size(); ++c) {
    if (marks[c]) Freeze(c);
  }
}

void EyeSearch::StemMiddle() {
  for (const AlignmentRow& row : decisions_->rows) {
    if (row.name != std::string("x-height")) continue;
    const int xHeight = -row.row;  // rows above the baseline
    const int low = static_cast<int>(std::lround(xHeight * d_.stemMiddleLow));
    const int high = static_cast<int>(std::lround(xHeight * d_.stemMiddleHigh));
    // The row whose bottom edge is h above the baseline is the glyph frame's row -h - 1.
    middleFrom_ = -high - y0_;
    middleTo_ = -low - y0_;
  }
}

void EyeSearch::ProtectEnds() {
  // Where the font keeps FreeType's bars, its tops and feet keep their whole extent too: a
  // small e's rounded corners read as a bar down its side.
  if (decisions_ && decisions_->bar.keepFreeTypes) {
    EyeSearchDefaults whole = d_;
    whole.endRunColumns = d_.keptEndRunColumns;
    anchors_ = StrokeEnds(freetypeBox_, whole);
  } else {
    anchors_ = StrokeEnds(freetypeBox_, d_);
  }
  for (std::size_t id = 0; id < anchors_.size(); ++id) {
    const StrokeEnd& a = anchors_[id];
    for (int k = a.from; k < a.to; ++k) {
      (a.across ? anchorRow_ : anchorColumn_)[a.across ? Cell(k, a.line) : Cell(a.line, k)] = static_cast<int>(id);
    }
  }
}

}  // namespace trichrome::quality
