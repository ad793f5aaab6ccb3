// SPDX-License-Identifier: MIT
#include "quality/TypeMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace trichrome::quality {
namespace {

// Measures how regular type is from thresholded glyph images: the weights of stems, round sides
// and bars, the rows that letters align on, and whether small detached marks survive against a
// reference. Glyphs are cut into runs of ink or connected parts, and the commonest sample settles
// stems and alignment rows, so a few odd rows do not sway them. The x-height comes from the glyphs
// themselves and sets the bands in which stems and round sides are sought. MeasureType gathers the
// results into one TypeMeasures, which Summary and Detail turn into text.
bool Ink(const InkImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height && image.At(x, y) > 0.5f;
}

// The most common value, the smaller of a tie; `fallback` for none.
int MostCommon(std::vector<int> values, int fallback) {
  // Without samples there is no first value to start from below.
  if (values.empty()) return fallback;
  std::sort(values.begin(), values.end());
  int best = values[0], bestCount = 0;
  for (std::size_t i = 0; i < values.size();) {
    std::size_t j = i;
    while (j < values.size() && values[j] == values[i]) ++j;
    // Values come in ascending order and only a strictly longer run replaces the best, so {5, 4,
    // 5, 4} gives 4.
    if (static_cast<int>(j - i) > bestCount) {
      bestCount = static_cast<int>(j - i);
      best = values[i];
    }
    i = j;
  }
  return best;
}

const InkImage* Find(const GlyphImages& glyphs, char letter) {
  // The cast keeps a char above 0x7F from becoming a negative key where char is signed. A glyph
  // that reports itself Empty counts as absent, so callers need only test for null. The pointer
  // leads into `glyphs` and must not outlive it.
  const auto it = glyphs.find(static_cast<unsigned char>(letter));
  return it == glyphs.end() || it->second.Empty() ? nullptr : &it->second;
}

// The runs of ink of row y: [start, end) columns of the image.
std::vector<std::pair<int, int>> Runs(const InkImage& image, int y) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < image.width;) {
    if (!Ink(image, x, y)) {
      ++x;
      continue;
    }
    int end = x;
    while (end < image.width && Ink(image, end, y)) ++end;
    runs.emplace_back(x, end);
    x = end;
  }
  return runs;
}

// The number of runs that a row must show for StemWeights to use it.
int StemsOf(char letter) { return letter == 'm' ? 3 : letter == 'i' || letter == 'l' ? 1 : 2; }

// The x-height as the most common top of the x-height letters, 0 for none.
int XHeight(const GlyphImages& glyphs) {
  std::vector<int> tops;
  for (const char* c = kXHeightLetters; *c; ++c) {
    int top = 0, bottom = 0;
    if (const InkImage* g = Find(glyphs, *c); g && InkRows(*g, top, bottom)) tops.push_back(top);
  }
  return MostCommon(tops, 0);
}

}  // namespace

// Scans for the first and last rows with ink. Without ink it returns false and leaves `top` and
// `bottom` untouched, so callers must test the result before using them.
bool InkRows(const InkImage& image, int& top, int& bottom) {
  int first = -1, last = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (Ink(image, x, y)) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  if (first < 0) return false;
  // Both results are edges relative to the baseline, not row indices. With image.top = 7 and ink
  // in rows 0 to 6, top is 7 and bottom 0: the letter stands on the baseline. Ink down to row 8
  // would give bottom -2.
  top = image.top - first;
  bottom = image.top - last - 1;
  return true;
}

