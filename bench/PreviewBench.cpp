// SPDX-License-Identifier: MIT
// A change of size in the window converts again and redraws the preview at once: conversion,
// layout and painting of the default sample text, at 10 points and at the largest size of
// DejaVu Sans whose record still fits, with the preview's own share measured apart. The
// preview is encoded and written as trichrome-convert --preview writes it (a PNG file in the
// temporary folder), since encoding is most of what a written preview costs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "font/WriteFont.h"
#include "pdb/DatabaseLayout.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "preview/MagnifiedRows.h"
#include "preview/Magnify.h"
#include "preview/Paint.h"
#include "preview/SampleText.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

trichrome::Font DejaVu(int points) {
  trichrome::Font font;
  font.Name = kFontFile;
  font.Size = points;
  return font;
}

// Layout and painting of the default sample, as the preview panel does after a conversion.
trichrome::preview::RgbImage DrawSample(const trichrome::FontRecord& record,
                                        const trichrome::Bitmap& strike) {
  const auto text = trichrome::preview::EncodeText(
      trichrome::preview::kDefaultSampleText, trichrome::Windows1252(), record.header.defaultChar);
  return trichrome::preview::PaintText(record, strike, text.codes);
}

// The sample drawn and written as a PNG file at `zoom`, as trichrome-convert --preview does.
void WriteSample(const trichrome::FontRecord& record, const trichrome::Bitmap& strike, int zoom) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / "trichrome_preview_bench.png").string();
  const trichrome::preview::RgbImage device = DrawSample(record, strike);
  trichrome::preview::MagnifiedRows rows(device, zoom, trichrome::preview::SubpixelOrder::rgb);
  trichrome::preview::WritePng(path, rows);
}

// The largest point size that converts and whose record the database can hold.
int LargestSizeThatFits() {
  int largest = 0;
  for (int points = 1; points <= 128; ++points) {
    trichrome::Bitmap strike;
    try {
      const auto record = trichrome::WriteFont(DejaVu(points), strike);
      if (trichrome::RecordSize(*record, strike) <= trichrome::kMaxRecordSize) largest = points;
    } catch (const trichrome::FailureCode&) {
    }
  }
  return largest;
}

void BM_Convert(benchmark::State& state) {
  trichrome::Bitmap strike;
  for (auto _ : state) {
    auto record = trichrome::WriteFont(DejaVu(static_cast<int>(state.range(0))), strike);
    benchmark::DoNotOptimize(record.get());
  }
}

void BM_ConvertAndPreview(benchmark::State& state) {
  trichrome::Bitmap strike;
  for (auto _ : state) {
    auto record = trichrome::WriteFont(DejaVu(static_cast<int>(state.range(0))), strike);
    WriteSample(*record, strike, 1);
  }
}

// The preview's share of the sequence above: each drawing follows a fresh conversion, so it
// finds the caches as the window does, but only the drawing is timed.
void BM_PreviewAfterConvert(benchmark::State& state) {
  trichrome::Bitmap strike;
  for (auto _ : state) {
    state.PauseTiming();
    auto record = trichrome::WriteFont(DejaVu(static_cast<int>(state.range(0))), strike);
    state.ResumeTiming();
    WriteSample(*record, strike, 1);
  }
}

void BM_PreviewOnly(benchmark::State& state) {
  trichrome::Bitmap strike;
  const auto record = trichrome::WriteFont(DejaVu(static_cast<int>(state.range(0))), strike);
  for (auto _ : state) WriteSample(*record, strike, 1);
}

// Drawing alone, as the window's panel does before showing the picture (nothing written).
void BM_DrawOnly(benchmark::State& state) {
  trichrome::Bitmap strike;
  const auto record = trichrome::WriteFont(DejaVu(static_cast<int>(state.range(0))), strike);
  for (auto _ : state) {
    const auto image = DrawSample(*record, strike);
    benchmark::DoNotOptimize(image.Bytes().data());
  }
}

// The panel's magnified view at its default zoom, on top of the true-size one.
void BM_PreviewMagnified6(benchmark::State& state) {
  trichrome::Bitmap strike;
  const auto record = trichrome::WriteFont(DejaVu(static_cast<int>(state.range(0))), strike);
  for (auto _ : state) {
    const auto image = trichrome::preview::Magnify(DrawSample(*record, strike), 6,
                                                   trichrome::preview::SubpixelOrder::rgb);
    benchmark::DoNotOptimize(image.Bytes().data());
  }
}

// --preview --zoom 6: drawn, magnified and written.
void BM_PreviewWrittenZoom6(benchmark::State& state) {
  trichrome::Bitmap strike;
  const auto record = trichrome::WriteFont(DejaVu(static_cast<int>(state.range(0))), strike);
  for (auto _ : state) WriteSample(*record, strike, 6);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const int largest = LargestSizeThatFits();
  std::printf("Largest size of DejaVu Sans that fits a record: %d points\n", largest);
  const struct {
    const char* name;
    void (*run)(benchmark::State&);
  } benches[] = {{"BM_Convert", BM_Convert},
                 {"BM_ConvertAndPreview", BM_ConvertAndPreview},
                 {"BM_PreviewAfterConvert", BM_PreviewAfterConvert},
                 {"BM_PreviewOnly", BM_PreviewOnly},
                 {"BM_DrawOnly", BM_DrawOnly},
                 {"BM_PreviewMagnified6", BM_PreviewMagnified6},
                 {"BM_PreviewWrittenZoom6", BM_PreviewWrittenZoom6}};
  for (const auto& bench : benches) {
    benchmark::RegisterBenchmark(bench.name, bench.run)
        ->Arg(10)
        ->Arg(largest)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
