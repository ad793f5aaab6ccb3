// SPDX-License-Identifier: MIT
#pragma once

// The search behind RenderForEye, phase by phase: each phase and each rule a member that a
// test can call on its own, every threshold read from EyeSearchDefaults. Only the files of
// the search (EyeSearch*.cpp, EyeRendering.cpp) and its tests include this.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/InkLevels.h"
#include "quality/EyeDefaults.h"
#include "quality/EyeProtections.h"
#include "quality/EyeRendering.h"
#include "quality/FontDecisions.h"
#include "quality/PhaseAverage.h"

namespace trichrome::quality {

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
class EyeSearch {
 public:

  // --- The driver (EyeSearch.cpp): the box, the phases in order, the result. ---
  EyeSearch(PhaseAverage& kernels, const InkLevels& freetype, const InkLevels& ideal, const EyeGlyphContext& context, std::int64_t budget);
  // Whether the glyph is worth a search within its budget; Prepare then Run, if it is.
  bool Searchable() const { return h_ > 0 && cells_ <= d_.maxBoxCells; }
  // The phases before any move: the images placed, the font's rows and the glyph's marks
  // protected, the initial gradients, the stems found and held to the font's classes.
  // False when the budget is spent on the way.
  bool Prepare(const InkLevels& freetype, const InkLevels& ideal);
  // The moves: whole stems, stems' caps, whole runs, then cell by cell; the best change taken
  // while one lowers the error, a few sweeps over the box at most, within the budget.
  void Run();
  double Gained() const { return gained_; }  // the change of the error, negative or 0
  bool OverBudget() const { return work_ > budget_; }
  std::int64_t Work() const { return work_; }
  // The search's bits in its box, FreeType's beyond it.
  InkLevels Result(const InkLevels& freetype) const;

  // --- Protections (EyeSearch.cpp): what FreeType drew that no move changes (EyeProtections). ---
  // Marks keep FreeType's bits (MarkCells): the search then cannot flatten a tilde's wave,
  // turn an acute into a dot or move a dot against its letter.
  void ProtectMarks();
  // The font's alignment rows hold (AlignmentCells): no stem, cap or run crosses a row at
  // which FreeType's ink stops; the ends (ProtectEnds) keep the letters on them.
  void ProtectAlignment();
  // Strokes keep their ends (StrokeEnds): a stroke may get thinner there, not shorter; a
  // wide top or foot keeps some ink on its row, its ends free to round. With it the letters
  // keep their heights on the font's rows and their serifs.
  void ProtectEnds();
  // The rows of the box between stemMiddleLow and stemMiddleHigh of the font's x-height above
  // the baseline, where FreeType's stems keep their rows (FreeTypeStems).
  void StemMiddle();
  void Freeze(std::size_t cell);

  // --- Pricing (EyeSearchPricing.cpp): the error's gradients and the exact price of a move. ---
  // Half the error's derivative by each cell's ink: the coverage's pull and the ink's push.
  void Gradients();
  // Spread() of a cell's coverage and of its ink at once: one pass over the gradients.
  void SpreadBoth(int sx, int sy, double coverage);
  // Adds a source cell's kernel, times `amount`, to every cell's gradient: a row of the
  // phase-averaged kernel, contiguous, over the part of the box it reaches.
  void Spread(int sx, int sy, double amount, bool coverage);
  // The change of the error that a set of toggles makes.
  double Price(const Toggle* t, int n);

