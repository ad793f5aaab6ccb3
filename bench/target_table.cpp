// SPDX-License-Identifier: MIT
// The rendering for the eye against FreeType's bits, judged as type and by the model on
// laid-out lines: for each family, style, size and panel, the stem spread across i l n h m u
// (sub-pixels), the alignment breaks and the marks changed from FreeType's bits, the round
// stems' spread across o c e d b p q (sub-pixels) and the bars' across e H t f (rows), and the
// model's score of the sample's lines over the pen's three phases (plain 1-bit text = 100).
// Not a timing: the figures go into the notes. Usage:
//   target_table [--jobs N] [--sizes FROM-TO] [--families "A,B"] [--panel PITCH/DISTANCE]...
// Without --panel, the four panels: 0.17 mm at 20, 30 and 40 cm, and 0.30 mm at 30 cm.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "convert/Conversion.h"

using namespace trichrome;

namespace {

// Makes one case for each panel, family, style and size, converts the cases on a pool of threads,
// and prints a row per case and then a row of totals per panel. Run writes its results into the
// Case it is given, and the main thread reads them only after the workers are joined, so the cases
// need no lock. Rows come out in the order the cases were made, whichever thread finishes first. A
// case that fails keeps its row, with the reason in place of figures, and stays out of the totals.
struct Case {
  std::string family;
  std::uint8_t style;
  int size;
  quality::Panel panel;
  // Filled in.
  bool ok = false;
  // Printed in the row in place of the figures while ok is false.
  std::string why;
  quality::TextQuality text;
};

// Compares the whole value, not single bits: bold and italic together would read as "regular".
// main makes cases of one style at a time.
const char* StyleName(std::uint8_t style) {
  return style == fsBold ? "bold" : style == fsItalic ? "italic" : "regular";
}

// Touches nothing but its own case, so calls on different cases can run at once. A Failure is
// caught here and kept as text, because an exception that leaves a thread's function ends the
// whole program.
void Run(Case& c) {
  ConversionRequest request;
  request.font.Name = c.family;
  request.font.Size = c.size;
  request.font.Style = c.style;
  request.rendering = quality::Rendering::Eye;
  request.panel = c.panel;
  request.score = true;
  request.findLargestFit = false;
  try {
    const Conversion conversion = ConvertFont(request);
    if (!conversion.text) {
      c.why = "not scored";
      return;
    }
    c.text = *conversion.text;
    c.ok = true;
  } catch (const Failure& failure) {
    c.why = failure.messages.empty() ? "failed" : failure.messages.front();
  }
}

// Splits at commas and keeps empty parts: "A,B" gives A and B, "A," gives A and an empty name, and
// an empty list gives one empty name. The loop runs while from equals the size so that the part
// after a last comma is still taken.
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= list.size()) {
    const std::size_t comma = list.find(',', from);
    out.push_back(list.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> families = {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif",
                                       "FreeSans",    "FreeSerif",    "Nimbus Sans",     "Nimbus Roman"};
  int from = 6, to = 16;
  // hardware_concurrency may return 0 when the count is unknown, so at least one worker is kept;
  // the default stops at eight.
  unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<quality::Panel> panels;
  for (int i = 1; i < argc; ++i) {
    // A count of 0 or a word that is no number becomes 1; with no workers, no case would be run.
    if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc) jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    else if (!std::strcmp(argv[i], "--sizes") && i + 1 < argc) std::sscanf(argv[++i], "%d-%d", &from, &to);
    else if (!std::strcmp(argv[i], "--families") && i + 1 < argc) families = Split(argv[++i]);
    else if (!std::strcmp(argv[i], "--panel") && i + 1 < argc) {
      quality::Panel p;
      std::sscanf(argv[++i], "%lf/%lf", &p.pitchMm, &p.distanceCm);
      panels.push_back(p);
    }
  }
  if (panels.empty()) panels = {{0.17, 20}, {0.17, 30}, {0.17, 40}, {0.30, 30}};
  std::vector<Case> cases;
  for (const quality::Panel& panel : panels) {
    for (const std::string& family : families) {
      for (const std::uint8_t style : {std::uint8_t{0}, std::uint8_t{fsBold}, std::uint8_t{fsItalic}}) {
        for (int size = from; size <= to; ++size) {
          Case c;
          c.family = family;
          c.style = style;
          c.size = size;
          c.panel = panel;
          cases.push_back(std::move(c));
        }
      }
    }
  }
  // Each next++ hands out an index once, so no two workers get the same case, and a slow
  // conversion holds up only its own worker. The vector must not grow from here until the joins,
  // as the workers hold references into it.
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned j = 0; j < jobs; ++j) {
    workers.emplace_back([&] {
      for (std::size_t i = next++; i < cases.size(); i = next++) Run(cases[i]);
    });
  }
  // The joins come before the first read of a result: they make what the workers wrote visible to
  // this thread.
  for (std::thread& w : workers) w.join();

  std::printf("%-16s %-7s %3s %11s | %6s %6s %6s | %5s %5s %6s %5s %6s | %5s %5s %5s %5s | %5s\n", "family", "style", "pt",
              "panel", "FT ln", "eye ln", "gain%", "FT st", "eye", "FT brk", "eye", "marks", "FT rd", "eye", "FT br", "eye",
              "worse");
  // Sums over one panel's converted cases. modelCases counts those of 8 to 14 points, the ones
  // modelMiss is judged on.
  struct Tally {
    int cases = 0, stems = 0, breaks = 0, marks = 0, modelMiss = 0, modelCases = 0, rounds = 0, bars = 0;
    double gainSum = 0;
  };
  std::vector<Tally> tallies(panels.size());
  for (const Case& c : cases) {
    char panel[24];
    std::snprintf(panel, sizeof panel, "%.2f/%.0f", c.panel.pitchMm, c.panel.distanceCm);
    if (!c.ok) {
      std::printf("%-16s %-7s %3d %11s | %s\n", c.family.c_str(), StyleName(c.style), c.size, panel, c.why.c_str());
      continue;
    }
    const quality::TextQuality& t = c.text;
    // The share by which the eye's score is below FreeType's: 60 against 80 gives 100 * (1 - 0.75)
    // = 25. It is negative when the eye's score is the higher.
    const double gain = 100 * (1 - t.lines.total / t.freetypeLines.total);
    std::string worse;
    for (const std::string& w : quality::WorseThanFreeType(t)) worse += (worse.empty() ? "" : ",") + w;
    std::printf("%-16s %-7s %3d %11s | %6.1f %6.1f %6.1f | %5d %5d %6d %5d %6d | %5d %5d %5d %5d | %s\n", c.family.c_str(),
                StyleName(c.style), c.size, panel, t.freetypeLines.total, t.lines.total, gain, t.freetype.stemSpread,
                t.type.stemSpread, t.freetype.alignmentBreaks, t.type.alignmentBreaks, t.type.marksChanged,
                t.freetype.roundSpread, t.type.roundSpread, t.freetype.barSpread, t.type.barSpread,
                worse.empty() ? "-" : worse.c_str());
    // Finds the case's place in panels, which is also its tally's. Exact comparison of doubles
    // works because the case holds a copy of that very panel.
    std::size_t p = 0;
    while (p < panels.size() && !(panels[p].pitchMm == c.panel.pitchMm && panels[p].distanceCm == c.panel.distanceCm)) ++p;
    Tally& tally = tallies[p];
    ++tally.cases;
    // Each comparison adds 1 or 0. Stems, and rounds below, count as worse only beyond both
    // FreeType's spread and the slack; breaks and bars have no slack.
    tally.stems += t.type.stemSpread > std::max(t.freetype.stemSpread, quality::kStemSpreadSlack);
    tally.breaks += t.type.alignmentBreaks > t.freetype.alignmentBreaks;
    tally.marks += t.type.marksChanged > 0;
    tally.rounds += t.type.roundSpread > std::max(t.freetype.roundSpread, quality::kStemSpreadSlack);
    tally.bars += t.type.barSpread > t.freetype.barSpread;
    tally.gainSum += gain;
    if (c.size >= 8 && c.size <= 14) {
      ++tally.modelCases;
      // A hit needs both a score under 100 and a gain of at least 25. 70 against 90 is a miss, as
      // the gain is only 22.2.
      tally.modelMiss += !(t.lines.total < 100 && gain >= 25);
    }
  }
  std::printf("\n%11s %6s %12s %12s %12s %10s %16s %12s %12s\n", "panel", "cases", "stems worse", "breaks worse",
              "marks changed", "mean gain%", "8-14pt misses", "rounds worse", "bars worse");
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const Tally& t = tallies[p];
    char panel[24];
    std::snprintf(panel, sizeof panel, "%.2f/%.0f", panels[p].pitchMm, panels[p].distanceCm);
    // A panel with no converted case prints a mean of 0 instead of dividing by zero.
    std::printf("%11s %6d %12d %12d %12d %10.1f %10d of %d %12d %12d\n", panel, t.cases, t.stems, t.breaks, t.marks,
                t.cases ? t.gainSum / t.cases : 0.0, t.modelMiss, t.modelCases, t.rounds, t.bars);
  }
}