// Samples the run lengths of each stem over a band of rows between the baseline and the x-height,
// then takes the commonest length per stem. Without a positive x-height there is no band, and the
// result is empty.
std::vector<StemWeight> StemWeights(const GlyphImages& glyphs) {
  std::vector<StemWeight> stems;
  const int xHeight = XHeight(glyphs);
  if (xHeight <= 0) return stems;
  // At least 1, so the row resting on the baseline is not sampled. `high` is then kept above
  // `low`, so that the band holds at least one row however small the type.
  const int low = std::max(1, static_cast<int>(std::lround(xHeight * kStemBandLow)));
  const int high = std::max(low + 1, static_cast<int>(std::lround(xHeight * kStemBandHigh)));
  for (const char* c = kStemLetters; *c; ++c) {
    const InkImage* g = Find(glyphs, *c);
    if (!g) continue;
    const int count = StemsOf(*c);
    std::vector<std::vector<int>> lengths(static_cast<std::size_t>(count));
    for (int y = 0; y < g->height; ++y) {
      const int height = g->top - y - 1;  // of the row's bottom edge
      if (height < low || height >= high) continue;
      const auto runs = Runs(*g, y);
      // Run k can be taken for stem k only when the row has exactly the expected number of runs. A
      // row where two stems are joined, or where something extra shows, is dropped.
      if (static_cast<int>(runs.size()) != count) continue;
      for (int k = 0; k < count; ++k) {
        lengths[static_cast<std::size_t>(k)].push_back(runs[static_cast<std::size_t>(k)].second -
                                                       runs[static_cast<std::size_t>(k)].first);
      }
    }
    for (int k = 0; k < count; ++k) {
      const auto& l = lengths[static_cast<std::size_t>(k)];
      // A stem that no row matched is left out instead of being given weight 0, which would
      // inflate StemSpread. The last value is the number of rows sampled.
      if (!l.empty()) stems.push_back({*c, k, MostCommon(l, 0), static_cast<int>(l.size())});
    }
  }
  return stems;
}

// Weighs a bowl's side where it bulges furthest: of the band's rows that reach the outermost edge,
// the shortest run is the weight. Here, unlike in StemWeights, the band may start at the baseline
// row.
std::vector<StemWeight> RoundStemWeights(const GlyphImages& glyphs) {
  std::vector<StemWeight> sides;
  const int xHeight = XHeight(glyphs);
  if (xHeight <= 0) return sides;
  const int low = static_cast<int>(std::lround(xHeight * kRoundBandLow));
  const int high = std::max(low + 1, static_cast<int>(std::lround(xHeight * kRoundBandHigh)));
  for (const char* c = kRoundLetters; *c; ++c) {
    const InkImage* g = Find(glyphs, *c);
    if (!g) continue;
    int inkLeft = g->width, inkRight = -1;
    for (int y = 0; y < g->height; ++y) {
      for (int x = 0; x < g->width; ++x) {
        if (Ink(*g, x, y)) inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
      }
    }
    if (inkRight < 0) continue;
    // The midpoint in edge coordinates: ink in columns 2 to 9 gives 6, so a left run may end at 6
    // and a right run may start there.
    const double middle = (inkLeft + inkRight + 1) / 2.0;
    // The letters with a round left side and those with a round right side; o is in both lists and
    // can give two entries.
    const bool left = std::strchr("ocedq", *c) != nullptr, right = std::strchr("obp", *c) != nullptr;
    for (const int side : {0, 1}) {
      if (side == 0 ? !left : !right) continue;
      // Per row of the band: the side's outer edge and its run, where the run keeps to its
      // half (not a bar across the letter).
      std::vector<std::pair<int, int>> rows;  // outer edge (larger is further out), length
      for (int y = 0; y < g->height; ++y) {
        const int height = g->top - y - 1;
        if (height < low || height >= high) continue;
        const auto runs = Runs(*g, y);
        if (runs.empty()) continue;
        const auto& run = side == 0 ? runs.front() : runs.back();
        // A bowl's side beside its counter: the row holds the far side too (c's and e's, open,
        // not), and the run keeps to its half; e's bar is not its side.
        if ((!std::strchr("ce", *c) && runs.size() < 2) || (side == 0 ? run.second > middle : run.first < middle)) continue;
        // Negating the left edge lets a single maximum find the outermost row on either side.
        rows.emplace_back(side == 0 ? -run.first : run.second, run.second - run.first);
      }
      if (rows.empty()) continue;
      int outer = rows.front().first;
      for (const auto& r : rows) outer = std::max(outer, r.first);
      int waist = 0, count = 0;
      for (const auto& r : rows) {
        // Rows (-2, 4), (-2, 3) and (-3, 5) give outer -2, so the third is passed over, and the
        // result is waist 3 from 2 rows.
        if (r.first != outer) continue;
        waist = count++ ? std::min(waist, r.second) : r.second;
      }
      sides.push_back({*c, side, waist, count});
    }
  }
  return sides;
}

