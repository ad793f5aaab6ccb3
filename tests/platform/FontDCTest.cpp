// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "platform/FontDC.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

using test::FixtureFont;
using test::MakeFont;

// Drives the font device context from creation to glyph images and checks each stage against
// numbers worked out from the font files. CreateFontDC hands back a context even for a font it
// cannot use; GetTextMetrics then returns false and GetFontProblem holds the reason. For a usable
// font, GetCharacterPlacement turns a code into a glyph index, which GetGlyphOutline turns into
// measurements and, given a buffer, an image. Horizontal glyph measures count three columns to the
// pixel, vertical ones whole pixels.
TEST(FontDC, FamiliesResolveByTheirOwnNameOnly) {
  struct Case {
    const char* asked;
    const char* face;  // nullptr: refused
  };
  for (const Case& c : {Case{"DejaVu Sans", "DejaVu Sans"}, Case{"dejavu SANS", "DejaVu Sans"},
                        Case{"Liberation Serif", "Liberation Serif"}, Case{"No Such Family 42", nullptr},
                        Case{test::kDejaVuSans, "DejaVu Sans"}}) {
    FontDCPtr dc = CreateFontDC(MakeFont(c.asked, 10));
    TextMetric tm{};
    EXPECT_EQ(GetTextMetrics(*dc, tm), c.face != nullptr) << c.asked;
    if (c.face) {
      EXPECT_EQ(GetTextFace(*dc), c.face);
      EXPECT_EQ(GetFontProblem(*dc), "");
    } else {
      // The text can be fixed because just one case in the table is refused.
      EXPECT_EQ(GetFontProblem(*dc), "The font \"No Such Family 42\" is not installed.");
    }
  }
}

TEST(FontDC, GenericFamilyResolvesToAnInstalledFace) {
  FontDCPtr dc = CreateFontDC(MakeFont("sans-serif", 10));
  TextMetric tm{};
  ASSERT_TRUE(GetTextMetrics(*dc, tm));
  EXPECT_FALSE(GetTextFace(*dc).empty());
  // The face reported must be the installed font's own name, not the alias that was asked for.
  EXPECT_NE(GetTextFace(*dc), "sans-serif");
}

// DejaVu Sans: 2048 units to the em, usWinAscent 1901, usWinDescent 483, hhea line gap 0,
// xAvgCharWidth 1038. At 10 points and 96 ppi the em is 13 pixels.
TEST(FontDC, TextMetricsFollowTheWinMetrics) {
  // 10 points at 96 pixels per inch are 10 * 96 / 72 = 13.33 pixels, taken as 13.
  FontDCPtr dc = CreateFontDC(MakeFont("DejaVu Sans", 10));
  TextMetric tm{};
  ASSERT_TRUE(GetTextMetrics(*dc, tm));
  EXPECT_EQ(tm.tmAscent, 12);   // 1901 * 13 / 2048 = 12.07
  EXPECT_EQ(tm.tmDescent, 3);   // 483 * 13 / 2048 = 3.07
  EXPECT_EQ(tm.tmHeight, 15);
  // The cell height less the em: 15 - 13.
  EXPECT_EQ(tm.tmInternalLeading, 2);
  EXPECT_EQ(tm.tmExternalLeading, 0);
  EXPECT_EQ(tm.tmAveCharWidth, 7);  // 1038 * 13 / 2048 = 6.59
  EXPECT_EQ(tm.tmFirstChar, 0x20);
  EXPECT_EQ(tm.tmLastChar, 0xFF);
  EXPECT_EQ(tm.tmDefaultChar, 0x20);  // no usDefaultChar: the break character
}

// The fixtures have 1000 units to the em; at 15 points the em is 20 pixels.
TEST(FontDC, RangeAndDefaultCharacterFollowTheFont) {
  struct Case {
    const char* file;
    int first, last, defaultChar;
  };
  // A default character named by the font is reported even when the font has no glyph for it, as
  // with M in the second case, so callers cannot take its presence for granted.
  for (const Case& c : {
           Case{"missing.ttf", 0x20, 0x7E, 'B'},         // usDefaultChar B, which it has
           Case{"missingdefault.ttf", 0x20, 0x5A, 'M'},  // usDefaultChar M, which it lacks
           Case{"single.ttf", 'A', 'A', 'A'},            // usBreakChar A: the only code
           Case{"last255.ttf", 0x20, 0xFF, 0x20},
           Case{"symbol.ttf", 0x20, 0x7E, 0x20},         // codes at U+F000 + code
           Case{"symbolcff.otf", 0x20, 0x7E, 0x20},      // the same, in CFF outlines
       }) {
    FontDCPtr dc = CreateFontDC(MakeFont(FixtureFont(c.file), 15));
    TextMetric tm{};
    ASSERT_TRUE(GetTextMetrics(*dc, tm)) << c.file;
    EXPECT_EQ(tm.tmFirstChar, c.first) << c.file;
    EXPECT_EQ(tm.tmLastChar, c.last) << c.file;
    EXPECT_EQ(tm.tmDefaultChar, c.defaultChar) << c.file;
  }
}

