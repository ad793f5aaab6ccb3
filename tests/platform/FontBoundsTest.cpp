// SPDX-License-Identifier: MIT
// The boxes found without rendering are the ones FreeType renders into, and the cell they
// bound holds the one a DC measures: over real fonts, styles made by FreeType (a synthetic
// bold and slant of a regular file), hinting modes, resolutions and cell heights.

#include <gtest/gtest.h>

#include <string>

#include "platform/CodePage.h"
#include "platform/CodePageChoices.h"
#include "platform/FontBounds.h"
#include "platform/FontDC.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

std::string Describe(const Font& f) {
  return f.Name + " " + std::to_string(f.Size) + " style " + std::to_string(f.Style) + " hinting " +
         HintingName(f.hinting) + " at " + std::to_string(f.PixelsPerInch);
}

// Every case once without and once with the glyphs rendered after all: the boxes are
// FreeType's bitmaps, then the DC's ink.
void ExpectBoundsHold(const Font& font, bool rendered) {
  SCOPED_TRACE(Describe(font) + (rendered ? " rendered" : ""));
  const FontFacePtr face = OpenFontFace(font);
  const FontBounds b = BoundFont(face, font, [&](const GlyphBox&) { return rendered; });
  ASSERT_TRUE(b.bounded);
  FontDCPtr dc = CreateFontDC(face, font);
  TextMetric tm{};
  ASSERT_TRUE(GetTextMetrics(*dc, tm));
  EXPECT_EQ(b.faceName, GetTextFace(*dc));
  EXPECT_EQ(b.tm.tmFirstChar, tm.tmFirstChar);
  EXPECT_EQ(b.tm.tmLastChar, tm.tmLastChar);
  EXPECT_EQ(b.tm.tmDefaultChar, tm.tmDefaultChar);
  EXPECT_EQ(b.tm.tmExternalLeading, tm.tmExternalLeading);
  EXPECT_EQ(b.tm.tmAveCharWidth, tm.tmAveCharWidth);
  EXPECT_LE(b.leastAscent, tm.tmAscent);
  EXPECT_LE(b.leastDescent, tm.tmDescent);
  EXPECT_GE(b.tm.tmAscent, tm.tmAscent);
  EXPECT_GE(b.tm.tmDescent, tm.tmDescent);
  EXPECT_GE(b.tm.tmHeight, tm.tmHeight);
  EXPECT_GE(b.tm.tmInternalLeading, tm.tmInternalLeading);
  ASSERT_EQ(b.boxes.size(), static_cast<std::size_t>(tm.tmLastChar - tm.tmFirstChar + 1));
  for (int code = tm.tmFirstChar; code <= tm.tmLastChar; ++code) {
    std::uint16_t glyph = 0;
    ASSERT_TRUE(GetCharacterPlacement(*dc, static_cast<std::uint8_t>(code), glyph));
    const std::optional<GlyphBox>& box = b.boxes[static_cast<std::size_t>(code - tm.tmFirstChar)];
    ASSERT_EQ(box.has_value(), glyph != 0) << code;
    if (!box) continue;
    GlyphBox expected;
    if (rendered) {
      GlyphMetrics gm{};
      GetGlyphOutline(*dc, glyph, gm, 0, nullptr);
      expected = {gm.gmptGlyphOriginX, gm.gmptGlyphOriginY, static_cast<std::int32_t>(gm.gmBlackBoxX),
                  static_cast<std::int32_t>(gm.gmBlackBoxY), gm.gmCellIncX, true};
    } else {
      ASSERT_TRUE(GetRenderedBox(*dc, glyph, expected));
    }
    EXPECT_EQ(*box, expected) << GetTextCodePage(*dc).Describe(static_cast<std::uint8_t>(code));
  }
}

TEST(FontBounds, AreTheBoxesFreeTypeRendersIntoAndHoldTheCell) {
  int k = 0;
  for (const char* file : {test::kDejaVuSans, test::kLiberationSerif}) {
    for (const int size : {9, 28, -40}) {
      for (const int style : {0, int{fsBold}, int{fsItalic}, fsBold | fsItalic}) {
        for (const Hinting hinting : {Hinting::Native, Hinting::Auto, Hinting::None}) {
          Font font = test::MakeFont(file, size, static_cast<std::uint8_t>(style));
          font.hinting = hinting;
          ExpectBoundsHold(font, ++k % 5 == 0);
        }
      }
    }
  }
  // Families as installed, another resolution and code page.
  Font mono = test::MakeFont("Liberation Mono", 60, fsBold);
  mono.PixelsPerInch = 150;
  mono.codePage = OfferedCodePage(*FindCodePageChoice("cp1251"));
  ExpectBoundsHold(mono, false);
  ExpectBoundsHold(test::MakeFont("DejaVu Serif", -13, fsItalic), false);
}

}  // namespace
}  // namespace trichrome
