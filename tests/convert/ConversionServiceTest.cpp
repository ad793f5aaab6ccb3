// SPDX-License-Identifier: MIT
// The conversion service that both front ends call: what it reports with a refusal, what
// --fit takes from it, a database that reads back differently never replacing the old, and
// the rules it keeps for both front ends.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "convert/Conversion.h"
#include "platform/CodePageChoices.h"
#include "support/FailDevice.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

TEST(ConversionService, ARefusalForTheLimitsCarriesTheLargestSizeThatFits) {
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

// The rendering for the eye and its score pass over the font three times (FreeType's bits
// for the limits, the eye's, FreeType's again for the lines' reference): a glyph that cannot
// be drawn is still one warning, as in a plain conversion.
TEST(ConversionService, AWarningIsSaidOnceWhateverThePassesOverTheFont) {
  for (const quality::Rendering rendering : {quality::Rendering::FreeType, quality::Rendering::Eye}) {
    for (const bool score : {false, true}) {
      ConversionRequest request;
      request.font = test::MakeFont(test::FixtureFont("overflow.ttf"), 10);
      request.rendering = rendering;
      request.score = score;
      const Conversion conversion = ConvertFont(request);
      ASSERT_EQ(conversion.warnings.size(), 1u) << "eye " << (rendering == quality::Rendering::Eye)
                                                << ", score " << score;
      EXPECT_NE(conversion.warnings[0].find("raster overflow"), std::string::npos);
    }
  }
}

TEST(ConversionService, AFamilyNotInstalledCarriesItsNeighbours) {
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
  Conversion conversion = ConvertFont(request);
  DatabaseRequest save{path, "DejaVuSans10TRCH", true};
  test::FailDevice disk;
  disk.beforeReadBack = [](const std::string& staged) {
    std::string bytes = test::ReadFile(staged);
    bytes.at(86 + 6) ^= 1;  // the font header's pointSize
    test::WriteFile(staged, bytes);
  };
  StagedDatabase staged = StageDatabase(conversion, save, &disk);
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

// Only another font, face, style or code page needs its face opened again.
TEST(ConversionService, AHeldFaceServesAnotherSizeResolutionOrHinting) {
  const Font held = test::MakeFont("DejaVu Sans", 10);
  const auto changed = [&held](auto change) {
    Font font = held;
    change(font);
    return font;
  };
  EXPECT_TRUE(FaceServes(held, held));
  EXPECT_TRUE(FaceServes(held, changed([](Font& f) { f.Size = 31; })));
  EXPECT_TRUE(FaceServes(held, changed([](Font& f) { f.PixelsPerInch = 160; })));
  EXPECT_TRUE(FaceServes(held, changed([](Font& f) { f.hinting = Hinting::None; })));
  EXPECT_FALSE(FaceServes(held, changed([](Font& f) { f.Name = "DejaVu Serif"; })));
  EXPECT_FALSE(FaceServes(held, changed([](Font& f) { f.FaceIndex = 1; })));
  EXPECT_FALSE(FaceServes(held, changed([](Font& f) { f.Style = fsBold; })));
  EXPECT_FALSE(FaceServes(held, changed([](Font& f) { f.codePage = OfferedCodePage(*FindCodePageChoice("cp1251")); })));
}

// Every save writes the record's reserved field as 0, whatever the record held, and counts
// the preview's characters that the code page cannot hold as the preview draws them.
TEST(ConversionService, ASaveWritesReservedAsZeroAndCountsTheUnheldCharacters) {
  test::TempFolder folder;
  ConversionRequest request;
  request.font = test::MakeFont(test::kDejaVuSans, 9);
  Conversion conversion = ConvertFont(request);
  conversion.record->header.reserved = 0x01020304;
  DatabaseRequest save{folder.File("r.pdb"), "R", false};
  save.preview = preview::PreviewRequest{folder.File("r.png"), "Ж ok \u0416\u0416 é", 1};
  StagedDatabase staged = StageDatabase(conversion, save);
  EXPECT_EQ(conversion.record->header.reserved, 0u);
  EXPECT_EQ(staged.PreviewUnheld(), 3);  // the three Ж; Windows-1252 holds é
  EXPECT_EQ(PreviewUnheld(conversion, *save.preview), staged.PreviewUnheld());
  staged.Commit();
  const std::string bytes = test::ReadFile(folder.File("r.pdb"));
  EXPECT_EQ(bytes.substr(86 + 56, 4), std::string(4, '\0'));
}

}  // namespace
}  // namespace trichrome
