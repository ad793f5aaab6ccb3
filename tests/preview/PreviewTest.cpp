// SPDX-License-Identifier: MIT
// The preview of a hand-built font, checked sub-pixel by sub-pixel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RgbChannel.h"
#include "TinyFont.h"
#include "platform/CodePage.h"
#include "platform/CodePageChoices.h"
#include "preview/CharacterTable.h"
#include "preview/Layout.h"
#include "preview/Magnify.h"
#include "preview/Paint.h"
#include "preview/SampleText.h"

namespace trichrome {
namespace {

using preview::Rgb;
using preview::SubpixelOrder;

// Line 1: '"' reaches 2 columns left of the pen, '!', then 'A', outside the range, drawn
// as the default '!'. Line 2: a tab (four spaces, 8 columns), '$', then the missing '#'.
const std::string kText = "\"!A\n\t$#";

// The lit sub-pixel columns, from column -3 (the '"' reaches -2; the image starts at the
// pixel boundary before it) to column 14: 6 device pixels by 7 rows.
const std::vector<std::string> kLit = {
    ".#.#..##..##......",  // line 1
    ".###..#...#.......",  //
    ".......#...#......",  //
    "..................",  // external leading
    ".............#.##.",  // line 2
    "............#..#..",  //
    "...........#....#.",  //
};

// The device pixel that kLit gives: the sub-pixel at position j of pixel x is channel j
// in RGB order, channel 2 - j in BGR order.
Rgb Expected(int x, int y, const preview::PaintStyle& style) {
  std::uint8_t value[3];
  for (int j = 0; j < 3; ++j) {
    const int channel = style.order == SubpixelOrder::rgb ? j : 2 - j;
    const bool lit = kLit[y][3 * x + j] == '#';
    value[channel] = Channel(lit ? style.colours.ink : style.colours.paper, channel);
  }
  return {value[0], value[1], value[2]};
}

struct StyleCase {
  const char* label;
  preview::PaintStyle style;
};

class PreviewPaint : public testing::TestWithParam<StyleCase> {
 protected:
  test::TinyFont font_;
};

TEST(PreviewLayout, PlacesEveryGlyphOnThePen) {
  const test::TinyFont font;
  const preview::TextLayout layout = preview::LayOutText(font.record, font.strike, kText);

  struct Placed {
    int code;
    std::int64_t left;
    int line;
  };
  const std::vector<Placed> expected = {
      {'"', -2, 0}, {'!', 3, 0}, {'!', 7, 0}, {'$', 8, 1}, {'#', 12, 1}};
  ASSERT_EQ(layout.glyphs.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(layout.glyphs[i].code, expected[i].code) << i;
    EXPECT_EQ(layout.glyphs[i].left, expected[i].left) << i;
    EXPECT_EQ(layout.glyphs[i].line, expected[i].line) << i;
  }
  EXPECT_EQ(layout.lines, 2);
  EXPECT_EQ(layout.lineStep, 4);
  EXPECT_EQ(layout.firstColumn, -3);
  EXPECT_EQ(layout.endColumn, 15);
  EXPECT_EQ(layout.outsideRange, 1);
  EXPECT_EQ(layout.Width(), 6);
  EXPECT_EQ(layout.Height(), 7);
  ASSERT_EQ(layout.cells.size(), 2u);
  EXPECT_EQ(layout.cells[0].left, -2);
  EXPECT_EQ(layout.cells[0].right, 10);
  EXPECT_EQ(layout.cells[1].left, 0);
  EXPECT_EQ(layout.cells[1].right, 15);
}

TEST_P(PreviewPaint, DrawsEachSubpixelAsTheHandheldDoes) {
  const preview::PaintStyle& style = GetParam().style;
  const preview::RgbImage image = preview::PaintText(font_.record, font_.strike, kText, style);

  ASSERT_EQ(image.Width(), 6);
  ASSERT_EQ(image.Height(), 7);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(image.Pixel(x, y), Expected(x, y, style)) << x << "," << y;
    }
  }
}