TEST(FontDC, FontWithoutOs2TableUsesHhea) {
  // hhea ascent 900, descent -300, line gap 100; every advance 500.
  FontDCPtr dc = CreateFontDC(MakeFont(FixtureFont("noos2.ttf"), 15));
  TextMetric tm{};
  ASSERT_TRUE(GetTextMetrics(*dc, tm));
  // At 20 pixels to an em of 1000 units, 900 gives 18, 300 gives 6, the gap of 100 gives 2 and the
  // advance of 500 gives 10.
  EXPECT_EQ(tm.tmAscent, 18);
  EXPECT_EQ(tm.tmDescent, 6);
  EXPECT_EQ(tm.tmExternalLeading, 2);
  EXPECT_EQ(tm.tmAveCharWidth, 10);
  EXPECT_EQ(GetTextFace(*dc), "Fixture No OS2");
}

TEST(FontDC, UnusableFontsAndSizesAreRefusedWithAReason) {
  struct Case {
    Font font;
    const char* message;
  };
  Font lowResolution = MakeFont("DejaVu Sans", 1);
  // One point at 10 pixels per inch is 10 / 72, about 0.14 of a pixel, so the em has no whole
  // pixel left.
  lowResolution.PixelsPerInch = 10;
  const std::vector<Case> cases = {
      {MakeFont("DejaVu Sans", 0), "A font of size 0 cannot be converted. Choose a size of at least 1 point."},
      {lowResolution,
       "At 1 points and 10 pixels per inch the font is less than one pixel high. Choose a larger size."},
      {MakeFont(FixtureFont("nocodes.ttf"), 10), "The font \"Fixture No Codes\" has no characters for the codes 32 to 255."},
      {MakeFont("/nonexistent/Font.ttf", 10), "The font file \"/nonexistent/Font.ttf\" cannot be opened."},
      {MakeFont(FixtureFont("make_fixtures.py"), 10), nullptr},  // a file, but not a font
  };
  for (const Case& c : cases) {
    FontDCPtr dc = CreateFontDC(c.font);
    TextMetric tm{};
    EXPECT_FALSE(GetTextMetrics(*dc, tm)) << c.font.Name;
    EXPECT_FALSE(GetFontProblem(*dc).empty()) << c.font.Name;
    // Without an expected text, it is enough that some reason is given, which was checked just
    // above.
    if (c.message) {
      EXPECT_EQ(GetFontProblem(*dc), c.message);
    }
  }
}

TEST(FontDC, NegativeSizeCountsTheWholeCell) {
  for (int size : {-8, -12, -16, -30}) {
    FontDCPtr dc = CreateFontDC(MakeFont("DejaVu Sans", size));
    TextMetric tm{};
    ASSERT_TRUE(GetTextMetrics(*dc, tm));
    // Size times 96 / 72, rounded to the nearest pixel by adding half the divisor: -8 gives (768 +
    // 36) / 72 = 11. The cell may miss this by one pixel.
    const int cell = (-size * 96 + 36) / 72;
    EXPECT_NEAR(tm.tmHeight, cell, 1) << size;
  }
}

// For every code the bearings and the image agree: A is the image's left edge, and
// A + width + C is the advance.
TEST(FontDC, WidthsAgreeWithTheImages) {
  for (const Font& font : {MakeFont("DejaVu Sans", 10), MakeFont("Liberation Serif", 12, fsBold | fsItalic),
                           MakeFont(FixtureFont("overhang.ttf"), 15, fsBold)}) {
    FontDCPtr dc = CreateFontDC(font);
    TextMetric tm{};
    ASSERT_TRUE(GetTextMetrics(*dc, tm));
    // One entry for each code, both ends included.
    std::vector<ABC> abc(tm.tmLastChar - tm.tmFirstChar + 1);
    EXPECT_FALSE(GetCharABCWidths(*dc, tm.tmFirstChar, tm.tmLastChar, abc.data()));  // pixels: not offered
    // Widths are available only in this mode, so the same call that was refused above now
    // succeeds.
    SetMapMode(*dc, MapMode::SubPixel);
    ASSERT_TRUE(GetCharABCWidths(*dc, tm.tmFirstChar, tm.tmLastChar, abc.data()));
    for (int code = tm.tmFirstChar; code <= tm.tmLastChar; ++code) {
      std::uint16_t glyph = 0;
      ASSERT_TRUE(GetCharacterPlacement(*dc, static_cast<std::uint8_t>(code), glyph));
      GlyphMetrics gm{};
      // With no buffer the call fills in the measurements and returns the number of bytes the
      // image needs.
      const std::uint32_t bytes = GetGlyphOutline(*dc, glyph, gm, 0, nullptr);
      EXPECT_EQ(bytes, GlyphImageBytes(gm.gmBlackBoxX, gm.gmBlackBoxY));
      const ABC& w = abc[static_cast<std::size_t>(code - tm.tmFirstChar)];
      EXPECT_EQ(w.abcB, gm.gmBlackBoxX) << font.Name << " " << code;
      // A glyph without ink, such as a space, has no left edge to compare, but its widths must
      // still add up to the advance.
      if (gm.gmBlackBoxX) {
        EXPECT_EQ(w.abcA, gm.gmptGlyphOriginX) << font.Name << " " << code;
      }
      // The cast keeps the sum signed: A and C can be negative where ink reaches outside the
      // advance.
      EXPECT_EQ(w.abcA + static_cast<std::int32_t>(w.abcB) + w.abcC, gm.gmCellIncX) << font.Name << " " << code;
    }
  }
}

