// SPDX-License-Identifier: MIT
// A conversion bounded without rendering succeeds and makes no more than its bound: the
// same glyph table and face name, a strike no wider and no taller. A size where some
// refusal cannot be ruled out has no bound.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "font/ConversionBound.h"
#include "font/WriteFont.h"
#include "platform/Failure.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

TEST(ConversionBound, HoldsTheRecordThatAConversionMakes) {
  struct Case {
    Font font;
    bool bounded;  // false: WriteFont refuses it, or its boxes leave a refusal in doubt
  };
  Font autoHinted = test::MakeFont(test::kLiberationSerif, 36, fsBold | fsItalic);
  autoHinted.hinting = Hinting::Auto;
  Font unhinted = test::MakeFont("Liberation Sans", -45, fsBold);
  unhinted.hinting = Hinting::None;
  Font coarse = test::MakeFont("DejaVu Sans Mono", 40);
  coarse.PixelsPerInch = 72;
  for (const Case& c : {Case{test::MakeFont(test::kDejaVuSans, 10), true}, Case{test::MakeFont(test::kDejaVuSans, 28), true},
                        Case{test::MakeFont(test::kDejaVuSans, 29, fsBold), true}, Case{autoHinted, true},
                        Case{unhinted, true}, Case{coarse, true}, Case{test::MakeFont(test::kDejaVuSans, -60), true},
                        // A cell over 255 rows, a glyph over 255 columns: refused, no bound.
                        Case{test::MakeFont(test::kDejaVuSans, 200), false},
                        Case{test::MakeFont(test::kDejaVuSans, 100, fsBold | fsItalic), false}}) {
    SCOPED_TRACE(c.font.Name + " " + std::to_string(c.font.Size));
    const FontFacePtr face = OpenFontFace(c.font);
    const std::optional<ConversionBound> bound = BoundConversion(face, c.font);
    EXPECT_EQ(bound.has_value(), c.bounded);
    Bitmap strike;
    FontRecordPtr record;
    try {
      record = WriteFont(face, c.font, strike);
    } catch (const FailureCode&) {
      EXPECT_FALSE(bound.has_value()) << "bounded, yet refused";
      continue;
    }
    if (!bound) continue;
    EXPECT_EQ(record->Count(), bound->codes);
    EXPECT_LE(strike.Height(), bound->height);
    EXPECT_LE(record->header.strikeWidth, bound->strikeColumns);
    EXPECT_EQ(std::memcmp(record->header.faceName, bound->faceName, sizeof bound->faceName), 0);
  }
}

}  // namespace
}  // namespace trichrome