namespace {

// The runs of ink down column x: [start, end) rows of the image.
std::vector<std::pair<int, int>> ColumnRuns(const InkImage& image, int x) {
  std::vector<std::pair<int, int>> runs;
  for (int y = 0; y < image.height;) {
    if (!Ink(image, x, y)) {
      ++y;
      continue;
    }
    int end = y;
    while (end < image.height && Ink(image, x, end)) ++end;
    runs.emplace_back(y, end);
    y = end;
  }
  return runs;
}

}  // namespace

// Measures the thickness of horizontal strokes in rows. For t and f the bar is found as a block of
// rows wider than the stem; for the other letters it is read down the middle columns.
std::vector<StemWeight> BarWeights(const GlyphImages& glyphs) {
  std::vector<StemWeight> bars;
  for (const char* c = kBarLetters; *c; ++c) {
    const InkImage* g = Find(glyphs, *c);
    if (!g) continue;
    // The bounds start inverted, so the first ink cell sets all four, and inkRight stays negative
    // only if there is no ink.
    int inkLeft = g->width, inkRight = -1, inkTop = g->height, inkBottom = -1;
    for (int y = 0; y < g->height; ++y) {
      for (int x = 0; x < g->width; ++x) {
        if (!Ink(*g, x, y)) continue;
        inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
        inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
      }
    }
    if (inkRight < 0) continue;
    std::vector<int> lengths;
    if (*c == 't' || *c == 'f') {
      // The bar: the rows from half the x-height to a row above it where a run is at least
      // a pixel wider than the stem below (its most common run), the longest block of them.
      const int xHeight = XHeight(glyphs);
      if (xHeight <= 0) continue;
      std::vector<int> stem;
      for (int y = 0; y < g->height; ++y) {
        const int height = g->top - y - 1;
        // With an x-height of 7 the stem is sampled at heights 1 to 3 and the bar sought at
        // heights 4 to 7, so no row serves both.
        if (height < 1 || 2 * height >= xHeight) continue;
        for (const auto& run : Runs(*g, y)) stem.push_back(run.second - run.first);
      }
      const int weight = MostCommon(stem, 0);
      if (weight <= 0) continue;
      int block = 0, longest = 0;
      for (int y = 0; y < g->height; ++y) {
        const int height = g->top - y - 1;
        bool wide = false;
        if (2 * height >= xHeight && height <= xHeight) {
          for (const auto& run : Runs(*g, y)) wide |= run.second - run.first >= weight + 2;
        }
        // A narrower row resets the block, so `longest` counts adjoining rows only, which is the
        // bar's thickness.
        block = wide ? block + 1 : 0;
        longest = std::max(longest, block);
      }
      if (longest) lengths.push_back(longest);
    } else {
      // The middle columns, a pixel each side: the runs that touch neither the ink's top
      // row nor its bottom one.
      const int centre = (inkLeft + inkRight) / 2;
      for (int x = std::max(inkLeft, centre - 3); x <= std::min(inkRight, centre + 3); ++x) {
        for (const auto& run : ColumnRuns(*g, x)) {
          // run.second is exclusive, hence the <=. With ink in rows 0 to 8, the runs [0, 1), [4,
          // 5) and [8, 9) of an e leave only [4, 5), its bar.
          if (run.first > inkTop && run.second <= inkBottom) lengths.push_back(run.second - run.first);
        }
      }
    }
    // t and f contribute one length, so their sample count is 1; for the other letters it is the
    // number of column runs kept.
    if (!lengths.empty()) bars.push_back({*c, 0, MostCommon(lengths, 0), static_cast<int>(lengths.size())});
  }
  return bars;
}

