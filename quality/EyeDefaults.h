// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace trichrome::quality {

// Every threshold of the rendering for the eye, in one place: the search's phases (font-wide
// decisions, protections, moves) read them from here, and nowhere else writes a number that
// decides what a glyph looks like. The defaults are what `--render eye` uses.
struct EyeSearchDefaults {
  // --- Bounds: past them a glyph keeps FreeType's bits and the summary counts it. -----------
  // Work is counted in kernel entries read (each spread of a cell over the box; each pair of a
  // priced move, four times), so that the bound gives the same bytes on every machine and
  // under any load. Measured here, a unit costs 0.16 to 0.4 ns of one core.
  // A glyph's budget: 0.06 to 0.15 s. A 12-point glyph takes under 0.1% of it, a 24-point
  // one under 1%.
  std::int64_t glyphWork = 400'000'000;
  // A conversion's budget: 0.4 to 1 s over all of its glyphs (DejaVu Sans 24 pt spends a
  // sixth of it); glyphs searched after it is spent keep FreeType's bits.
  std::int64_t conversionWork = 2'400'000'000;
  // A glyph whose search box holds more cells than this is not searched at all: its spread
  // alone would take most of the glyph's budget.
  int maxBoxCells = 120'000;

  // --- The search's sweeps. ------------------------------------------------------------------
  int sweeps = 12;             // passes over the box at most; most glyphs settle in 3 or 4
  double gainEpsilon = 1e-9;   // a move is taken only when it lowers the error by more
  int paperMargin = 2;         // columns of paper added on each side of the box
  int outlineReach = 6;        // columns beyond FreeType's ink up to which the box takes in
                               // the outline's (two pixels)
  // Work of a priced move per pair of its toggles, in the budget's units: a kernel row's
  // lookup and a test beside the product of a spread's.
  std::int64_t pairWork = 4;
  int classGrowth = 2;         // columns a class of a glyph decided alone grows or shrinks by
                               // in one move, at most

  // --- Stems (vertical, found in the outline's coverage). ------------------------------------
  double stemCoverage = 0.25;   // a cell at least this covered belongs to a row's run
  double stemPeak = 0.5;        // ... whose most covered cell is at least this
  double stemEdgeTolerance = 0.05;  // columns: edges this close continue a stem down its rows
  int stemMinRows = 3;          // rows a stem spans at least
  int freetypeStemRows = 2;     // rows of one run down FreeType's image that make a stem of its
  // ... or, where that is more, this share of the cell's rows beyond the first few: above
  // the smallest sizes two or three rows of one run are a bowl's side or a joint, which the
  // moves may thin or slide, not a stem whose weight the letters share.
  double freetypeStemShare = 0.4;
  int freetypeStemCellFloor = 4;
  // ... but at most this many for a slanted one: an italic's stem is cut into pieces where
  // its steps change, and a piece this long is still its stem.
  int freetypeSlantedStemRows = 6;
  // Rows at each end of such a stem, where it meets its arch, serif or bowl, that are left to
  // the moves when at least three rows stay held.
  int freetypeStemJoinRows = 1;
  // The lowercase's middle, as shares of the x-height above the baseline: clear of the feet
  // and serifs below and the arches and joins above, where a stem's weight is read. There
  // FreeType's slanted stems (an italic's) are held from freetypeStemRows on, every row of
  // them: cut into pieces at its steps, an italic's stem is otherwise too short to hold.
  double stemMiddleLow = 0.2;
  double stemMiddleHigh = 0.65;
  double stemClassTolerance = 0.1;  // columns: stems of one glyph this close are one class
  double capCoverage = 0.05;    // a row beyond a stem's end touched this much is its cap
  int stemBand = 2;             // columns beside a stem's covered cells that its run may take
  // FreeType's stems (FreeTypeStems) are runs at most classStemFactor times the font's widest
  // class's run plus a column; without classes, at most the cell's height / cellStemDivisor
  // in pixels.
  int classStemFactor = 2;
  int cellStemDivisor = 6;

