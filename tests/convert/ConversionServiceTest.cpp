// SPDX-License-Identifier: MIT
// The conversion service that both front ends call: what it reports with a refusal, what
// --fit takes from it, and a database that reads back differently never replacing the old.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "convert/Conversion.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

TEST(ConversionService, ARefusalForTheLimitsCarriesTheLargestSizeThatFits) {
  test::MessageRecorder messages;
  ConversionRequest request;
  request.font = test::MakeFont("DejaVu Sans", 128);
  request.refuseOversizeRecord = true;
  int largest = 0;
  try {
    ConvertFont(request);
    FAIL() << "converted";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind, FailureKind::FormatLimit);
    ASSERT_TRUE(failure.largestFit.has_value());
    largest = *failure.largestFit;
    EXPECT_LT(largest, 128);
    EXPECT_EQ(failure.largestFitFace, "DejaVu Sans");
  }
  // --fit: the same size, converted, and the size asked for kept.
  request.useLargestFit = true;
  const Conversion fitted = ConvertFont(request);
  EXPECT_EQ(fitted.font.Size, largest);
  EXPECT_EQ(fitted.fittedFrom, 128);
  ASSERT_NE(fitted.record, nullptr);
}

// Glyphs that reach out of their cell are clipped when drawn, and so is the plain 1-bit text
// that the score is measured against: the score stays near 100 instead of in the thousands
// (1218 to 13379 for the letters far above the cell, 184 to 832 for farcell's T and g, when
// only the shown glyph was clipped).
TEST(ConversionService, GlyphsClippedToTheCellScoreAgainstPlainTextClippedAlike) {
  test::MessageRecorder messages;
  for (const char* file : {"farabove.ttf", "farcell.ttf"}) {
    for (int size : {10, 20, 30}) {
      ConversionRequest request;
      request.font = test::MakeFont(test::FixtureFont(file), size);
      request.score = true;
      const Conversion conversion = ConvertFont(request);
      ASSERT_TRUE(conversion.quality.has_value());
      EXPECT_GT(conversion.quality->total, 50) << file << " at " << size;
      EXPECT_LT(conversion.quality->total, 150) << file << " at " << size;
    }
  }
}

TEST(ConversionService, AFamilyNotInstalledCarriesItsNeighbours) {
  test::MessageRecorder messages;
  ConversionRequest request;
  request.font = test::MakeFont("DejaVu Sanz", 10);
  try {
    ConvertFont(request);
    FAIL() << "converted";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind, FailureKind::FontNotInstalled);
    ASSERT_TRUE(failure.suggestion.has_value());
    EXPECT_NE(failure.suggestion->find("DejaVu Sans"), std::string::npos) << *failure.suggestion;
    EXPECT_FALSE(failure.largestFit.has_value());
  }
}

TEST(ConversionService, ADatabaseThatReadsBackDifferentlyKeepsTheOldFile) {
  test::TempFolder folder;
  const std::string path = folder.File("d.pdb");
  test::WriteFile(path, "old");
  ConversionRequest request;
  request.font = test::MakeFont(test::kDejaVuSans, 10);
  const Conversion conversion = ConvertFont(request);
  DatabaseRequest save{path, "DejaVuSans10TRCH", true, {}};
  save.seams.beforeVerify = [](const std::string& staged) {
    std::string bytes = test::ReadFile(staged);
    bytes.at(86 + 6) ^= 1;  // the font header's pointSize
    test::WriteFile(staged, bytes);
  };
  test::MessageRecorder messages;
  StagedDatabase staged = StageDatabase(conversion, save);
  try {
    staged.Commit();
    FAIL() << "committed";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.kind, FailureKind::ReadFailure);
    EXPECT_EQ(failure.path, path);
    EXPECT_EQ(failure.messages.front().rfind("pointSize", 0), 0u) << failure.messages.front();
  }
  EXPECT_EQ(test::ReadFile(path), "old");
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"d.pdb"});
}

}  // namespace
}  // namespace trichrome
