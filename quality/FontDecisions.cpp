// SPDX-License-Identifier: MIT
#include "quality/FontDecisions.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/ReferenceGlyphs.h"
#include "platform/RowBytes.h"

namespace trichrome::quality {
namespace {

// An upright stem of an outline: its width and left edge in columns, and its rows.
struct OutlineStem {
  double left = 0, width = 0;
  int rows = 0;
};

// The outline's edges along a row around the run [s, e] of covered cells, to a fraction of
// a column; a row covered only in part from above or below has its coverage scaled by the
// run's peak, so that its edges are found all the same.
double LeftEdge(const InkLevels& g, int s, int y, double peak) {
  // Full coverage at s puts the edge at s; ink in the cell before moves it left, missing ink in s
  // moves it right. With s = 4, 0.25 before and 1 inside it is 3.75; with 0 before and 0.5 inside
  // it is 4.5. A run of one cell is its own peak, so inside is then 1.
  const double inside = g.At(s, y) / 255.0 / peak, before = s > 0 ? g.At(s - 1, y) / 255.0 / peak : 0;
  return s - before + (1 - inside);
}
// Mirrors LeftEdge, with the result as an exclusive edge: e = 6 fully covered with 0.5 after it
// gives 7.5, so right minus left is the width in columns. The peak must be above 0.
double RightEdge(const InkLevels& g, int e, int y, double peak) {
  const double inside = g.At(e, y) / 255.0 / peak, after = e + 1 < g.width ? g.At(e + 1, y) / 255.0 / peak : 0;
  return e + 1 + after - (1 - inside);
}

// The upright stems of a glyph's coverage: runs of rows whose covered cells start and end at
// the same fractions of a column, as the search finds them in each glyph.
std::vector<OutlineStem> StemsOf(const InkLevels& g, const EyeSearchDefaults& d) {
  struct Run {
    double left, right;
    // Set once a stem has claimed the run, so that no run is counted in two stems.
    bool used;
  };
  std::vector<std::vector<Run>> rows(static_cast<std::size_t>(g.height));
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width;) {
      if (g.At(x, y) < d.stemCoverage * 255) {
        ++x;
        continue;
      }
      int e = x;
      double peak = g.At(x, y) / 255.0;
      while (e + 1 < g.width && g.At(e + 1, y) >= d.stemCoverage * 255) peak = std::max(peak, g.At(++e, y) / 255.0);
      // A run that is faint all along is dropped here, before its edges are scaled by the peak;
      // scaling would otherwise make it look like full ink.
      if (peak >= d.stemPeak) rows[static_cast<std::size_t>(y)].push_back({LeftEdge(g, x, y, peak), RightEdge(g, e, y, peak), false});
      x = e + 1;
    }
  }
  std::vector<OutlineStem> stems;
  for (int y = 0; y < g.height; ++y) {
    for (Run& first : rows[static_cast<std::size_t>(y)]) {
      // Rows are taken top down, so an unclaimed run is the top row of a new stem.
      if (first.used) continue;
      int length = 1;
      for (int yy = y + 1; yy < g.height; ++yy) {
        Run* next = nullptr;
        for (Run& run : rows[static_cast<std::size_t>(yy)]) {
          // Each row is held against the stem's first row and not the one before it, so that a
          // slanted or curved edge cannot drift by small steps and still pass as upright.
          if (!run.used && std::abs(run.left - first.left) < d.stemEdgeTolerance &&
              std::abs(run.right - first.right) < d.stemEdgeTolerance) {
            next = &run;
          }
        }
        // One row without a matching run ends the stem; what follows below it starts a stem of its
        // own.
        if (!next) break;
        next->used = true;
        ++length;
      }
      first.used = true;
      // A chain that is too short is dropped whole: its runs stay marked as used and are not tried
      // again from a lower row.
      if (length >= d.stemMinRows) stems.push_back({first.left, first.right - first.left, length});
    }
  }
  return stems;
}