// Filtered, each sub-pixel of a line's cell shows n quarters of ink, n its own bit of kLit
// twice and its neighbours' once; the rest is paper.
TEST_P(PreviewPaint, SoftensEachLineWithinItsCell) {
  preview::PaintStyle style = GetParam().style;
  style.filtered = true;
  const preview::RgbImage image = preview::PaintText(font_.record, font_.strike, kText, style);
  const int cells[2][2] = {{-2, 10}, {0, 15}};  // PlacesEveryGlyphOnThePen's
  ASSERT_EQ(image.Width(), 6);
  ASSERT_EQ(image.Height(), 7);
  for (int y = 0; y < 7; ++y) {
    const int* cell = cells[y < 4 ? 0 : 1];
    const auto lit = [&](int column) {
      return column >= cell[0] && column < cell[1] && kLit[y][column + 3] == '#' ? 1 : 0;
    };
    for (int column = -3; column < 15; ++column) {
      const int channel = preview::ChannelAt((column + 3) % 3, style.order);
      const std::uint8_t ink = Channel(style.colours.ink, channel);
      const std::uint8_t paper = Channel(style.colours.paper, channel);
      const bool inside = column >= cell[0] && column < cell[1] && y != 3;
      const int n = lit(column - 1) + 2 * lit(column) + lit(column + 1);
      const std::uint8_t want = inside ? preview::FilteredLevel(ink, paper, n) : paper;
      EXPECT_EQ(image.Row(y)[3 * ((column + 3) / 3) + channel], want) << column << "," << y;
    }
  }
  // The mix as light, for black on white: 255, 220, 180, 127, 0.
  const int levels[5] = {255, 220, 180, 127, 0};
  for (int n = 0; n <= 4; ++n) EXPECT_EQ(preview::FilteredLevel(0, 255, n), levels[n]) << n;
  EXPECT_EQ(preview::FilteredLevel(200, 200, 2), 200);
}

// Which sub-pixel position each screen column of a magnified pixel shows.
struct Stripes {
  int zoom;
  const char* positions;
};

