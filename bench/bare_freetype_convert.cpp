// SPDX-License-Identifier: MIT
// The least a conversion can cost: FreeType alone opens the font file, renders the codes
// 32 to 255 of Windows-1252 in one bit per pixel at three times the width, and writes the
// bitmaps to a file. No metrics, no packing, no record. bench/time_cli.sh times the whole
// trichrome-convert process against this program.
//
// Usage: bare_freetype_convert FONTFILE POINTS OUTPUT [PIXELS_PER_INCH]

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Windows-1252 codes 0x80 to 0x9F as Unicode; 0 where the code page has no character.
constexpr FT_ULong kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

FT_ULong Unicode(int code) {
  return code >= 0x80 && code < 0xA0 ? kHigh[code - 0x80] : static_cast<FT_ULong>(code);
}

// One glyph's rows, (width + 7) / 8 bytes each, most significant bit first.
void WriteBitmap(const FT_Bitmap& bitmap, std::FILE* out) {
  const std::size_t rowBytes = (bitmap.width + 7) / 8;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    std::fwrite(bitmap.buffer + static_cast<long>(row) * bitmap.pitch, 1, rowBytes, out);
  }
}

int Fail(const char* what) {
  std::fprintf(stderr, "bare_freetype_convert: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4)
    return Fail("usage: bare_freetype_convert FONTFILE POINTS OUTPUT [PIXELS_PER_INCH]");
  const double points = std::atof(argv[2]);
  const double dpi = argc > 4 ? std::atof(argv[4]) : 96.0;
  const auto em = static_cast<FT_F26Dot6>(std::lround(points * dpi / 72.0));

  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0) return Fail("cannot start FreeType");
  if (FT_New_Face(library, argv[1], 0, &face) != 0) return Fail("cannot open the font");
  // Three times the width, in 26.6 points at 72 dpi: one point is one pixel.
  if (FT_Set_Char_Size(face, 3 * em * 64, em * 64, 72, 72) != 0)
    return Fail("cannot size the font");
  std::FILE* out = std::fopen(argv[3], "wb");
  if (!out) return Fail("cannot create the output");

  for (int code = 32; code <= 255; ++code) {
    const FT_UInt glyph = FT_Get_Char_Index(face, Unicode(code));
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0)
      continue;
    WriteBitmap(face->glyph->bitmap, out);
  }

  const bool written = std::fclose(out) == 0;
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return written ? 0 : Fail("cannot write the output");
}
