// SPDX-License-Identifier: MIT
// The largest size that fits: a bisection whose answer converts and whose next size does not.

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "font/WriteFont.h"
#include "platform/Failure.h"
#include "pdb/CompareFont.h"
#include "pdb/DatabaseLayout.h"
#include "convert/LargestFit.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

TEST(LargestFittingSize, FindsTheEdgeWithFewQuestions) {
  struct Case {
    int refused;
    int edge;  // the largest size that fits; 0: none
    int smallest = 1;  // below it nothing fits either, as a cell under a pixel
    std::optional<int> estimate = std::nullopt;
    std::size_t questions = 8;  // at most
  };
  for (const Case& c : {Case{36, 27}, Case{128, 127}, Case{128, 1}, Case{2, 1}, Case{36, 35},
                        Case{36, 0}, Case{1, 0}, Case{100, 64}, Case{48, 40, 3}, Case{48, 5, 3},
                        // An estimate on the edge or just above it: two questions.
                        Case{36, 27, 1, 27, 2}, Case{36, 27, 1, 28, 2}, Case{36, 35, 1, 35, 1},
                        // Off, or out of range: the search still ends on the edge.
                        Case{36, 27, 1, 20, 8}, Case{36, 27, 1, 33, 8}, Case{36, 27, 1, 500, 9},
                        Case{36, 27, 1, -4, 9}, Case{48, 5, 3, 30, 8}}) {
    std::set<int> asked;
    const auto largest = LargestFittingSize(
        c.refused,
        [&](int size) {
          EXPECT_TRUE(asked.insert(size).second) << "asked twice about " << size;
          EXPECT_GE(size, 1);
          EXPECT_LT(size, c.refused);
          return size >= c.smallest && size <= c.edge;
        },
        c.estimate);
    EXPECT_EQ(largest.value_or(0), c.edge) << c.refused;
    EXPECT_LE(asked.size(), c.questions) << c.refused << " from " << c.estimate.value_or(0);
  }
}

// DejaVu Sans at 96 pixels per inch outgrows a record at 36 points: the size reported
// converts into a record that fits, and one point more does not; the conversion the search
// keeps is the one a conversion at that size makes. At 100 points a glyph too wide refuses
// the font before its strike is made: the refusal measures the strike it would have made.
TEST(LargestSizeThatFits, RealFontConvertsAtTheAnswerAndNotOneAbove) {
  for (const Font& font : {test::MakeFont("DejaVu Sans", 36), test::MakeFont("DejaVu Sans", 60, fsBold),
                           test::MakeFont("DejaVu Sans", -48), test::MakeFont("DejaVu Sans", 100)}) {
    SCOPED_TRACE(std::to_string(font.Size));
    const FontFacePtr face = OpenFontFace(font);
    ASSERT_FALSE(FitsFontDatabase(face, font));
    const auto largest = LargestSizeThatFits(font);
    ASSERT_TRUE(largest.has_value());
    // From the refused size's strike, or without one, the same size and its conversion.
    Bitmap refusedStrike;
    WriteFontNotes notes;
    try {
      WriteFont(face, font, refusedStrike, nullptr, &notes);
    } catch (const FailureCode&) {
    }
    auto refusedBytes = static_cast<double>(notes.refusedStrikeBytes);
    if (refusedBytes == 0) refusedBytes = StrikeBytes(refusedStrike);
    EXPECT_GT(refusedBytes, 0);
    for (const double bytes : {refusedBytes, 0.0}) {
      const auto kept = LargestConversionThatFits(face, font, bytes);
      ASSERT_TRUE(kept.has_value());
      EXPECT_EQ(kept->size, *largest);
      // The size alone, with the sizes that the bound proves left unconverted: the same, and
      // the face name its record holds.
      const auto size = LargestFittingSizeOf(face, font, bytes);
      ASSERT_TRUE(size.has_value());
      EXPECT_EQ(size->size, *largest);
      EXPECT_EQ(size->faceName, RecordFaceName(kept->record->header.faceName));
      Font again = font;
      again.Size = *largest;
      Bitmap strikeAgain;
      const FontRecordPtr record = WriteFont(face, again, strikeAgain);
      // As read back from a file, the two numbers that SaveFont derives filled in.
      record->header.recordSize = static_cast<std::uint16_t>(RecordSize(*record, strikeAgain));
      record->header.rowBytes = static_cast<std::uint16_t>(RowBytes(strikeAgain.Width()));
      EXPECT_EQ(FirstDifference(*kept->record, kept->strike, *record, strikeAgain), std::nullopt);
    }
    EXPECT_EQ(*largest < 0, font.Size < 0);

    Font at = font;
    at.Size = *largest;
    Bitmap strike;
    const FontRecordPtr record = WriteFont(at, strike);
    EXPECT_LE(RecordSize(*record, strike), kMaxRecordSize);
    at.Size += font.Size < 0 ? -1 : 1;
    EXPECT_FALSE(FitsFontDatabase(face, at));
  }
}

// The refusals for the format's limits, and only they, are what a smaller size cures.
TEST(LargestSizeThatFits, KnowsARefusalForTheLimitsByItsKind) {
  struct Case {
    Font font;
    bool limits;
  };
  for (const Case& c : {Case{test::MakeFont("DejaVu Sans", 128), true},
                        Case{test::MakeFont("DejaVu Sans", 100, fsBold | fsItalic), true},
                        Case{test::MakeFont("No Such Family 42", 10), false},
                        Case{test::MakeFont("/no/such/file.ttf", 10), false}}) {
    Bitmap strike;
    try {
      WriteFont(c.font, strike);
      ADD_FAILURE() << c.font.Name << " " << c.font.Size << " converted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.kind == FailureKind::FormatLimit, c.limits) << c.font.Name << " " << c.font.Size;
    }
  }
}

TEST(LargestSizeThatFits, SaysSoInOneSentence) {
  EXPECT_EQ(LargestFitSentence("DejaVu Sans", 27), "The largest size of DejaVu Sans that fits is 27 points.");
  EXPECT_EQ(LargestFitSentence("DejaVu Sans", -30),
            "The largest cell height of DejaVu Sans that fits is 30 points.");
  EXPECT_EQ(LargestFitSentence("Tiny", 1), "The largest size of Tiny that fits is 1 point.");
}

}  // namespace
}  // namespace trichrome
