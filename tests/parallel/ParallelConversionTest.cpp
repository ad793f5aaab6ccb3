// SPDX-License-Identifier: MIT
// Conversions and saves on several threads at once: each job says what it says alone, and
// every record, strike and file is byte for byte what the same job gives alone.
// The ThreadSanitizer build of scripts/test.sh runs this test.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "font/WriteFont.h"
#include "pdb/SaveFont.h"
#include "platform/Failure.h"
#include "platform/FontFace.h"
#include "support/RecordBytes.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

using test::MakeFont;

struct Outcome {
  int failure = 0;
  std::vector<std::string> shown;    // the job's warnings
  std::vector<std::string> carried;  // what the failure carried
  std::vector<std::uint8_t> conversion;
  std::vector<std::uint8_t> file;

  bool operator==(const Outcome&) const = default;
};

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Outcome RunJob(const Font& font, const std::string& path) {
  Outcome out;
  try {
    Bitmap strike;
    WriteFontNotes notes;
    const FontRecordPtr record = WriteFont(OpenFontFace(font), font, strike, nullptr, &notes);
    out.shown = notes.warnings;
    out.conversion = test::ConversionBytes(*record, strike);
    SaveFont(*record, path, "Parallel", strike);
    out.file = ReadBytes(path);
  } catch (const FailureCode& failure) {
    out.failure = failure.value;
    out.carried = failure.messages;
  }
  return out;
}

std::vector<Font> Jobs() {
  std::vector<Font> jobs;
  const char* families[] = {"DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Mono"};
  const int sizes[] = {8, 12, 17};
  std::uint8_t style = 0;
  for (const char* family : families) {
    for (int size : sizes) jobs.push_back(MakeFont(family, size, style++ % 4));
  }
  jobs.push_back(MakeFont("No Such Family 42", 10));  // fails in InitFont
  jobs.push_back(MakeFont(test::FixtureFont("broken.ttf"), 15));  // fails in DrawChar
  return jobs;
}

TEST(ParallelConversion, EachJobGetsItsOwnMessagesAndTheSingleThreadedBytes) {
  test::ScopedEnv epoch("SOURCE_DATE_EPOCH", "0");  // set before any thread starts
  test::TempFolder folder;
  const std::vector<Font> jobs = Jobs();
  auto pathOf = [&](std::size_t job, const char* run) {
    return folder.Path() + "/" + run + std::to_string(job) + ".pdb";
  };
  std::vector<Outcome> alone;
  for (std::size_t i = 0; i < jobs.size(); ++i) alone.push_back(RunJob(jobs[i], pathOf(i, "alone")));

  constexpr int kThreads = 4;
  constexpr int kRounds = 2;  // every job twice, so that the same fonts meet on two threads
  std::vector<Outcome> together(jobs.size() * kRounds);
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (std::size_t n; (n = next++) < together.size();) {
        together[n] = RunJob(jobs[n % jobs.size()], pathOf(n, "together"));
      }
    });
  }
  for (std::thread& t : threads) t.join();

  for (std::size_t n = 0; n < together.size(); ++n) {
    const Outcome& expected = alone[n % jobs.size()];
    SCOPED_TRACE(jobs[n % jobs.size()].Name + " " + std::to_string(jobs[n % jobs.size()].Size));
    EXPECT_TRUE(together[n] == expected);
    EXPECT_EQ(together[n].shown, expected.shown);
  }
  // The failing jobs failed as they should, and the others showed nothing.
  const Outcome& missing = alone[jobs.size() - 2];
  EXPECT_EQ(missing.failure, kWriteFontMeasuringFailed);
  EXPECT_EQ(missing.carried, (std::vector<std::string>{"The font \"No Such Family 42\" is not installed.",
                                                       "GetTextMetrics failed in InitFont",
                                                       "Exception in WriteFont after InitFont."}));
  EXPECT_EQ(alone.back().failure, kWriteFontDrawingFailed);
  EXPECT_EQ(alone.back().carried,
            (std::vector<std::string>{
                "The character 0x42 'B' cannot be drawn: FreeType reports an invalid outline (error 0x14).",
                "GetGlyphOutline failed in DrawChar"}));
  for (std::size_t i = 0; i + 2 < jobs.size(); ++i) {
    EXPECT_EQ(alone[i].failure, 0);
    EXPECT_TRUE(alone[i].shown.empty());
    EXPECT_FALSE(alone[i].file.empty());
  }
}

}  // namespace
}  // namespace trichrome