  // --- Rules (EyeSearchRules.cpp): what every move keeps; Commit takes a move that keeps them. ---
  // Takes a set of toggles if each, taken in some order, is a simple point (the glyph keeps
  // its parts and its holes: FreeType's letters stay the same letters) and no stroke loses its
  // end, no speck appears and the `checks` hold; the gradients follow. Otherwise nothing
  // changes.
  bool Commit(const Toggle* t, int n, double price, int checks);
  // Takes the toggle set if it keeps the rules; the gradients follow.
  bool Accept(const Toggle* t, int n, double price, bool single = true);
  // Applies toggles whatever they cost, if they keep the glyph's shape (Commit).
  bool Force(const Toggle* t, int n) { return Commit(t, n, Price(t, n), 0); }
  // Whether the toggles change only cells that the protections leave free.
  bool Free(const Toggle* t, int n) const;
  // Whether every stem row of FreeType's that the toggles touch holds FreeType's run, moved
  // as its stem is.
  bool WeightsHold(const Toggle* t, int n) const;
  // Whether every end that the toggles touch still has ink.
  bool AnchorsHold(const Toggle* t, int n) const;
  // Whether, with the toggles applied, every ink cell around them has a neighbour or is one
  // of FreeType's own specks.
  bool NoNewSpeck(const Toggle* t, int n) const;
  // No row or column of a single move's cells holds more runs of ink than FreeType's did:
  // edges move, but nothing is dithered into holes and crumbs.
  bool NoNewRuns(const Toggle* t, int n) const;
  // Applies the toggles one at a time, each when it is a simple point and takes no stroke's
  // end; false, with nothing
  // changed, when some never becomes one.
  bool ApplySimply(const Toggle* t, int n);
  // Whether toggling a cell keeps the picture's topology, ink 8-connected and paper
  // 4-connected: among its eight neighbours the ink forms one 8-connected part and the
  // paper one 4-connected part that touches the cell's sides. Alike for ink added and taken.
  bool Simple(int x, int y) const;
  // Simple() for each of the 256 neighbourhoods, worked out once.
  static const std::array<bool, 256>& SimpleTable();
  // An ink cell with at most one ink neighbour: the end of a stroke, which taking bit by bit
  // would shorten the stroke until it is gone (j's hook, 1's flag, a serif).
  bool EndOfStroke(int x, int y) const;
  // The cell a horizontal stroke end of FreeType's would recede into (its one ink
  // neighbour, beside it in its row, with ink beyond, there in FreeType's image too): a serif or a bar a third of a pixel
  // shorter is the same stroke. -1 where it may not: a vertical or slanted end, an end the
  // search made, or one that has receded already.
  int Recedes(int cell) const;
  bool Alone(int x, int y) const;
  int RowRuns(int y) const;
  int ColumnRuns(int x) const;
  void Apply(const Toggle* t, int n);

  // --- Stems (EyeSearchStems.cpp): found in the outline, held to the font's classes, drawn. ---
  // Vertical stems: runs of at least three rows whose covered cells start and end at the
  // same fractions of a column, within the cell's rows.
  void FindStems();
  // The outline's edges along a row around the run [s, e] of cells at least half covered,
  // to a fraction of a column.
  // A row that the outline covers only in part from above or below (a stem's end) has its
  // coverage scaled by `peak`, the run's most, so that its edges are found all the same.
  double LeftEdge(int s, int y, double peak) const;
  double RightEdge(int e, int y, double peak) const;
  // Keeps a stem whose band no other stem's shares and in whose rows FreeType drew ink
  // there, as FreeType's most common run.
  void AddStem(Stem stem);
  // Stems of one width in the outline (to a tenth of a column) form a class of one length:
  // the length most of them have, the others grown or shrunk on their cheaper side.
  void Classify();
  // The font's stem classes: a stem whose outline width is its class's gets the class's
  // run, centred where FreeType's hinted run is (the hinter spaces m's stems evenly), whatever
  // width FreeType drew; its length then stays (only whole moves of the stem are tried), so
  // that every letter's stems have one weight.
  void HoldToFontClasses();
  // The font's round class: each side of a bowl (a run whose outer edge stays put over a few
  // rows and steps in above and below them, of the class's width in the outline) gets the
  // class's run from FreeType's outer edge in those rows, its inner edge no further in than
  // on the rows around, and is held there: the bowl keeps FreeType's outer curve, and every
  // bowl's side one weight.
  void HoldRoundStems();
  // --- Bars (EyeSearchBars.cpp). ---
  // The font's bar class: each horizontal bar of FreeType's image (a run down at least a
  // pixel's columns, the same rows in each, clear of the ink's top and bottom rows) whose
  // outline is of the class's thickness gets the class's rows (a row added or taken on the
  // side the outline covers more or less) and is held there with a row of paper above and
  // below: it stays on FreeType's rows and no move thickens, thins or shifts it.
  void HoldBars();
  // Tries the class's run at the other starts within FreeType's run (and a column beyond
  // it), nearest first; true when one keeps the letter's shape.
  bool HoldElsewhere(Stem& stem);
  // The stems FreeType drew that no stem of the outline stands for (an italic's slanted
  // stems, a stem whose outline edges bend into an arch, the smallest sizes): runs down at
  // least freetypeStemRows rows, each within a column of the one above in its start and its
  // length (an italic's rows step), no wider than a stem. Each row of them keeps FreeType's
  // run length within a column of where FreeType drew it (WeightsHold), so that the moves
  // may slide it onto the outline but make it neither heavier nor lighter than the font's
  // other stems (FreeTypeStems finds them).
  void KeepFreeTypesStems();
  // A row of FreeType's stem beyond the outline stem's rows drawn as the stem's run, when
  // FreeType drew nothing else in the stem's band there; else kept as FreeType drew it. Then
  // held: the moves leave it.
  void FollowStem(const Stem& stem, int y, int start, int length);
  // The caps: the row beyond each end of the stem's rows, edge rows included, that the
  // outline touches, or FreeType drew, within the band and no stem decides; drawn where
  // FreeType drew there.
  void FindCaps(Stem& stem);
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
  bool Wanted(const Stem& stem, int start, int length, int x, int y, int kind) const;
  bool Fits(const Stem& stem, int start, int length) const;
  // The toggles that set a stem's rows to the run [start, start + length).
  void StemToggles(const Stem& stem, int start, int length, std::vector<Toggle>& t) const;