TEST_P(PreviewPaint, MagnifiesEachSubpixelIntoAStripeOfItsPrimary) {
  const preview::PaintStyle& style = GetParam().style;
  const preview::RgbImage device = preview::PaintText(font_.record, font_.strike, kText, style);
  for (const Stripes& s : {Stripes{2, "02"}, Stripes{3, "012"}, Stripes{4, "0112"},
                           Stripes{5, "00122"}, Stripes{6, "001122"}}) {
    SCOPED_TRACE(s.zoom);
    const preview::RgbImage image = preview::Magnify(device, s.zoom, style.order);
    ASSERT_EQ(image.Width(), 6 * s.zoom);
    ASSERT_EQ(image.Height(), 7 * s.zoom);
    int mismatches = 0;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        const int position = s.positions[x % s.zoom] - '0';
        const int channel = style.order == SubpixelOrder::rgb ? position : 2 - position;
        const bool lit = kLit[y / s.zoom][3 * (x / s.zoom) + position] == '#';
        std::uint8_t value[3] = {0, 0, 0};
        value[channel] = Channel(lit ? style.colours.ink : style.colours.paper, channel);
        if (!(image.Pixel(x, y) == Rgb{value[0], value[1], value[2]})) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
  // Zoom 1 is the true size.
  const preview::RgbImage same = preview::Magnify(device, 1, style.order);
  EXPECT_EQ(same.Bytes(), device.Bytes());
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PreviewPaint,
    testing::Values(StyleCase{"BlackOnWhiteRgb", {SubpixelOrder::rgb, preview::kBlackOnWhite}},
                    StyleCase{"WhiteOnBlackBgr", {SubpixelOrder::bgr, preview::kWhiteOnBlack}},
                    StyleCase{"TintedRgb", {SubpixelOrder::rgb, {{10, 20, 30}, {200, 150, 100}}}}),
    [](const auto& row) { return std::string(row.param.label); });

TEST(PreviewMagnify, RefusesAZoomOutsideOneToTwelve) {
  const preview::RgbImage device(2, 2, {1, 2, 3});
  EXPECT_THROW(preview::Magnify(device, 0, SubpixelOrder::rgb), std::invalid_argument);
  EXPECT_THROW(preview::Magnify(device, 13, SubpixelOrder::rgb), std::invalid_argument);
  EXPECT_NO_THROW(preview::Magnify(device, 12, SubpixelOrder::rgb));
}

TEST(PreviewLayout, RefusesAPictureTooLargeToHold) {
  const test::TinyFont font;
  // 2 columns of advance per space: more pixels across than an image may hold.
  const std::string text(3 * preview::kMaxImageSide / 2 + 3, ' ');
  const preview::TextLayout layout = preview::LayOutText(font.record, font.strike, text);
  EXPECT_THROW(preview::Paint(layout, font.strike), preview::PreviewTooLarge);
}

TEST(PreviewLayout, EmptyTextIsOnePixelWide) {
  const test::TinyFont font;
  const preview::RgbImage image = preview::PaintText(font.record, font.strike, "");
  EXPECT_EQ(image.Width(), 1);
  EXPECT_EQ(image.Height(), 3);
}

TEST(PreviewCharacterTable, DrawsEveryCodeAndNamesTheMissingOnes) {
  const test::TinyFont font;
  const auto cells = preview::CharacterCells(font.record, font.strike);

  ASSERT_EQ(cells.size(), 5u);
  // '"' alone: columns -3..2, its image in columns -2..0.
  const preview::CharacterCell& quote = cells[2];
  EXPECT_EQ(quote.code, '"');
  EXPECT_FALSE(quote.missing);
  ASSERT_EQ(quote.image.Width(), 2);
  EXPECT_EQ(quote.image.Pixel(0, 0), (Rgb{255, 0, 255}));
  EXPECT_EQ(quote.image.Pixel(1, 1), (Rgb{0, 255, 255}));
  EXPECT_TRUE(cells[3].missing);
  EXPECT_EQ(cells[3].image.Bytes(), cells[1].image.Bytes());  // the default's glyph
  EXPECT_EQ(preview::CharacterTableSummary(font.record), "4 of 5 codes drawn; missing: 0x23");
}

TEST(PreviewCharacterTable, SaysSoWhenNothingIsMissing) {
  test::TinyFont font;
  font.record.Entry('#').flags = 0;
  EXPECT_EQ(preview::CharacterTableSummary(font.record), "5 of 5 codes drawn");
}

TEST(PreviewSampleText, CountsWhatTheCodePageCannotHold) {
  struct Case {
    std::string utf8;
    std::string codes;
    int unheld;
  };
  const Case cases[] = {
      {"a\xC3\xA9\xE2\x82\xAC", "a\xE9\x80", 0},  // a, e acute, euro sign
      {"\xCE\xA9x\xE2\x86\x92", "!x!", 2},        // omega and an arrow
      {"a\xFFz", "a!z", 1},                       // a byte that is not UTF-8
  };
  for (const Case& c : cases) {
    const preview::EncodedText encoded = preview::EncodeText(c.utf8, Windows1252(), '!');
    EXPECT_EQ(encoded.codes, c.codes) << c.utf8;
    EXPECT_EQ(encoded.unheld, c.unheld) << c.utf8;
  }
  const preview::EncodedText sample =
      preview::EncodeText(preview::kDefaultSampleText, Windows1252(), '?');
  EXPECT_EQ(sample.unheld, 0);
}

// Each offered code page's sample holds nothing that the code page cannot, and 24 of its
// own characters past ASCII; Windows-1252's is the default sample.
TEST(PreviewSampleText, EachCodePageHasItsOwnSample) {
  EXPECT_EQ(preview::SampleTextFor(Windows1252()), preview::kDefaultSampleText);
  for (const CodePageChoice& choice : OfferedCodePages()) {
    const CodePage& codePage = *OfferedCodePage(choice);
    const std::string sample = preview::SampleTextFor(codePage);
    const preview::EncodedText encoded = preview::EncodeText(sample, codePage, '?');
    EXPECT_EQ(encoded.unheld, 0) << choice.name;
    int own = 0;
    for (const char code : encoded.codes) own += static_cast<unsigned char>(code) >= 0x80;
    EXPECT_GE(own, choice.name == std::string("Windows-1252") ? 1 : 24) << choice.name;
  }
}

}  // namespace
}  // namespace trichrome
