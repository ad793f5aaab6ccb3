// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/FontDC.h"
#include "quality/EyeDefaults.h"
#include "quality/PhaseAverage.h"

namespace trichrome::quality {

// A class of upright stems decided for the whole font: the outline's stem width (sub-pixel
// columns, the median over the class's letters) and the run of ink every stem of the class
// is drawn with, in every glyph and on every row.
struct StemClass {
  std::string name;   // "lowercase", "capitals"
  double width = 0;   // the outline's
  int length = 0;     // the run's, chosen by the phase-averaged error of the class's stems
  int stems = 0;      // stems measured
  int hinted = 0;     // FreeType's most common run of the class's letters
  // The choice within hintedReach of all of FreeType's runs of the class, not only its common
  // ones: taken where the first would leave the class's letters of more weights than
  // FreeType's (EyeRetouch tries it on them).
  int strictLength = 0;
  std::string letters;  // the letters measured
  // The round class and the bars': where neither the class's run nor FreeType's common one
  // may be held in a font (EyeRetouch's trial) and the search alone would spread the class's
  // weights, each bowl's side or bar of the class's width in the outline is held as FreeType
  // drew it instead, its length unchanged: the letters keep FreeType's weights there. A bar
  // so kept keeps FreeType's rows on either side of it too, and the font's tops and feet
  // their whole extent (keptEndRunColumns).
  bool keepFreeTypes = false;
};

// A row at which FreeType's hinted letters stop (the baseline, x-height, cap height, ascender,
// descender and their overshoots): an ink row of the glyph frame (rows counted from the
// baseline down, -1 the row just above it) and whether letters stop at its top edge.
struct AlignmentRow {
  std::string name;
  int row = 0;
  bool top = false;
};

// What a hinter decides once for a font before any glyph: measured from the outline (stems)
// and from FreeType's hinted image (rows) of a few reference letters, then held in every
// glyph's search.
struct FontDecisions {
  std::vector<StemClass> stems;
  // The round stems: the sides of the bowls at their widest rows (o's, measured; every
  // bowl's side of its width held to its run). Length 0: none decided.
  StemClass round;
  // The horizontal bars (e H t measured; every bar of the font held to it): `width` the
  // outline's thickness and `length` the bar's, in rows. Length 0: none decided.
  StemClass bar;
  std::vector<AlignmentRow> rows;
  // The highest ink row of FreeType's letters with ascenders, capitals and round capitals (l h
  // d b k f H E I L T Z O C G S), in the rows' frame: what rises above it is a mark's.
  std::optional<int> lettersTop;

  // The class a stem of this outline width belongs to, or null.
  const StemClass* ClassOf(double width, const EyeSearchDefaults& d = kEyeSearchDefaults) const;
};

// FreeType's hinted bits of a glyph as levels (0, 255), cropped to its ink; empty without.
InkLevels HintedGlyph(FontDC& dc, std::uint16_t glyph);

// Counts the runs of ink in a glyph's middle rows (a third to three fifths of its ink's
// height up from its foot, clear of serifs, arches and joins: the defaults' stemRows*) by
// length: its stems' weights.
void CountStemRuns(const InkLevels& glyph, std::map<int, int>& lengths, const EyeSearchDefaults& d);
// The longest of the counted runs less the shortest, of those in two rows or more.
int StemRunSpread(const std::map<int, int>& lengths);

// The sides of a glyph's bowl at its widest rows, as StemsOf finds upright stems: in the rows
// of its ink's middle (roundRows* of its height) that show ink beyond the side (the counter's
// far side; not `open`, c's), the left side's first run and the right side's last one, each
// kept to its half of the ink; of each, the rows whose outer edge lies within
// roundEdgeTolerance of the furthest out. Each side: its outer left edge (columns), its width
// (its waist: the least of those rows') and its rows.
struct BowlSide {
  double left = 0, width = 0;
  int rows = 0;
};
std::vector<BowlSide> BowlSides(const InkLevels& glyph, bool left, bool right, bool open,
                                const EyeSearchDefaults& d = kEyeSearchDefaults);

// A glyph's horizontal bars in its coverage: in each column, the runs of rows covered at least
// stemCoverage that touch neither the ink's top row nor its bottom one (an arc's top or foot)
// and are at most barMaxRows thick; a bar is at least barMinColumns neighbouring columns
// whose run starts and ends in the same rows. Each: its top edge (rows, to a fraction, from the
// glyph's row 0), its thickness (rows; the coverage summed down its middle column) and its
// columns [left, right).
struct Bar {
  double top = 0, thickness = 0;
  int left = 0, right = 0;
};
std::vector<Bar> BarsOf(const InkLevels& glyph, const EyeSearchDefaults& d = kEyeSearchDefaults);

// The bar's thickness in rows, among the two next to the outline's `thickness` within
// `hintedReach` of FreeType's (hintedLeast..hintedMost; 0: unknown), that the model, averaged
// over the pen's phases, sees closest to an outline bar whose top edge lies at each of
// `offsets` (fractions of a row), along `columns` columns.
int ChooseBarRows(PhaseAverage& kernels, double thickness, const std::vector<double>& offsets, int columns,
                  int hintedLeast = 0, int hintedMost = 0, int hintedReach = kEyeSearchDefaults.hintedReach);

// Measures the decisions on the DC (which must not retouch its glyphs) with the model's
// kernels averaged over the pen's phases.
FontDecisions DecideForFont(FontDC& dc, PhaseAverage& kernels, const EyeSearchDefaults& d = kEyeSearchDefaults);

// The run length, among those next to the outline's width and the whole pixels within
// `wholePixelReach` columns of it, whose stem of `rows` rows the model, averaged over the
// pen's phases, sees closest to an outline stem of `width` columns whose left edge lies at
// each of `offsets` (fractions of a column): the choice of one class.
// With FreeType's runs of the class known (hintedLeast to hintedMost; 0: unknown) only lengths
// within `hintedReach` of all of them are taken.
int ChooseRunLength(PhaseAverage& kernels, double width, const std::vector<double>& offsets, int rows,
                    double wholePixelReach = kEyeSearchDefaults.wholePixelReach, int hintedLeast = 0,
                    int hintedMost = 0, int hintedReach = kEyeSearchDefaults.hintedReach);

}  // namespace trichrome::quality