  // --- Moves (EyeSearchMoves.cpp): the candidates of each sweep, from the largest down. ---
  // Moves of whole stems: one stem a column left or right; every stem of a class one or two
  // columns wider or narrower, each where that costs it less. Each that lowers the error.
  bool MoveStems();
  // Every stem of the font's classes in the glyph a column left or right at once, within
  // heldGroupDrift of its hinted place: the stripes the model likes, m's stems still evenly
  // spaced.
  bool MoveHeldStems();
  // Whether no row the toggles touch holds more runs of ink after them: a letter moved whole
  // opens no notch where a bar or an arch crosses a stem's band (FreeSerif's t).
  bool NoNewRowRuns(const std::vector<Toggle>& t);
  bool TryStemMove(const std::vector<Toggle>& t);
  // Moves of FreeType's stems as KeepFreeTypesStems holds them: every row of one a column
  // left or right at once, its length kept, where that lowers the error.
  bool MoveFreeTypesStems();
  // Draws or clears a stem's cap whole, when that lowers the error.
  bool MoveCaps();
  // Moves of a row's whole run of ink: a horizontal edge goes up or down a row as one, which
  // bit by bit it could not without breaking its row into runs. A run may be removed where
  // no column splits, or copied into the row above or below.
  bool MoveRuns();
  // A run's move keeps the speck rule and splits no column.
  bool AcceptRun(const std::vector<Toggle>& t, double price);
  // Whether the run [x, e] of row y slid by `shift` columns keeps its edges' shape against the
  // runs above and below it: each end stays within a column of theirs (or no further than it
  // was) and between them where it was, so that a curve's edge may take a new step but not
  // jump two columns or zigzag (an o whose side wobbles row to row).
  bool SlideKeepsEdges(int y, int x, int e, int shift) const;
  // The best change at one cell that keeps the rules: its toggle, or a swap with a cell of
  // the other ink among its eight neighbours or two columns or rows away; the candidates
  // that lower the error are tried from the best down.
  bool Improve(int x, int y);

  // --- What the tests read. ---
  const std::vector<Stem>& Stems() const { return stems_; }
  int Width() const { return w_; }
  int Height() const { return h_; }
  int Left() const { return x0_; }  // the box's first column and row in the glyph's frame
  int Top() const { return y0_; }
  bool InkAt(int x, int y) const { return Ink(x, y); }
  bool FrozenAt(int x, int y) const { return frozen_[Cell(x, y)] != 0; }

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
  bool Ink(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && ink_[Cell(x, y)]; }
  // The rules a move is held to beside the glyph's shape.
  static constexpr int kRuns = 1;     // no row or column with more runs, no hole (single moves)
  static constexpr int kColumns = 2;  // no column with more runs (a row's run moved whole)
  static constexpr int kRing[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
  PhaseAverage& kernels_;
  const FontDecisions* decisions_;
  const EyeSearchDefaults& d_;
  std::int64_t budget_, work_ = 0, cells_ = 0;
  int emRows_ = 0;
  int middleFrom_ = 0, middleTo_ = 0;  // the box's rows of the lowercase's middle (StemMiddle)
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

}  // namespace trichrome::quality