// Takes its own copy, so sorting leaves the caller's order alone. An even count gives the upper of
// the two middle values, {1, 2, 3, 4} giving 3, so the result is a value that occurs in the list.
// Empty input gives 0, which DecideForFont reads as nothing found.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The glyph of an ASCII letter, 0 when the font has none.
std::uint16_t GlyphOf(FontDC& dc, char letter) {
  std::uint16_t glyph = 0;
  // The cast keeps a char above 127 from turning negative. A failed lookup gives 0 whatever was
  // written to glyph.
  return GetCharacterPlacement(dc, static_cast<std::uint8_t>(letter), glyph) ? glyph : 0;
}

}  // namespace

// Unpacks the one-bit image into levels of 0 and 255, the form the outline's coverage has too, so
// that BowlSides and BarsOf can measure both alike. A glyph without an image or with a box of no
// height gives back an InkLevels as constructed.
InkLevels HintedGlyph(FontDC& dc, std::uint16_t glyph) {
  InkLevels g;
  GlyphMetrics gm{};
  const std::uint8_t* bits = GetGlyphImage(dc, glyph, gm);
  if (!bits || gm.gmBlackBoxY == 0) return g;
  g.left = gm.gmptGlyphOriginX;
  g.top = gm.gmptGlyphOriginY;
  g.width = static_cast<int>(gm.gmBlackBoxX);
  g.height = static_cast<int>(gm.gmBlackBoxY);
  // The image's rows are padded, so a row starts at a multiple of the stride and not of the width
  // in bits.
  const std::size_t stride = PaddedRowBytes(gm.gmBlackBoxX);
  g.levels.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      // The leftmost pixel is the highest bit of its byte: x = 10 is read from byte 1, shifted
      // down by 5.
      const bool ink = (bits[stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x >> 3)] >> (7 - (x & 7)) & 1) != 0;
      g.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)] = ink ? 255 : 0;
    }
  }
  return g;
}

// Adds to the counts already in lengths, so that one map can gather the letters of a whole class.
// Any level above 0 is ink here, without the threshold the outline's functions use.
void CountStemRuns(const InkLevels& g, std::map<int, int>& lengths, const EyeSearchDefaults& d) {
  // Rows of the glyph's ink, foot to top.
  int first = -1, last = -1;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (!g.At(x, y)) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  }
  if (first < 0) return;
  const int height = last - first + 1;
  // Walks up a band within the ink, leaving out the rows at the foot and near the top. If the
  // height is 20, stemRowsFrom 4 and the upper limit 3 / 4, the rows run from last - 5 to last -
  // 15. Each row adds its runs separately, so a tall stem counts once per row.
  for (int y = last - height / d.stemRowsFrom; y >= last - d.stemRowsToShare * height / d.stemRowsTo && y >= first; --y) {
    for (int x = 0; x < g.width;) {
      if (!g.At(x, y)) {
        ++x;
        continue;
      }
      int e = x;
      while (e + 1 < g.width && g.At(e + 1, y)) ++e;
      ++lengths[e - x + 1];
      x = e + 1;
    }
  }
}

// The map is ordered by length, so the first length kept is the least and the last one the most.
// Counts {2: 1, 3: 5, 4: 6, 6: 1} give 4 - 3 = 1. With nothing kept the spread is 0.
int StemRunSpread(const std::map<int, int>& lengths) {
  int least = 0, most = 0;
  for (const auto& [length, count] : lengths) {
    if (count < 2) continue;  // a join's run in one row, not a stem's
    if (!least) least = length;
    most = length;
  }
  return most - least;
}

