// SPDX-License-Identifier: MIT
// The type measures of one font at one size, for FreeType's bits and for the rendering for
// the eye: stem spread across i l n h m u, alignment breaks, marks changed from FreeType's,
// the round stems' and the bars' weights, each with the letters that make it. Not a timing. Usage:
//   type_measures FAMILY-OR-FILE SIZE [--bold] [--italic] [--dpi N] [--pitch MM] [--distance CM] [--show CODE]...
// --show draws a code's image as text, FreeType's beside the eye's ('#' ink).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "font/WriteFont.h"
#include "quality/EyeRendering.h"
#include "quality/TypeMeasures.h"

using namespace trichrome;

namespace {

// Both images of a code side by side, row by row from the higher top, '#' ink.
void Show(const quality::InkImage& a, const quality::InkImage& b) {
  const int left = std::min(a.left, b.left), right = std::max(a.left + a.width, b.left + b.width);
  const int top = std::max(a.top, b.top), bottom = std::min(a.top - a.height, b.top - b.height);
  const auto cell = [](const quality::InkImage& g, int column, int height) {
    const int x = column - g.left, y = g.top - height;
    return x >= 0 && y >= 0 && x < g.width && y < g.height && g.At(x, y) > 0.5f ? '#' : '.';
  };
  for (int h = top; h > bottom; --h) {
    std::string line;
    for (int c = left; c < right; ++c) line += cell(a, c, h);
    line += "   ";
    for (int c = left; c < right; ++c) line += cell(b, c, h);
    std::printf("%3d %s\n", h - 1, line.c_str());
  }
}

// The round stems' and the bars' weights, letter by letter: "rounds 1 (o1=4 o2=4 ...), bars 0 (e=1 ...)".
std::string Classes(const quality::TypeMeasures& m) {
  std::string out = "rounds " + std::to_string(m.roundSpread) + " (";
  for (const quality::StemWeight& s : m.rounds) {
    out += std::string(1, s.letter) + (s.index ? "R" : "L") + "=" + std::to_string(s.weight) + " ";
  }
  out += "), bars " + std::to_string(m.barSpread) + " (";
  for (const quality::StemWeight& s : m.bars) out += std::string(1, s.letter) + "=" + std::to_string(s.weight) + " ";
  return out + ")";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: type_measures FAMILY-OR-FILE SIZE [--bold] [--italic] [--dpi N] [--pitch MM] [--distance CM]\n");
    return 2;
  }
  Font font;
  font.Name = argv[1];
  font.Size = std::atoi(argv[2]);
  quality::Panel panel;
  std::vector<int> shows;
  for (int i = 3; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--bold")) font.Style |= fsBold;
    else if (!std::strcmp(argv[i], "--italic")) font.Style |= fsItalic;
    else if (!std::strcmp(argv[i], "--dpi") && i + 1 < argc) font.PixelsPerInch = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--pitch") && i + 1 < argc) panel.pitchMm = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--distance") && i + 1 < argc) panel.distanceCm = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--show") && i + 1 < argc) shows.push_back(static_cast<int>(std::strtol(argv[++i], nullptr, 0)));
  }
  try {
    const FontFacePtr face = OpenFontFace(font);
    Bitmap strike, eyeStrike;
    const FontRecordPtr record = WriteFont(face, font, strike);
    quality::EyeRetouch eye(panel);
    const FontRecordPtr eyeRecord = WriteFont(face, font, eyeStrike, &eye);
    const quality::GlyphImages freetype = quality::ShownGlyphs(*record, strike);
    const quality::GlyphImages forEye = quality::ShownGlyphs(*eyeRecord, eyeStrike);
    const quality::TypeMeasures f = quality::MeasureType(freetype, &freetype);
    const quality::TypeMeasures e = quality::MeasureType(forEye, &freetype);
    std::printf("freetype: %s\n  %s\n  %s\n", quality::Summary(f).c_str(), quality::Detail(f).c_str(), Classes(f).c_str());
    std::printf("eye:      %s\n  %s\n  %s\n", quality::Summary(e).c_str(), quality::Detail(e).c_str(), Classes(e).c_str());
    for (const int code : shows) {
      const auto f1 = freetype.find(code), e1 = forEye.find(code);
      if (f1 == freetype.end() || e1 == forEye.end()) continue;
      std::printf("0x%02X, FreeType's and the eye's (rows by height above the baseline):\n", code);
      Show(f1->second, e1->second);
    }
  } catch (const Failure& failure) {
    std::fprintf(stderr, "type_measures: %s\n", failure.messages.empty() ? "failed" : failure.messages.front().c_str());
    return 1;
  }
}