// The heaviest weight less the lightest. Fewer than two entries have nothing to differ from and
// give 0; round sides and bars are compared through this as well.
int StemSpread(const std::vector<StemWeight>& stems) {
  if (stems.size() < 2) return 0;
  const auto [least, most] = std::minmax_element(stems.begin(), stems.end(),
                                                 [](const StemWeight& a, const StemWeight& b) { return a.weight < b.weight; });
  return most->weight - least->weight;
}

std::vector<AlignmentGroup> Alignment(const GlyphImages& glyphs) {
  struct Group {
    const char* name;
    const char* letters;
    bool top;
  };
  static constexpr Group kGroups[] = {
      {"x-height", kXHeightLetters, true}, {"cap height", kCapLetters, true}, {"baseline", kBaselineLetters, false}};
  std::vector<AlignmentGroup> out;
  for (const Group& group : kGroups) {
    std::vector<std::pair<char, int>> rows;
    for (const char* c = group.letters; *c; ++c) {
      int top = 0, bottom = 0;
      if (const InkImage* g = Find(glyphs, *c); g && InkRows(*g, top, bottom)) rows.emplace_back(*c, group.top ? top : bottom);
    }
    std::vector<int> values;
    for (const auto& r : rows) values.push_back(r.second);
    // The row most letters share is the group's line. If none of its letters is present, the row
    // is 0 and `off` stays empty, so the group adds no breaks.
    AlignmentGroup a{group.name, MostCommon(values, 0), {}};
    for (const auto& [letter, row] : rows) {
      // With tops 7, 7, 8 and 7 the row is 7, and only the letter at 8 is listed.
      if (row != a.row) a.off += letter;
    }
    out.push_back(std::move(a));
  }
  return out;
}

int AlignmentBreaks(const std::vector<AlignmentGroup>& groups) {
  int n = 0;
  // Breaks are counted per group, so a letter that is off in two groups counts twice.
  for (const AlignmentGroup& g : groups) n += static_cast<int>(g.off.size());
  return n;
}

// Flood fills over eight neighbours, so cells that touch only at a corner belong to one part.
// Parts come in the order in which a row-by-row scan meets them, and their bounds are inclusive
// image indices.
std::vector<Component> Components(const InkImage& image) {
  std::vector<Component> parts;
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
  const auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x); };
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!Ink(image, x, y) || seen[index(x, y)]) continue;
      Component c;
      c.left = c.right = x;
      c.top = c.bottom = y;
      seen[index(x, y)] = 1;
      stack.assign(1, {x, y});
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        c.cells.emplace_back(cx, cy);
        c.left = std::min(c.left, cx);
        c.right = std::max(c.right, cx);
        c.top = std::min(c.top, cy);
        c.bottom = std::max(c.bottom, cy);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = cx + dx, ny = cy + dy;
            // Ink also checks the bounds, so it has to come before `seen` is indexed.
            if (Ink(image, nx, ny) && !seen[index(nx, ny)]) {
              // Marked when pushed, not when popped; otherwise a cell with several neighbours in
              // the part would enter the stack, and `cells`, more than once.
              seen[index(nx, ny)] = 1;
              stack.emplace_back(nx, ny);
            }
          }
        }
      }
      parts.push_back(std::move(c));
    }
  }
  return parts;
}

namespace {

// A glyph's marks: its parts other than the largest that are small enough.
std::vector<Component> MarksOf(const std::vector<Component>& parts, std::size_t& body) {
  body = 0;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    // On equal sizes the part met first stays the body. `body` is 0 even when there are no parts,
    // so it is no proof that one exists.
    if (parts[i].cells.size() > parts[body].cells.size()) body = i;
  }
  std::vector<Component> marks;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Component& p = parts[i];
    if (i != body && p.bottom - p.top + 1 <= kMarkMaxRows && p.right - p.left + 1 <= kMarkMaxColumns) marks.push_back(p);
  }
  return marks;
}

