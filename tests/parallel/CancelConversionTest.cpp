// SPDX-License-Identifier: MIT
// A conversion that another thread cancels: the service gives up with ConversionCancelled,
// whatever phase it is in, and a flag that stays clear changes nothing. The ThreadSanitizer
// build of scripts/test.sh runs this test.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include "convert/Conversion.h"
#include "support/RecordBytes.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

using test::MakeFont;

ConversionRequest EyeRequest(int size) {
  ConversionRequest request;
  request.font = MakeFont("DejaVu Sans", size);
  request.rendering = quality::Rendering::Eye;
  request.refuseOversizeRecord = true;
  request.score = true;
  return request;
}

TEST(CancelConversion, AFlagSetBeforehandStopsAtOnce) {
  const std::atomic<bool> cancel{true};
  ConversionRequest request = EyeRequest(10);
  request.cancel = &cancel;
  EXPECT_THROW(ConvertFont(request), ConversionCancelled);
}

// At 28 points, the largest that fits, the rendering for the eye takes a good part of a
// second: a flag set meanwhile ends it as cancelled, not converted.
TEST(CancelConversion, AFlagSetFromAnotherThreadStopsARunningConversion) {
  std::atomic<bool> cancel{false};
  std::atomic<bool> started{false};
  std::exception_ptr outcome;
  std::thread worker([&] {
    ConversionRequest request = EyeRequest(28);
    request.cancel = &cancel;
    request.face = OpenFontFace(request.font);
    started = true;
    try {
      ConvertFont(request);
    } catch (...) {
      outcome = std::current_exception();
    }
  });
  while (!started) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  cancel = true;
  worker.join();
  ASSERT_TRUE(outcome);
  EXPECT_THROW(std::rethrow_exception(outcome), ConversionCancelled);
}

TEST(CancelConversion, AClearFlagGivesTheSameConversion) {
  const std::atomic<bool> cancel{false};
  ConversionRequest request = EyeRequest(12);
  const Conversion plain = ConvertFont(request);
  request.cancel = &cancel;
  const Conversion watched = ConvertFont(request);
  EXPECT_EQ(test::ConversionBytes(*watched.record, watched.strike),
            test::ConversionBytes(*plain.record, plain.strike));
  EXPECT_EQ(watched.quality->total, plain.quality->total);
}

}  // namespace
}  // namespace trichrome
