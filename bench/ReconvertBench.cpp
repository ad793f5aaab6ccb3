// SPDX-License-Identifier: MIT
// A live preview's reconversion: from a face held open, against a conversion that resolves
// and opens the font itself each time, by file and by installed family (fontconfig).

#include <benchmark/benchmark.h>

#include "font/WriteFont.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

trichrome::Font FontAt(const char* name, benchmark::State& state) {
  trichrome::Font font;
  font.Name = name;
  font.Size = static_cast<int>(state.range(0));
  return font;
}

void BM_ReconvertHeldFace(benchmark::State& state) {
  const trichrome::Font font = FontAt(kFontFile, state);
  const trichrome::FontFacePtr face = trichrome::OpenFontFace(font);
  trichrome::Bitmap strike;
  for (auto _ : state) {
    trichrome::FontRecordPtr record = trichrome::WriteFont(face, font, strike);
    benchmark::DoNotOptimize(record.get());
  }
}

// A conversion that resolves and opens the font itself each time: `name` a file or a
// family.
void BM_ConvertFresh(benchmark::State& state, const char* name) {
  const trichrome::Font font = FontAt(name, state);
  trichrome::Bitmap strike;
  for (auto _ : state) {
    trichrome::FontRecordPtr record = trichrome::WriteFont(font, strike);
    benchmark::DoNotOptimize(record.get());
  }
}

// Opening alone: what a held face saves on each reconversion.
void BM_OpenFaceFamily(benchmark::State& state) {
  const trichrome::Font font = FontAt("DejaVu Sans", state);
  for (auto _ : state) {
    trichrome::FontFacePtr face = trichrome::OpenFontFace(font);
    benchmark::DoNotOptimize(face.get());
  }
}

BENCHMARK(BM_ReconvertHeldFace)->Arg(8)->Arg(10)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConvertFresh, File, kFontFile)
    ->Arg(8)->Arg(10)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConvertFresh, Family, "DejaVu Sans")
    ->Arg(8)->Arg(10)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenFaceFamily)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