// Measures the sides asked for where the curve runs upright: per row of a middle band it takes the
// outermost run, then keeps the rows that reach farthest out. A side with no usable row is left
// out, so the result may hold fewer sides than were asked for. `open` admits rows with a single
// run, as in c, which has no second side.
std::vector<BowlSide> BowlSides(const InkLevels& g, bool left, bool right, bool open, const EyeSearchDefaults& d) {
  std::vector<BowlSide> sides;
  int first = -1, last = -1, inkLeft = g.width, inkRight = -1;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (g.At(x, y) < d.stemCoverage * 255) continue;
      if (first < 0) first = y;
      last = y;
      inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
    }
  }
  if (first < 0) return sides;
  const int height = last - first + 1;
  // inkRight is inclusive, hence the 1: ink in columns 2 to 9 has its middle at 6.0.
  const double middle = (inkLeft + inkRight + 1) / 2.0;
  for (const bool leftSide : {true, false}) {
    if (leftSide ? !left : !right) continue;
    struct Row {
      // The left side's edge is stored negated, so that on both sides a larger `outer` is farther
      // out and the same comparisons serve.
      double outer, width;
    };
    std::vector<Row> rows;
    // With roundRowsFrom 2, roundRowsTo 3 and roundRowsOf 5, a height of 20 gives first + 8 to
    // first + 12, both included. roundRowsTo has to stay below roundRowsOf for the band to end
    // within the ink.
    for (int y = first + height * d.roundRowsFrom / d.roundRowsOf; y <= first + height * d.roundRowsTo / d.roundRowsOf; ++y) {
      std::vector<std::pair<int, int>> runs;  // [s, e] of cells covered enough
      for (int x = 0; x < g.width;) {
        if (g.At(x, y) < d.stemCoverage * 255) {
          ++x;
          continue;
        }
        int e = x;
        while (e + 1 < g.width && g.At(e + 1, y) >= d.stemCoverage * 255) ++e;
        runs.emplace_back(x, e);
        x = e + 1;
      }
      // In a closed bowl a row with one run shows no gap between the two sides, so its width would
      // not be that of a side.
      if (runs.empty() || (!open && runs.size() < 2)) continue;
      const auto [s, e] = leftSide ? runs.front() : runs.back();
      // A run that crosses the middle belongs to neither side. With the middle at 6.0, cells 2 to
      // 5 pass as a left side and cells 2 to 6 do not. In an open letter this also drops a lone
      // run on the far side.
      if (leftSide ? e + 1 > middle : s < middle) continue;
      double peak = 0;
      for (int x = s; x <= e; ++x) peak = std::max(peak, g.At(x, y) / 255.0);
      const double l = LeftEdge(g, s, y, peak), r = RightEdge(g, e, y, peak);
      rows.push_back({leftSide ? -l : r, r - l});
    }
    if (rows.empty()) continue;
    double outer = rows.front().outer;
    for (const Row& r : rows) outer = std::max(outer, r.outer);
    std::vector<double> widths;
    for (const Row& r : rows) {
      // Rows where the curve has already turned inward are cut at a slant and would measure too
      // wide. The outermost row passes its own test, so widths has an entry and the minimum below
      // can be read.
      if (r.outer >= outer - d.roundEdgeTolerance) widths.push_back(r.width);
    }
    const double width = *std::min_element(widths.begin(), widths.end());
    // Turns `outer` back into a left edge: the left side only loses its sign, the right side's
    // edge at 12.5 with a width of 2.5 gives 10.0.
    sides.push_back({leftSide ? -outer : outer - width, width, static_cast<int>(widths.size())});
  }
  return sides;
}

// Finds horizontal strokes inside a glyph by joining neighbouring columns that have ink in exactly
// the same rows. Strokes in the glyph's first or last inked row are not reported.
std::vector<Bar> BarsOf(const InkLevels& g, const EyeSearchDefaults& d) {
  std::vector<Bar> bars;
  // Rounded up so that comparing whole levels gives the same answer as the fraction would: 127.5
  // becomes 128.
  const int threshold = static_cast<int>(std::ceil(d.stemCoverage * 255));
  int first = -1, last = -1;
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) {
      if (g.At(x, y) < threshold) continue;
      if (first < 0) first = y;
      last = y;
    }
  }
  if (first < 0) return bars;
  // Per column, its runs [top, bottom) clear of the ink's first and last rows.
  std::vector<std::vector<std::pair<int, int>>> columns(static_cast<std::size_t>(g.width));
  for (int x = 0; x < g.width; ++x) {
    for (int y = 0; y < g.height;) {
      if (g.At(x, y) < threshold) {
        ++y;
        continue;
      }
      int e = y;
      while (e < g.height && g.At(x, e) >= threshold) ++e;
      // The limit on rows drops the long runs of upright stems, which would otherwise join up as
      // very thick bars.
      if (y > first && e - 1 < last && e - y <= d.barMaxRows) columns[static_cast<std::size_t>(x)].emplace_back(y, e);
      y = e;
    }
  }
  // Both ends must match, so a column where the stroke is a row thicker, as at a join, ends the
  // bar.
  const auto has = [&](int x, std::pair<int, int> run) {
    const auto& c = columns[static_cast<std::size_t>(x)];
    return std::find(c.begin(), c.end(), run) != c.end();
  };
  for (int x = 0; x < g.width; ++x) {
    for (const auto& run : columns[static_cast<std::size_t>(x)]) {
      if (x > 0 && has(x - 1, run)) continue;  // not the bar's first column
      int right = x + 1;
      while (right < g.width && has(right, run)) ++right;
      if (right - x < d.barMinColumns) continue;
      // Thickness and top are read in one middle column, away from the ends, where joins and
      // curves change the coverage.
      const int middle = (x + right) / 2;
      double thickness = 0;
      // One row more on each side takes in partial coverage below the threshold: 0.25, 1, 1, 0.25
      // gives 2.5. If the run starts at row 5, the 0.25 above it puts the bar's top at 4.75.
      for (int y = std::max(0, run.first - 1); y < std::min(g.height, run.second + 1); ++y) thickness += g.At(middle, y) / 255.0;
      const double above = run.first > 0 ? g.At(middle, run.first - 1) / 255.0 : 0;
      bars.push_back({run.first - above, thickness, x, right});
    }
  }
  return bars;
}