// Each row's runs of a part, by the heights of the rows and absolute columns.
std::map<int, std::vector<std::pair<int, int>>> RowRuns(const InkImage& image, const Component& part) {
  std::map<int, std::vector<int>> columns;
  // Heights from the baseline and absolute columns make runs comparable between images whose
  // origins differ.
  for (const auto& [x, y] : part.cells) columns[image.top - y].push_back(image.left + x);
  std::map<int, std::vector<std::pair<int, int>>> runs;
  for (auto& [height, cs] : columns) {
    std::sort(cs.begin(), cs.end());
    auto& r = runs[height];
    for (const int c : cs) {
      // Columns 4, 5, 6 and 9 become [4, 7) and [9, 10). This relies on the sort, as the flood
      // fill gives cells in no column order.
      if (r.empty() || r.back().second != c) r.emplace_back(c, c + 1);
      else r.back().second = c + 1;
    }
  }
  return runs;
}

// The part of the shown image that stands for a mark of the reference: the one that covers
// most of the mark's cells and their eight neighbours (none: -1).
int CounterpartOf(const InkImage& ref, const Component& mark, const InkImage& shown, const std::vector<int>& label,
                  std::size_t parts) {
  std::vector<int> overlap(parts, 0);
  std::vector<std::pair<int, int>> counted;
  for (const auto& [x, y] : mark.cells) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        // Carries the cell into the shown image by its absolute position: the same column and the
        // same height above the baseline, whatever the two images' left and top are.
        const int sx = ref.left + x + dx - shown.left, sy = y + dy + (shown.top - ref.top);
        if (!Ink(shown, sx, sy)) continue;
        // The neighbourhoods of adjoining mark cells overlap; each shown cell may add to a part's
        // overlap only once.
        if (std::find(counted.begin(), counted.end(), std::make_pair(sx, sy)) != counted.end()) continue;
        counted.emplace_back(sx, sy);
        ++overlap[static_cast<std::size_t>(label[static_cast<std::size_t>(sy) * static_cast<std::size_t>(shown.width) + static_cast<std::size_t>(sx)])];
      }
    }
  }
  int best = -1;
  for (std::size_t i = 0; i < parts; ++i) {
    if (overlap[i] > 0 && (best < 0 || overlap[i] > overlap[static_cast<std::size_t>(best)])) best = static_cast<int>(i);
  }
  return best;
}