  // --- Font-wide decisions. -------------------------------------------------------------------
  // A stem joins a font's class when its outline width is within this share of the class's
  // (or within fontClassColumns, whichever is larger); it then has the class's run length.
  double fontClassShare = 0.2;
  double fontClassColumns = 0.75;
  // A class's width is the median of its letters' stems; stems further from it than this
  // share of it (a join, a bowl's side) are left out of its choice.
  double classMedianShare = 0.25;
  // FreeType's runs of a class are counted in the rows from a glyph's ink height / stemRowsFrom
  // above its bottom up to stemRowsToShare / stemRowsTo of it: its stems' middle, clear of
  // serifs and arches. A run at least 1/commonRunDivisor as common as the most common there
  // is one of FreeType's own weights for the class.
  int stemRowsFrom = 3;
  int stemRowsToShare = 3;
  int stemRowsTo = 5;
  int commonRunDivisor = 5;
  // A class's run is one of the two lengths next to its outline width or a whole pixel's run
  // (3, 6... sub-pixels, white at every phase) within this many columns of it.
  double wholePixelReach = 1.5;
  // ... and within this many columns of FreeType's most common run of the class: a stem
  // that cannot take the class's run keeps FreeType's, no further from the others.
  int hintedReach = 1;
  // Columns a stem of a font class may move from FreeType's hinted place: none, so that the
  // hinter's spacing (m's three stems, n's two) stays even.
  int heldStemDrift = 0;
  // Columns all the stems of the font's classes in one glyph may move together from their
  // hinted places: the spacing stays the hinter's, the letter a sub-pixel over.
  int heldGroupDrift = 1;
  // Columns beyond FreeType's run over which a class's run that cannot take its centred place
  // is tried elsewhere.
  int holdReach = 1;
  // An alignment row is taken from the reference letters when at least this share of those
  // FreeType drew agree on it.
  double alignmentAgreement = 0.5;
  // Columns on either side of FreeType's ink on an alignment row over which the row beyond
  // stays as FreeType drew it: no stem or run crosses the row there.
  int alignmentReach = 2;

  // --- A slanted stem's joint with its arch (an italic's n m h r) keeps FreeType's ink over
  // the stem's columns in the row above the stem's top.
  bool jointKeep = true;

  // --- Round stems: the sides of the bowls (o c e d b p q g) at their widest rows. ----------
  // A bowl's side is measured in the rows from roundRowsFrom / roundRowsOf of its ink's
  // height below its top to roundRowsTo / roundRowsOf: its middle, clear of the arcs above and
  // below; its widest rows are those whose outer edge lies within roundEdgeTolerance columns
  // of the furthest out. Its class's run is chosen as the upright classes' are.
  int roundRowsFrom = 1;
  int roundRowsTo = 3;
  int roundRowsOf = 4;
  double roundEdgeTolerance = 0.25;
  // In a glyph, a side of a bowl is a run of FreeType's image whose outer edge stays put over
  // at most roundMaxRows rows and steps in on the rows above and below them, with the outline's
  // width there that of the round class (fontClassShare, fontClassColumns); its thinnest row
  // there gets the class's run from its outer edge and the others as much more as FreeType
  // drew them, where the inner edge then lies no further in than on the rows around (no bump
  // into the counter) and a column of paper stays inside.
  int roundMaxRows = 6;
  // A run longer than twice the class's run and this many columns is a bar across the bowl
  // (e's), not its side: it bounds a side as a row that steps in does.
  int roundBarColumns = 3;
  // The class is held in a font only where its letters' counters keep, row by row, at least
  // this share of FreeType's paper (where the search without it keeps them): a bowl's side
  // held thinner may not lead the search to fill the bowl's eye instead.
  double roundCounterShare = 0.5;
  // ... and where, on its letters, it costs at most this share of what the search gains from
  // FreeType's bits without it (for the round class and the bars' alike).
  double classGainShare = 0.25;
  // A class's letters read of one weight where their weights spread (TypeMeasures) no wider
  // than FreeType's or than this: the bowls' sides by a sub-pixel, the bars by no row. Where
  // the class held spreads them wider, FreeType's runs are held instead (EyeRetouch).
  int roundSpreadSlack = 1;
  int barSpreadSlack = 0;

