// SPDX-License-Identifier: MIT
// The default sample's lines of one font, style and size, laid out as --quality lays them
// out, written as images for a model written apart from the project's own
// (bench/scielab_check.py). Not a timing. Usage:
//   scielab_lines FAMILY-OR-FILE SIZE OUT-DIR [--bold] [--italic] [--panel PITCH/DISTANCE]
// The rendering for the eye is made for the panel given (default 0.17 mm at 30 cm).
// Writes OUT-DIR/line<N>.npy for each line: float32, shape (5, rows, columns), the ink (0
// paper, 1 no light) of each sub-pixel column (three a pixel) and pixel row, on one box
// shared by the five images:
//   0 FreeType's bits at the layout's pens,
//   1 the bits of the rendering for the eye at the same pens,
//   2 the outline's coverage at those pens (the ideal of 0 and 1),
//   3 plain 1-bit text, whole pixels at whole-pixel pens (advances rounded to pixels),
//   4 the outline's coverage at the whole-pixel pens (the ideal of 3).
// OUT-DIR/lines.txt has one line per image file: N LEFT TOP, LEFT the sub-pixel column of
// the box's column 0 from the line's first pen (a pixel's left edge: column c shows stripe
// c mod 3), TOP the rows above the baseline of its row 0's top edge.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "convert/Conversion.h"
#include "font/WriteFont.h"
#include "quality/LineScore.h"

using namespace trichrome;

namespace {

// A .npy file of float32, C order.
bool WriteNpy(const std::string& path, const std::vector<float>& data, int planes, int rows, int columns) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  char dict[128];
  std::snprintf(dict, sizeof dict, "{'descr': '<f4', 'fortran_order': False, 'shape': (%d, %d, %d), }", planes, rows,
                columns);
  std::string header = dict;
  // Magic (6), version (2), length (2), header ending in a newline, all a multiple of 64.
  while ((10 + header.size() + 1) % 64 != 0) header += ' ';
  header += '\n';
  const unsigned char magic[8] = {0x93, 'N', 'U', 'M', 'P', 'Y', 1, 0};
  const unsigned char length[2] = {static_cast<unsigned char>(header.size() & 0xFF),
                                   static_cast<unsigned char>(header.size() >> 8)};
  bool ok = std::fwrite(magic, 1, 8, f) == 8 && std::fwrite(length, 1, 2, f) == 2 &&
            std::fwrite(header.data(), 1, header.size(), f) == header.size() &&
            std::fwrite(data.data(), sizeof(float), data.size(), f) == data.size();  // little-endian hosts
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: scielab_lines FAMILY-OR-FILE SIZE OUT-DIR [--bold] [--italic] [--panel PITCH/DISTANCE]\n");
    return 2;
  }
  ConversionRequest request;
  request.font.Name = argv[1];
  request.font.Size = std::atoi(argv[2]);
  const std::string out = argv[3];
  for (int i = 4; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--bold")) request.font.Style |= fsBold;
    if (!std::strcmp(argv[i], "--italic")) request.font.Style |= fsItalic;
    if (!std::strcmp(argv[i], "--panel") && i + 1 < argc) {
      std::sscanf(argv[++i], "%lf/%lf", &request.panel.pitchMm, &request.panel.distanceCm);
    }
  }
  request.rendering = quality::Rendering::Eye;
  request.findLargestFit = false;
  try {
    const Conversion eye = ConvertFont(request);
    Bitmap strike;
    const FontRecordPtr freetype = WriteFont(eye.face, eye.font, strike);
    // As the score lays out the sample: the codes, the pens of the eye's record (the
    // advances are FreeType's), the outlines of the eye's record's codes.
    const std::vector<quality::ComposedLine> lines =
        quality::ComposeLines(SampleReferences(eye), {{freetype.get(), &strike}, {eye.record.get(), &eye.strike}},
                              SampleLines(eye));
    std::FILE* list = std::fopen((out + "/lines.txt").c_str(), "w");
    if (!list) {
      std::fprintf(stderr, "cannot write %s/lines.txt\n", out.c_str());
      return 1;
    }
    for (const quality::ComposedLine& l : lines) {
      const int line = l.line;
      const quality::LineImage* composed[5] = {&l.shown[0], &l.shown[1], &l.ideal, &l.plain, &l.plainIdeal};
      // The shared box, its left on a pixel's edge so that stripes keep their columns.
      bool any = false;
      int left = 0, right = 0, top = 0, bottom = 0;
      for (const quality::LineImage* image : composed) {
        const quality::LineImage& c = *image;
        if (c.width == 0) continue;
        left = any ? std::min(left, c.left) : c.left;
        right = any ? std::max(right, c.left + c.width) : c.left + c.width;
        top = any ? std::max(top, c.top) : c.top;
        bottom = any ? std::min(bottom, c.top - c.height) : c.top - c.height;
        any = true;
      }
      if (!any) continue;
      left -= ((left % 3) + 3) % 3;
      const int width = right - left, height = top - bottom;
      std::vector<float> data(5 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f);
      for (int k = 0; k < 5; ++k) {
        const quality::LineImage& c = *composed[k];
        for (int y = 0; y < c.height; ++y) {
          for (int x = 0; x < c.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(k) * static_cast<std::size_t>(height) +
                                    static_cast<std::size_t>(top - c.top + y)) *
                                       static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(c.left - left + x);
            data[at] = static_cast<float>(c.At(x, y));
          }
        }
      }
      const std::string path = out + "/line" + std::to_string(line) + ".npy";
      if (!WriteNpy(path, data, 5, height, width)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
      std::fprintf(list, "%d %d %d\n", line, left, top);
    }
    return std::fclose(list) == 0 ? 0 : 1;
  } catch (const Failure& failure) {
    std::fprintf(stderr, "%s\n", failure.messages.empty() ? "conversion failed" : failure.messages.front().c_str());
    return 1;
  }
}
