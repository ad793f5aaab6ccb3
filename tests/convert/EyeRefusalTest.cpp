// SPDX-License-Identifier: MIT
// A size past the format's limits is refused, with the rendering for the eye and the score,
// from FreeType's own bits: no glyph is searched and nothing is scored.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "convert/Conversion.h"
#include "quality/TypeMeasures.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

// Every glyph's bits as shown, by code.
std::map<int, std::vector<float>> Bits(const Conversion& c) {
  std::map<int, std::vector<float>> bits;
  for (const auto& [code, image] : quality::ShownGlyphs(*c.record, c.strike)) bits[code] = image.ink;
  return bits;
}

ConversionRequest Request(int size, quality::Rendering rendering, bool score) {
  ConversionRequest request;
  request.font = test::MakeFont(test::kDejaVuSans, size);
  request.rendering = rendering;
  request.score = score;
  return request;
}

// DejaVu Sans 30's record is too large, but every glyph fits its fields: the conversion
// asked for the eye comes back with FreeType's bits, unscored, for the save to refuse as it
// refuses FreeType's. A search would have changed bits.
TEST(EyeRefusal, ARecordTooLargeIsNotSearchedNorScored) {
  const Conversion plain = ConvertFont(Request(30, quality::Rendering::FreeType, false));
  const Conversion eye = ConvertFont(Request(30, quality::Rendering::Eye, true));
  EXPECT_FALSE(eye.quality);
  EXPECT_EQ(Bits(eye), Bits(plain));
  // At a size that fits, the search runs and changes bits.
  const Conversion small = ConvertFont(Request(12, quality::Rendering::Eye, true));
  const Conversion smallPlain = ConvertFont(Request(12, quality::Rendering::FreeType, false));
  EXPECT_TRUE(small.quality);
  EXPECT_NE(Bits(small), Bits(smallPlain));
}

// A font too small to search keeps FreeType's bits for the eye, and the conversion says so,
// once; at a size that is searched nothing is said.
TEST(EyeRefusal, AFontTooSmallToSearchSaysSo) {
  const auto saysTooSmall = [](const Conversion& c) {
    int said = 0;
    for (const std::string& w : c.warnings) said += w.find("too small for the rendering for the eye") != std::string::npos;
    return said;
  };
  const Conversion tiny = ConvertFont(Request(6, quality::Rendering::Eye, true));
  EXPECT_EQ(Bits(tiny), Bits(ConvertFont(Request(6, quality::Rendering::FreeType, false))));
  EXPECT_EQ(saysTooSmall(tiny), 1);
  EXPECT_EQ(saysTooSmall(ConvertFont(Request(8, quality::Rendering::Eye, false))), 0);
  EXPECT_EQ(saysTooSmall(ConvertFont(Request(6, quality::Rendering::FreeType, false))), 0);
}

// At 96 points '#' is wider than a glyph's width field holds: the same refusal as FreeType's,
// with the same largest size that fits; and a record too large, asked to be refused, is.
TEST(EyeRefusal, AWidthPastItsFieldIsRefusedAsFreeTypesIs) {
  const auto failureOf = [](const ConversionRequest& request) {
    try {
      ConvertFont(request);
    } catch (const Failure& failure) {
      return failure;
    }
    ADD_FAILURE() << "converted";
    return Failure{};
  };
  const Failure plain = failureOf(Request(96, quality::Rendering::FreeType, false));
  const Failure eye = failureOf(Request(96, quality::Rendering::Eye, true));
  EXPECT_EQ(eye.kind, FailureKind::FormatLimit);
  EXPECT_EQ(eye.limit, plain.limit);
  EXPECT_EQ(eye.limitValue, plain.limitValue);
  EXPECT_EQ(eye.largestFit, plain.largestFit);
  EXPECT_EQ(eye.messages, plain.messages);
  ConversionRequest refused = Request(30, quality::Rendering::Eye, true);
  refused.refuseOversizeRecord = true;
  const Failure tooLarge = failureOf(refused);
  EXPECT_EQ(tooLarge.limit, FormatLimit::RecordBytes);
  EXPECT_EQ(tooLarge.largestFit, 28);
}

}  // namespace
}  // namespace trichrome