// Whether a glyph as shown keeps every mark of the reference: each has a part of its own
// apart from the letter's body, on the same rows, moved by at most kMarkMaxShift, with as
// many runs in each row and each run's ends within kMarkEdgeSlack of the moved mark's.
bool MarksKept(const InkImage& ref, const InkImage& shown) {
  std::size_t refBody = 0;
  const std::vector<Component> marks = MarksOf(Components(ref), refBody);
  if (marks.empty()) return true;
  const std::vector<Component> parts = Components(shown);
  std::size_t body = 0;
  // Called only for the index of the shown glyph's largest part; the marks it returns are not
  // used.
  MarksOf(parts, body);
  // Maps each cell to the index of its part, -1 where there is no ink, so that CounterpartOf can
  // look up a part from a position.
  std::vector<int> label(static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height), -1);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    for (const auto& [x, y] : parts[i].cells) label[static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width) + static_cast<std::size_t>(x)] = static_cast<int>(i);
  }
  std::vector<bool> used(parts.size(), false);
  for (const Component& mark : marks) {
    const int part = CounterpartOf(ref, mark, shown, label, parts.size());
    // A mark fails if nothing is drawn near it, if it has merged with the letter's body, or if an
    // earlier mark already took the same part, as when two dots run together.
    if (part < 0 || static_cast<std::size_t>(part) == body || used[static_cast<std::size_t>(part)]) return false;
    used[static_cast<std::size_t>(part)] = true;
    const Component& counterpart = parts[static_cast<std::size_t>(part)];
    // The sideways move, taken between the two left edges in absolute columns. Every run is then
    // compared after this one shift, so a mark may move as a whole but not change its shape beyond
    // the slack.
    const int shift = (shown.left + counterpart.left) - (ref.left + mark.left);
    if (std::abs(shift) > kMarkMaxShift) return false;
    const auto want = RowRuns(ref, mark), got = RowRuns(shown, counterpart);
    // Both maps are ordered by height, so once their sizes agree they can be walked in step.
    // Heights must match exactly: a mark moved up or down by a row counts as changed.
    if (want.size() != got.size()) return false;
    for (auto w = want.begin(), g = got.begin(); w != want.end(); ++w, ++g) {
      if (w->first != g->first || w->second.size() != g->second.size()) return false;
      for (std::size_t i = 0; i < w->second.size(); ++i) {
        // With a shift of 1, a reference run [4, 7) is expected at [5, 8), and each end may miss
        // that by kMarkEdgeSlack.
        if (std::abs(w->second[i].first + shift - g->second[i].first) > kMarkEdgeSlack ||
            std::abs(w->second[i].second + shift - g->second[i].second) > kMarkEdgeSlack) {
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

std::vector<int> MarksChanged(const GlyphImages& shown, const GlyphImages& reference) {
  std::vector<int> changed;
  for (const auto& [code, ref] : reference) {
    const auto it = shown.find(code);
    // A code that `shown` lacks is skipped, not reported. One that is there but has lost all its
    // ink is reported if the reference has marks.
    if (it == shown.end() || ref.Empty()) continue;
    if (!MarksKept(ref, it->second)) changed.push_back(code);
  }
  return changed;
}

TypeMeasures MeasureType(const GlyphImages& glyphs, const GlyphImages* reference) {
  TypeMeasures m;
  m.stems = StemWeights(glyphs);
  m.stemSpread = StemSpread(m.stems);
  // minmax_element gives the end iterator for an empty range, which must not be dereferenced;
  // without stems, stemLeast and stemMost keep their initial values.
  if (!m.stems.empty()) {
    const auto [least, most] = std::minmax_element(m.stems.begin(), m.stems.end(),
                                                   [](const StemWeight& a, const StemWeight& b) { return a.weight < b.weight; });
    m.stemLeast = least->weight;
    m.stemMost = most->weight;
  }
  m.rounds = RoundStemWeights(glyphs);
  m.roundSpread = StemSpread(m.rounds);
  m.bars = BarWeights(glyphs);
  m.barSpread = StemSpread(m.bars);
  m.alignment = Alignment(glyphs);
  m.alignmentBreaks = AlignmentBreaks(m.alignment);
  // Marks can only be judged against a reference; with a null one, those fields keep their initial
  // values.
  if (reference) {
    m.marks = MarksChanged(glyphs, *reference);
    m.marksChanged = static_cast<int>(m.marks.size());
  }
  return m;
}

GlyphImages ShownGlyphs(const FontRecord& record, const Bitmap& strike) {
  GlyphImages glyphs;
  for (int code = record.header.firstChar; code <= record.header.lastChar; ++code) {
    // HasEntry is tested first, so Entry is asked only for codes that have one. Glyphs flagged as
    // missing stay out and so do not count as letters in the measures.
    if (!record.HasEntry(code) || (record.Entry(code).flags & gfMissing)) continue;
    glyphs.emplace(code, ShownGlyph(record, strike, code));
  }
  return glyphs;
}

std::string Summary(const TypeMeasures& m) {
  char text[160];
  std::snprintf(text, sizeof text, "stem spread %d (stems %d to %d sub-pixels), alignment breaks %d, marks changed %d",
                m.stemSpread, m.stemLeast, m.stemMost, m.alignmentBreaks, m.marksChanged);
  return text;
}

std::string Detail(const TypeMeasures& m) {
  std::string out = "stems:";
  for (const StemWeight& s : m.stems) {
    char text[32];
    // Stems are numbered from 1 in the text: the second stem of m with weight 4 prints as " m2=4".
    std::snprintf(text, sizeof text, " %c%d=%d", s.letter, s.index + 1, s.weight);
    out += text;
  }
  for (const AlignmentGroup& g : m.alignment) {
    char text[64];
    std::snprintf(text, sizeof text, "; %s row %d", g.name, g.row);
    out += text;
    if (!g.off.empty()) out += " (off: " + g.off + ")";
  }
  out += "; marks changed:";
  if (m.marks.empty()) out += " none";
  for (const int code : m.marks) {
    char text[16];
    std::snprintf(text, sizeof text, " 0x%02X", code);
    out += text;
  }
  return out;
}

}  // namespace trichrome::quality