// ChooseRunLength turned on its side: finds the whole number of rows that comes closest, by the
// kernels, to a bar of fractional thickness, summed over the offsets at which the font's bars lie.
// The result is at least 1. hintedLeast of 0 or less means there are no hinted bars to stay near.
int ChooseBarRows(PhaseAverage& kernels, double thickness, const std::vector<double>& offsets, int columns, int hintedLeast,
                  int hintedMost, int hintedReach) {
  // Room for the bar at an offset below 1, with rows to spare for shifting the drawn one: a
  // thickness of 2.3 gives 7.
  const int span = static_cast<int>(std::ceil(thickness)) + 4;
  kernels.Reach(columns, 2 * span);
  // The kernels summed along a bar of `columns` columns, per column of it, by the rows between.
  std::vector<double> aa(static_cast<std::size_t>(4 * span + 1)), ia(aa.size());
  for (int dy = -2 * span; dy <= 2 * span; ++dy) {
    const double* a = kernels.AARow(dy);
    const double* i = kernels.IARow(dy);
    // Rows and columns the kernels do not have add nothing to the sums.
    if (!a) continue;
    for (int dx = -(columns - 1); dx <= columns - 1; ++dx) {
      if (std::abs(dx) > kernels.Columns()) continue;
      // Of the pairs of columns in the bar, columns - |dx| lie dx apart: in a bar of 4 columns, 3
      // are 1 apart, a share of 0.75 per column.
      const double share = 1.0 - std::abs(dx) / static_cast<double>(columns);
      aa[static_cast<std::size_t>(dy + 2 * span)] += share * a[dx];
      ia[static_cast<std::size_t>(dy + 2 * span)] += share * i[dx];
    }
  }
  const auto kernel = [&](const std::vector<double>& k, int dy) { return k[static_cast<std::size_t>(dy + 2 * span)]; };
  std::vector<int> rows;
  // The whole numbers around the thickness: 2.3 gives 2 and 3, 2.0 only 2, and 0.6 only 1.
  for (int r = std::max(1, static_cast<int>(std::floor(thickness))); r <= std::max(1, static_cast<int>(std::ceil(thickness))); ++r) {
    // The count must lie within hintedReach of both ends of the hinted range. Least 2, most 3 and
    // reach 1 allow 2 to 3; least 2 and most 5 allow nothing, and hintedLeast is taken below.
    if (hintedLeast <= 0 || (r >= hintedMost - hintedReach && r <= hintedLeast + hintedReach)) rows.push_back(r);
  }
  if (rows.empty()) rows.push_back(hintedLeast > 0 ? hintedLeast : std::max(1, static_cast<int>(std::lround(thickness))));
  int best = rows.front();
  double bestError = 1e300;
  for (const int r : rows) {
    double total = 0;
    for (const double offset : offsets) {
      std::vector<double> cover(static_cast<std::size_t>(span));
      for (int y = 0; y < span; ++y) {
        // The part of row y the bar covers: offset 0.4 and thickness 2.3 give 0.6, 1 and 0.7.
        cover[static_cast<std::size_t>(y)] = std::max(0.0, std::min<double>(y + 1, offset + thickness) - std::max<double>(y, offset));
      }
      double least = 1e300;
      // Each offset is scored by its best placement, since the choice is of thickness and not of
      // position. Starting at -1 lets the drawn bar begin a row above the outline's.
      for (int start = -1; start + r <= span; ++start) {
        double e = 0;
        for (int n = start; n < start + r; ++n) {
          // The terms of a squared difference: outline with bar counted twice, bar with itself
          // once. The outline with itself is the same for every candidate and is left out, so e
          // ranks candidates and is no error in itself.
          for (int m = 0; m < span; ++m) e += 2 * cover[static_cast<std::size_t>(m)] * kernel(ia, m - n);
          for (int m = start; m < start + r; ++m) e += kernel(aa, m - n);
        }
        least = std::min(least, e);
      }
      total += least;
    }
    // Candidates come in rising order, so on a tie the thinner bar stays.
    if (total < bestError) {
      bestError = total;
      best = r;
    }
  }
  return best;
}

