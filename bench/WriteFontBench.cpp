// SPDX-License-Identifier: MIT
// WriteFont against the floor: a bare FreeType loop that opens the same file and loads and
// renders the same glyphs in monochrome at three times the width, with none of our work.

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "font/WriteFont.h"
#include "platform/CodePage.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

int EmPixels(int points) { return (points * 96 + 36) / 72; }

void BM_WriteFont(benchmark::State& state) {
  trichrome::Font font;
  font.Name = kFontFile;
  font.Size = static_cast<int>(state.range(0));
  trichrome::Bitmap strike;
  for (auto _ : state) {
    trichrome::FontRecordPtr record = trichrome::WriteFont(font, strike);
    benchmark::DoNotOptimize(record.get());
  }
}

void BM_FreeTypeFloor(benchmark::State& state) {
  const int em = EmPixels(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    FT_New_Face(library, kFontFile, 0, &face);
    FT_Set_Char_Size(face, 3 * em * 64, em * 64, 72, 72);
    unsigned ink = 0;
    for (int code = 0x20; code <= 0xFF; ++code) {
      const auto ch = trichrome::Windows1252().ToUnicode(static_cast<std::uint8_t>(code));
      const FT_UInt glyph = ch ? FT_Get_Char_Index(face, *ch) : 0;
      if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) == 0 &&
          FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0) {
        ink += face->glyph->bitmap.rows;
      }
    }
    benchmark::DoNotOptimize(ink);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
}

}  // namespace

BENCHMARK(BM_WriteFont)->Arg(8)->Arg(10)->Arg(12)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeTypeFloor)->Arg(8)->Arg(10)->Arg(12)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