  // --- Horizontal bars (e H t measured; A E F f t and the like held). -----------------------
  // A bar is a run of FreeType's down a column, clear of the ink's top and bottom rows, at
  // most barMaxRows thick, that at least barMinColumns neighbouring columns share row for row
  // (a pixel: t's and f's arms beside their stems), nothing else deciding them.
  int barMaxRows = 4;
  int barMinColumns = 3;
  // In a glyph, a bar of FreeType's image whose outline thickness there is within
  // barClassRows of the class's gets the class's rows, a row added or taken on the side the
  // outline covers more or less, and is held: no move thickens, thins or shifts it.
  double barClassRows = 0.5;
  // Where FreeType's bars are kept as drawn instead (StemClass::keepFreeTypes), a bar within
  // this many rows of the class's thickness: an italic's bar, its outline sheared across
  // rows, reads thicker down a column than upright.
  double barKeepRows = 1.0;

  // --- Stroke ends: a run down a column at most this long with paper beside it is the end
  // of a bar's arm or of a serif, and keeps ink (a stem's side is longer) ...
  int armRows = 3;
  // ... and at least this long: a one-row arm's end is a cell with one neighbour, which the
  // tip rule keeps (receded a column at most); held as an end too, every one-row step of a
  // hairline, a curve or a diagonal kept its column, and the moves could not smooth them.
  int armMinRows = 2;
  // A run along a row with paper beyond it keeps its extent (ink at each end or a column
  // within) when it is at most this long: a thin stem's top or foot, t's tip. A longer one
  // (an arch's or a bowl's top, a bar's edge, a heavy stem's top) keeps some ink on its row,
  // which keeps the letter's height, and may be rounded at its ends.
  int endRunColumns = 4;
  // ... and in a font whose bars keep FreeType's rows (StemClass::keepFreeTypes), when it is at
  // most this long: every top and foot of its letters keeps its extent.
  int keptEndRunColumns = 1 << 20;

  // --- Too small to search: in a font whose em is at most tooSmallEmPixels pixels, or whose
  // x-height (FreeType's row, decided once for the font) is at most tooSmallXHeightRows rows
  // above the baseline, every glyph keeps FreeType's bits. There a small letter's top, bar and
  // bowl are a row each: a cell moved turns e into c or <, s into c or ;, a into e, t into c,
  // h into b, and the hinter's own image reads better than any the model scores lower. At
  // 96 dpi that is 6 and 7 pt (an em of 8 and 9 pixels); from 8 pt (11 pixels, an x-height
  // of five rows or more in the fonts measured) the search runs. The x-height alone does not
  // tell 7 pt from 8 pt: the fonts with a small x-height have five rows at both.
  int tooSmallEmPixels = 9;
  int tooSmallXHeightRows = 4;

  // --- Marks: small parts of a glyph (accents, dots, the tilde, a cedilla apart from its
  // letter) keep FreeType's bits, with a ring of paper around them. A part is a mark when it
  // is not the glyph's largest and its box is at most markColumns wide and markRows high, or
  // markEmShare of the em in each direction where that is larger.
  int markColumns = 18;  // sub-pixel columns: six pixels
  int markRows = 4;
  double markEmShare = 0.4;
  // A mark that FreeType drew touching its letter (an italic É's acute on the E's top, À's
  // grave on the A's apex) is one part with it: FreeType's ink above the highest row that the
  // font's letters with ascenders, its capitals and round capitals reach
  // (FontDecisions::lettersTop), and the paper around it, keep FreeType's bits all the same.
  bool keepAboveLetters = true;
  // A glyph of one part that small (a period, a middle dot) keeps FreeType's bits too.
  int dotColumns = 9;
  int dotRows = 3;

  // --- Figures of one size: a glyph with a mark of at least this share of its largest
  // part's ink (% and ‰, whose rings weigh nearly what the slash does; ½ ¼ ¾) is made of
  // peers, not of a letter and its accent, and keeps FreeType's bits whole.
  double peerMarkShare = 0.5;
};

inline constexpr EyeSearchDefaults kEyeSearchDefaults{};

}  // namespace trichrome::quality