// Gives the class nearest to a width, or null when none is within reach. The reach is the larger
// of a fixed number of columns and a share of the class's width: 0.5 and 0.1 give 0.8 for a class
// 8 wide. Only `stems` is searched, not `round` or `bar`. The pointer is into `stems` and holds
// only while that list is unchanged.
const StemClass* FontDecisions::ClassOf(double width, const EyeSearchDefaults& d) const {
  const StemClass* best = nullptr;
  for (const StemClass& c : stems) {
    const double off = std::abs(width - c.width);
    if (off <= std::max(d.fontClassColumns, d.fontClassShare * c.width) && (!best || off < std::abs(width - best->width))) {
      best = &c;
    }
  }
  return best;
}

// Tries each allowed length at its best position for every offset and returns the one with the
// least summed error. Offsets are fractions of a column; `rows` is the stem's height, which weighs
// the kernels' rows. hintedLeast of 0 or less lifts the hinted limits.
int ChooseRunLength(PhaseAverage& kernels, double width, const std::vector<double>& offsets, int rows, double wholePixelReach,
                    int hintedLeast, int hintedMost, int hintedReach) {
  const int span = static_cast<int>(std::ceil(width)) + 6;
  kernels.Reach(2 * span, rows);
  // The kernels summed down a stem of `rows` rows, per row of it: each offset dy is met by
  // rows - |dy| pairs of rows.
  std::vector<double> aa(static_cast<std::size_t>(4 * span + 1)), ia(aa.size());
  for (int dy = -(rows - 1); dy <= rows - 1; ++dy) {
    const double share = 1.0 - std::abs(dy) / static_cast<double>(rows);
    const double* a = kernels.AARow(dy);
    const double* i = kernels.IARow(dy);
    if (!a) continue;
    for (int dx = -2 * span; dx <= 2 * span; ++dx) {
      if (std::abs(dx) > kernels.Columns()) continue;
      aa[static_cast<std::size_t>(dx + 2 * span)] += share * a[dx];
      ia[static_cast<std::size_t>(dx + 2 * span)] += share * i[dx];
    }
  }
  const auto kernel = [&](const std::vector<double>& k, int dx) { return k[static_cast<std::size_t>(dx + 2 * span)]; };
  // The two lengths around the outline's width, and a whole pixel's run where one lies
  // within half a pixel of it (three sub-pixels of the three primaries are white at every
  // phase: no colour fringe down the stem): the weight stays close to the outline's, and the
  // model chooses among them.
  std::vector<int> lengths;
  for (int length = std::max(1, static_cast<int>(std::floor(width))); length <= std::max(1, static_cast<int>(std::ceil(width))); ++length) {
    lengths.push_back(length);
  }
  // For a width of 4.4 the list holds 4 and 5; with a reach of 1.5 this adds 3, which is 1.4 away,
  // but not 6, which is 1.6 away.
  for (int pixels = 1; pixels <= static_cast<int>(width / 3) + 1; ++pixels) {
    if (std::abs(3 * pixels - width) <= wholePixelReach && std::find(lengths.begin(), lengths.end(), 3 * pixels) == lengths.end()) {
      lengths.push_back(3 * pixels);
    }
  }
  int best = std::max(1, static_cast<int>(std::lround(width)));
  double bestError = 1e300;
  if (hintedLeast > 0) {
    // Runs after the whole pixels are added, so these must keep to the hinted range too.
    lengths.erase(std::remove_if(lengths.begin(), lengths.end(),
                                 [&](int l) { return l < hintedMost - hintedReach || l > hintedLeast + hintedReach; }),
                  lengths.end());
    if (lengths.empty()) lengths.push_back(hintedLeast);
  }
  for (const int length : lengths) {
    double total = 0;
    for (const double offset : offsets) {
      // The outline's coverage of columns 0 .. span, its left edge at `offset` in column 0.
      std::vector<double> cover(static_cast<std::size_t>(span));
      for (int x = 0; x < span; ++x) {
        cover[static_cast<std::size_t>(x)] = std::max(0.0, std::min<double>(x + 1, offset + width) - std::max<double>(x, offset));
      }
      double least = 1e300;
      for (int start = -1; start + length <= span; ++start) {
        double e = 0;
        for (int n = start; n < start + length; ++n) {
          for (int m = 0; m < span; ++m) e += 2 * cover[static_cast<std::size_t>(m)] * kernel(ia, m - n);
          for (int m = start; m < start + length; ++m) e += kernel(aa, m - n);
        }
        least = std::min(least, e);
      }
      total += least;
    }
    // On a tie the earlier entry stays: the shorter of the two around the width first, and a whole
    // pixel's run added later only if it is strictly better.
    if (total < bestError) {
      bestError = total;
      best = length;
    }
  }
  return best;
}