TEST(FontDC, ImagesAreCroppedToTheirInkAndCopiedWhole) {
  // Fixture bars run from x = 100 to 400 and y = 0 to 700 of 1000: at 20 pixels to the em,
  // 18 columns from column 6, 14 rows standing on the baseline.
  FontDCPtr dc = CreateFontDC(MakeFont(FixtureFont("missing.ttf"), 15));
  std::uint16_t glyph = 0;
  ASSERT_TRUE(GetCharacterPlacement(*dc, 'D', glyph));
  ASSERT_NE(glyph, 0);
  GlyphMetrics gm{};
  // 18 columns at one bit each need 3 bytes, and rows are padded to a multiple of 4, so 14 rows
  // take 56 bytes.
  ASSERT_EQ(GetGlyphOutline(*dc, glyph, gm, 0, nullptr), 4u * 14);
  EXPECT_EQ(gm.gmBlackBoxX, 18u);
  EXPECT_EQ(gm.gmBlackBoxY, 14u);
  // The bar starts at 100 units, which is 2 pixels or 6 columns.
  EXPECT_EQ(gm.gmptGlyphOriginX, 6);
  EXPECT_EQ(gm.gmptGlyphOriginY, 14);
  EXPECT_EQ(gm.gmCellIncX, 30);
  std::vector<std::uint8_t> image(56);
  // A buffer one byte short is refused outright rather than filled in part.
  EXPECT_EQ(GetGlyphOutline(*dc, glyph, gm, 55, image.data()), GDI_ERROR);
  ASSERT_EQ(GetGlyphOutline(*dc, glyph, gm, 56, image.data()), 56u);
  for (int row = 0; row < 14; ++row) {
    EXPECT_EQ(image[row * 4 + 0], 0xFF);
    EXPECT_EQ(image[row * 4 + 1], 0xFF);
    // The last 2 of the 18 columns are the top bits of this byte; the rest of the row is padding
    // and stays 0.
    EXPECT_EQ(image[row * 4 + 2], 0xC0);
    EXPECT_EQ(image[row * 4 + 3], 0x00);
  }
  // Placement succeeds for a code without a glyph and reports index 0, so callers must test the
  // index as well as the result.
  ASSERT_TRUE(GetCharacterPlacement(*dc, 'A', glyph));
  EXPECT_EQ(glyph, 0);  // the font has no A
  ASSERT_TRUE(GetCharacterPlacement(*dc, 0x81, glyph));
  EXPECT_EQ(glyph, 0);  // no character behind the code
}

// Renders the same glyph in three styles of a regular file. Bold must widen the ink and the
// advance by the same 3 columns, so that neighbouring letters keep their distance, while the slant
// widens the ink without changing its height.
TEST(FontDC, SyntheticBoldWidensAFaceThatIsNotBold) {
  auto widthOf = [](std::uint8_t style) {
    FontDCPtr dc = CreateFontDC(MakeFont(FixtureFont("missing.ttf"), 15, style));
    std::uint16_t glyph = 0;
    GetCharacterPlacement(*dc, 'D', glyph);
    GlyphMetrics gm{};
    GetGlyphOutline(*dc, glyph, gm, 0, nullptr);
    return gm;
  };
  const GlyphMetrics regular = widthOf(0), bold = widthOf(fsBold), italic = widthOf(fsItalic);
  EXPECT_EQ(bold.gmBlackBoxX, regular.gmBlackBoxX + 3);  // one pixel at 20 pixels to the em
  EXPECT_EQ(bold.gmCellIncX, regular.gmCellIncX + 3);
  EXPECT_GT(italic.gmBlackBoxX, regular.gmBlackBoxX);    // slanted
  EXPECT_EQ(italic.gmBlackBoxY, regular.gmBlackBoxY);
}

// Each setting's name must parse back to the same setting, and an unknown name must be reported as
// a failure.
TEST(FontDC, HintingSettingsHaveNames) {
  for (Hinting h : {Hinting::Native, Hinting::Auto, Hinting::None}) {
    Hinting parsed = Hinting::Native;
    ASSERT_TRUE(ParseHinting(HintingName(h), parsed));
    EXPECT_EQ(parsed, h);
  }
  Hinting parsed = Hinting::None;
  EXPECT_FALSE(ParseHinting("light", parsed));
}

}  // namespace
}  // namespace trichrome
