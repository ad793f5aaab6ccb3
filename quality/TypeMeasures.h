// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "quality/InkImage.h"

namespace trichrome::quality {

// A font's glyphs as type is judged, beside the eye model's figure: whether the stems of the
// plain lowercase have one weight, whether the letters that should share a height or the
// baseline do, and whether the small marks (accents, dots) are those of FreeType's bits.
// Every measure is taken on the bits as shown (an ink sub-pixel is one of more than half
// ink), in the glyph's frame: columns from the pen, rows from the baseline.

// The glyphs measured: a code's image as shown (ShownGlyph), by code.
using GlyphImages = std::map<int, InkImage>;

// The letters whose stems are compared, and how many stems each has.
inline constexpr const char* kStemLetters = "ilnhmu";
// The letters whose top should lie on the x-height row, on the cap row, and whose bottom
// should lie on the baseline: flat tops and flat feet only, no round or pointed ends, which
// a hinter may let overshoot.
inline constexpr const char* kXHeightLetters = "nmruvwxz";
inline constexpr const char* kCapLetters = "EFHILNTZ";
inline constexpr const char* kBaselineLetters = "hiklmnrxzEFHIKLNTZ";
// The band of rows where stems are measured, as fractions of the x-height above the
// baseline: above the feet and serifs, below the arches and the joins.
inline constexpr double kStemBandLow = 0.2;
inline constexpr double kStemBandHigh = 0.65;
// A mark: a part of a glyph apart from its largest, at most this many rows and sub-pixel
// columns (an accent, a dot, a tilde up to 16 points at 96 dpi).
inline constexpr int kMarkMaxRows = 4;
inline constexpr int kMarkMaxColumns = 18;
// A mark is kept when it has the same rows and, moved as a whole by at most kMarkMaxShift
// sub-pixels (it may be centred anew), the same runs in each row, each run's ends within
// kMarkEdgeSlack of FreeType's: its slant, length and wave stay.
inline constexpr int kMarkMaxShift = 3;
inline constexpr int kMarkEdgeSlack = 1;

// One stem of one letter: its run length in sub-pixels, the most common over its rows.
struct StemWeight {
  char letter = 0;
  int index = 0;   // the stem's place from the left, 0 on
  int weight = 0;  // sub-pixels
  int rows = 0;    // rows where it was measured
};

// Stems of the letters of kStemLetters that the glyphs draw: the run of ink of each stem in
// each row of the band where the row has exactly as many runs as the letter has stems.
std::vector<StemWeight> StemWeights(const GlyphImages& glyphs);

// The widest stem less the narrowest, in sub-pixels (0 with fewer than two stems).
int StemSpread(const std::vector<StemWeight>& stems);

// The round stems: the side of a bowl at its widest rows (o's two, c e d q's left, b p's
// right), measured in the rows of the x-height band (kRoundBandLow to kRoundBandHigh of the
// x-height) where the side's outer edge lies furthest out, as the run of ink there that
// stays on its side of the letter's middle, in rows that show the far side too (but c's and
// e's, open); its weight its waist, the shortest of those rows' runs.
inline constexpr const char* kRoundLetters = "ocedbpq";
inline constexpr double kRoundBandLow = 0.25;
inline constexpr double kRoundBandHigh = 0.75;
// The bowl's sides of the round letters that the glyphs draw; index 0 the left side, 1 the right.
std::vector<StemWeight> RoundStemWeights(const GlyphImages& glyphs);

// The horizontal bars: e's, H's, t's and f's, in rows. H's and e's: the runs of ink down
// their middle columns (a pixel each side) that touch neither the ink's top row nor its
// bottom one, the most common; t's and f's: the longest block of rows, from half the
// x-height to the x-height, that hold a run two sub-pixels wider than the stem below or more.
inline constexpr const char* kBarLetters = "eHtf";
std::vector<StemWeight> BarWeights(const GlyphImages& glyphs);

// The row of a glyph's top ink and of its bottom ink, as heights: the top's is the number
// of rows from the baseline up to the top edge of the top row of ink; the bottom's the
// height of the bottom edge of the lowest row of ink (0: on the baseline). False for a
// glyph without ink.
bool InkRows(const InkImage& image, int& top, int& bottom);

// The letters of one alignment group that do not lie on the group's most common row.
struct AlignmentGroup {
  const char* name = "";  // "x-height", "cap height", "baseline"
  int row = 0;            // the most common row
  std::string off;        // the letters off it
};
std::vector<AlignmentGroup> Alignment(const GlyphImages& glyphs);
// The letters off their rows, all groups together.
int AlignmentBreaks(const std::vector<AlignmentGroup>& groups);

// The parts of an image, 8-connected, each as its cells (column, row in the glyph's frame).
struct Component {
  std::vector<std::pair<int, int>> cells;
  int left = 0, right = 0, top = 0, bottom = 0;  // the box, columns [left, right], rows [top, bottom] from the image's row 0
};
std::vector<Component> Components(const InkImage& image);

// The codes whose marks (kMarkMaxRows, kMarkMaxColumns) as shown differ from the marks of
// `reference` (FreeType's bits of the same font): a mark lost, merged or split, on other
// rows, moved further than kMarkMaxShift, with other runs in a row, or with a run's ends
// moved by more than kMarkEdgeSlack against the mark's own move.
std::vector<int> MarksChanged(const GlyphImages& shown, const GlyphImages& reference);

// The three measures of a font as shown, with the details that say where.
struct TypeMeasures {
  int stemSpread = 0;        // sub-pixels
  int stemLeast = 0, stemMost = 0;
  int alignmentBreaks = 0;   // letters
  int marksChanged = 0;      // codes (0 without a reference)
  int roundSpread = 0;       // sub-pixels, across the bowls of kRoundLetters
  int barSpread = 0;         // rows, across the bars of kBarLetters
  std::vector<StemWeight> stems, rounds, bars;
  std::vector<AlignmentGroup> alignment;
  std::vector<int> marks;
};

// Measures the glyphs; the marks against `reference` when given.
TypeMeasures MeasureType(const GlyphImages& glyphs, const GlyphImages* reference = nullptr);

// The images of every code of the record that has an entry and a glyph of its own.
GlyphImages ShownGlyphs(const FontRecord& record, const Bitmap& strike);

// "stems 0 px/3, breaks 0, marks 0" and the like, one line; Detail() names the letters.
std::string Summary(const TypeMeasures& m);
std::string Detail(const TypeMeasures& m);

}  // namespace trichrome::quality