// Measures sample letters twice, as outline and as FreeType hints them: the outline gives the
// widths and offsets, the hinted glyphs the limits for the choice. Letters the font lacks are
// skipped, and a group with nothing to measure leaves its part of the result as constructed.
FontDecisions DecideForFont(FontDC& dc, PhaseAverage& kernels, const EyeSearchDefaults& d) {
  FontDecisions decisions;
  struct Letters {
    const char* name;
    const char* letters;
  };
  for (const Letters& cls : {Letters{"lowercase", "ilnmuh"}, Letters{"capitals", "HILET"}}) {
    std::vector<OutlineStem> stems;
    std::map<int, int> hinted;  // FreeType's run lengths, counted
    for (const char* c = cls.letters; *c; ++c) {
      const std::uint16_t glyph = GlyphOf(dc, *c);
      if (!glyph) continue;
      const std::vector<OutlineStem> found = StemsOf(IdealGlyph(dc, glyph), d);
      stems.insert(stems.end(), found.begin(), found.end());
      CountStemRuns(HintedGlyph(dc, glyph), hinted, d);
    }
    std::vector<double> widths;
    for (const OutlineStem& s : stems) widths.push_back(s.width);
    const double median = Median(widths);
    // A class without stems is not added, so `stems` can hold fewer than two entries.
    if (median <= 0) continue;
    std::vector<double> offsets, heights;
    for (const OutlineStem& s : stems) {
      // Keeps strokes of another thickness from swaying the choice. The median is one of the
      // widths, so at least one stem remains.
      if (std::abs(s.width - median) > d.classMedianShare * median) continue;
      // Only the fraction counts, as ChooseRunLength places the edge in column 0. floor keeps it
      // in 0 to 1 left of the origin too: -0.25 gives 0.75.
      offsets.push_back(s.left - std::floor(s.left));
      heights.push_back(s.rows);
    }
    StemClass c;
    c.name = cls.name;
    c.width = median;
    c.stems = static_cast<int>(offsets.size());
    c.letters = cls.letters;
    // FreeType's own stems of the class, the ones a glyph keeps where its stem cannot take the
    // class's run: the run stays within hintedReach of the common ones; and, for the strict
    // choice, of every one, so that no letter's stem differs from another's by more.
    const auto mode = std::max_element(hinted.begin(), hinted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // On equal counts this is the shorter run, the map being ordered by length.
    c.hinted = mode == hinted.end() ? 0 : mode->first;
    int least = c.hinted, most = c.hinted, strictLeast = c.hinted, strictMost = c.hinted;
    for (const auto& [length, count] : hinted) {
      if (count >= 2) strictLeast = std::min(strictLeast, length), strictMost = std::max(strictMost, length);
      // With counts {5: 20, 6: 6, 8: 3} and a divisor of 4, the common range is 5 to 6 and the
      // strict one 5 to 8. A reach of 1 then allows lengths 5 and 6 for the common choice, but
      // none for the strict one, which falls back to 5. The loop has a body to run only when
      // hinted is not empty, so mode can be read here.
      if (count * d.commonRunDivisor >= mode->second) least = std::min(least, length), most = std::max(most, length);
    }
    const int rows = std::max(1, static_cast<int>(Median(heights)));
    c.length = ChooseRunLength(kernels, median, offsets, rows, d.wholePixelReach, least, most, d.hintedReach);
    c.strictLength = ChooseRunLength(kernels, median, offsets, rows, d.wholePixelReach, strictLeast, strictMost, d.hintedReach);
    decisions.stems.push_back(c);
  }

  // The round stems: o's sides give the width; every bowl's (o c e d b p q) the offsets of
  // the model's choice and FreeType's runs, within hintedReach of which it stays.
  {
    struct Bowl {
      char letter;
      bool left, right, open;
    };
    std::vector<BowlSide> sides;
    std::vector<double> widths;
    std::map<int, int> hinted;
    for (const Bowl& b : {Bowl{'o', true, true, false}, Bowl{'c', true, false, true}, Bowl{'e', true, false, true},
                          Bowl{'d', true, false, false}, Bowl{'b', false, true, false}, Bowl{'p', false, true, false},
                          Bowl{'q', true, false, false}}) {
      const std::uint16_t glyph = GlyphOf(dc, b.letter);
      if (!glyph) continue;
      for (const BowlSide& side : BowlSides(IdealGlyph(dc, glyph), b.left, b.right, b.open, d)) {
        sides.push_back(side);
        // The other bowls add their offsets but not their widths, so the class's width rests on o
        // alone.
        if (b.letter == 'o') widths.push_back(side.width);
      }
      for (const BowlSide& side : BowlSides(HintedGlyph(dc, glyph), b.left, b.right, b.open, d)) {
        // Hinted cells are fully covered or empty, so the width is already whole and lround only
        // changes its type.
        ++hinted[static_cast<int>(std::lround(side.width))];
      }
    }
    const double width = Median(widths);
    const auto mode = std::max_element(hinted.begin(), hinted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // Without an o in the outline or a hinted bowl to compare with, `round` stays as constructed.
    if (width > 0 && mode != hinted.end()) {
      StemClass& c = decisions.round;
      c.name = "round";
      c.letters = "ocedbpq";
      c.width = width;
      c.hinted = mode->first;
      int least = c.hinted, most = c.hinted;
      for (const auto& [length, count] : hinted) {
        if (count * d.commonRunDivisor >= mode->second) least = std::min(least, length), most = std::max(most, length);
      }
      std::vector<double> offsets, heights;
      for (const BowlSide& side : sides) {
        if (std::abs(side.width - width) > d.classMedianShare * width) continue;
        offsets.push_back(side.left - std::floor(side.left));
        heights.push_back(side.rows);
      }
      c.stems = static_cast<int>(offsets.size());
      const int rows = std::max(1, static_cast<int>(Median(heights)));
      // There is no separate strict range for bowls, so both fields get the same length.
      c.length = c.strictLength = ChooseRunLength(kernels, width, offsets, rows, d.wholePixelReach, least, most, d.hintedReach);
    }
  }

  // The bars: e's, H's and t's in the outline give the thickness and the offsets; FreeType's
  // bars of the same letters the rows within hintedReach of which it stays.
  {
    std::vector<Bar> outline;
    std::map<int, int> hinted;
    for (const char* c = "eHt"; *c; ++c) {
      const std::uint16_t glyph = GlyphOf(dc, *c);
      if (!glyph) continue;
      for (const Bar& b : BarsOf(IdealGlyph(dc, glyph), d)) outline.push_back(b);
      for (const Bar& b : BarsOf(HintedGlyph(dc, glyph), d)) ++hinted[static_cast<int>(std::lround(b.thickness))];
    }
    std::vector<double> thicknesses;
    for (const Bar& b : outline) thicknesses.push_back(b.thickness);
    const double thickness = Median(thicknesses);
    const auto mode = std::max_element(hinted.begin(), hinted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    if (thickness > 0 && mode != hinted.end()) {
      StemClass& c = decisions.bar;
      c.name = "bars";
      c.letters = "eHt";
      c.width = thickness;
      c.hinted = mode->first;
      int least = c.hinted, most = c.hinted;
      for (const auto& [rows, count] : hinted) {
        if (count * d.commonRunDivisor >= mode->second) least = std::min(least, rows), most = std::max(most, rows);
      }
      std::vector<double> offsets, lengths;
      for (const Bar& b : outline) {
        if (std::abs(b.thickness - thickness) > d.classMedianShare * thickness) continue;
        offsets.push_back(b.top - std::floor(b.top));
        // `right` is exclusive, so this is the bar's number of columns.
        lengths.push_back(b.right - b.left);
      }
      c.stems = static_cast<int>(offsets.size());
      const int columns = std::max(1, static_cast<int>(Median(lengths)));
      c.length = c.strictLength = ChooseBarRows(kernels, thickness, offsets, columns, least, most, d.hintedReach);
    }
  }

  // The highest row any of the reference letters reaches: above it only marks.
  for (const char* c = "lhdbkfHEILTZOCGS"; *c; ++c) {
    const std::uint16_t glyph = GlyphOf(dc, *c);
    GlyphMetrics gm{};
    if (!glyph || !GetGlyphImage(dc, glyph, gm) || gm.gmBlackBoxY == 0) continue;
    // Origins count upward from the baseline and rows downward, hence the sign: origins 12 and 14
    // give rows -12 and -14, and the smaller is the higher. lettersTop stays empty if no letter
    // has an image.
    decisions.lettersTop = decisions.lettersTop ? std::min(*decisions.lettersTop, -gm.gmptGlyphOriginY) : -gm.gmptGlyphOriginY;
  }

  // The rows FreeType's hinted letters stop at.
  struct Stop {
    const char* name;
    const char* letters;
    bool top;
  };
  for (const Stop& stop : {Stop{"baseline", "xznhlmHEILT", false}, Stop{"x-height", "xzvwu", true},
                           Stop{"cap height", "HEILTZ", true}, Stop{"ascender", "lhdbk", true},
                           Stop{"descender", "pq", false}, Stop{"round bottom", "oecs", false},
                           Stop{"round top", "oecs", true}, Stop{"round capital top", "OCGS", true},
                           Stop{"round capital bottom", "OCGS", false}}) {
    std::map<int, int> votes;
    int drawn = 0;
    for (const char* c = stop.letters; *c; ++c) {
      const std::uint16_t glyph = GlyphOf(dc, *c);
      GlyphMetrics gm{};
      if (!glyph || !GetGlyphImage(dc, glyph, gm) || gm.gmBlackBoxY == 0) continue;
      const int top = -gm.gmptGlyphOriginY;
      // A letter votes with its first or its last row. An origin of 12 and a box 12 high give top
      // -12 and bottom -1, the row just above the baseline.
      ++votes[stop.top ? top : top + static_cast<int>(gm.gmBlackBoxY) - 1];
      ++drawn;
    }
    const auto most = std::max_element(votes.begin(), votes.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // A row counts only if enough of the letters drawn agree: at 0.6, ten letters need six votes.
    // The empty case is tested first, as there is then no winner to read.
    if (most == votes.end() || most->second < d.alignmentAgreement * drawn) continue;
    // Stops that land on the same row and side are kept once, under the name that came first: a
    // round bottom hinted to the baseline's row adds nothing. A top and a bottom in the same row
    // stay separate.
    const bool known = std::any_of(decisions.rows.begin(), decisions.rows.end(),
                                   [&](const AlignmentRow& r) { return r.row == most->first && r.top == stop.top; });
    if (!known) decisions.rows.push_back({stop.name, most->first, stop.top});
  }
  return decisions;
}

}  // namespace trichrome::quality
