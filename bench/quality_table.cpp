// SPDX-License-Identifier: MIT
// The eye model's targets, as a table: for each font, size and weight, the score of FreeType's
// 3x rendering and of the rendering for the eye, in the unit where whole-pixel 1-bit text
// is 100. Not a timing: the figures go into the notes. Usage:
//   quality_table [--distance CM] [--pitch MM] [--filter]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <chrono>

#include "font/WriteFont.h"
#include "quality/EyeRendering.h"
#include "preview/SampleText.h"
#include "quality/FontScore.h"

using namespace trichrome;

int main(int argc, char** argv) {
  quality::Panel panel;
  quality::DisplayFilter filter = quality::DisplayFilter::None;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--distance") && i + 1 < argc) panel.distanceCm = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--pitch") && i + 1 < argc) panel.pitchMm = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--filter")) filter = quality::DisplayFilter::ThreeTap;
  }
  const char* families[] = {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif"};
  const int sizes[] = {8, 9, 10, 12, 14};
  std::printf("pitch %.3f mm, distance %.0f cm%s\n", panel.pitchMm, panel.distanceCm,
              filter == quality::DisplayFilter::ThreeTap ? ", three-tap filter" : "");
  std::printf("%-18s %-7s %4s  %7s %7s %7s  %7s %7s %7s  %6s %7s\n", "font", "style", "pt", "FT 3x", "lum",
              "colour", "eye", "lum", "colour", "gain%", "eye ms");
  for (const char* family : families) {
    for (const std::uint8_t style : {std::uint8_t{0}, std::uint8_t{fsBold}}) {
      for (const int size : sizes) {
        Font font;
        font.Name = family;
        font.Size = size;
        font.Style = style;
        const FontFacePtr face = OpenFontFace(font);
        Bitmap strike;
        const FontRecordPtr record = WriteFont(face, font, strike);
        const std::string codes =
            preview::EncodeText(preview::kDefaultSampleText, CodePageOf(font), record->header.defaultChar).codes;
        const quality::QualityScore s = quality::ScoreFont(face, font, *record, strike, codes, panel, filter);
        const auto start = std::chrono::steady_clock::now();
        quality::EyeRetouch eye(panel);
        Bitmap eyeStrike;
        const FontRecordPtr eyeRecord = WriteFont(face, font, eyeStrike, &eye);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const quality::QualityScore e = quality::ScoreFont(face, font, *eyeRecord, eyeStrike, codes, panel, filter);
        std::printf("%-18s %-7s %4d  %7.1f %7.1f %7.1f  %7.1f %7.1f %7.1f  %6.1f %7.0f\n", family,
                    style ? "bold" : "regular", size, s.total, s.luminance, s.colour, e.total, e.luminance, e.colour,
                    100 * (1 - e.total / s.total), ms);
      }
    }
  }
}
