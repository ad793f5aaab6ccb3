// SPDX-License-Identifier: MIT
// The loupe's three views of a hand-built font, pixel by pixel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinyFont.h"
#include "preview/Layout.h"
#include "preview/Loupe.h"
#include "preview/Magnify.h"

namespace trichrome {
namespace {

using preview::LoupeView;
using preview::Rgb;
using preview::RgbImage;

// "!$" lays out '!' at sub-pixel columns 1-2 and '$' at 4-6, three device pixels wide; the
// lit columns are, row by row, .##...#.. / .#...#... / ..#.#....; the pens stand at 0 and 4.
struct TwoGlyphs {
  test::TinyFont font;
  preview::TextLayout layout = preview::LayOutText(font.record, font.strike, "!$");

  RgbImage Draw(int zoom, LoupeView view) const {
    return preview::DrawLoupe(layout, font.strike, {}, font.record.header.ascent, zoom, view);
  }
};

// One character a pixel, as `key` names the colours.
std::vector<std::string> Picture(const RgbImage& image,
                                 const std::vector<std::pair<char, Rgb>>& key) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.Height(); ++y) {
    std::string row;
    for (int x = 0; x < image.Width(); ++x) {
      char c = '?';
      for (const auto& [name, colour] : key) {
        if (image.Pixel(x, y) == colour) c = name;
      }
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

const std::vector<std::pair<char, Rgb>> kScreenKey = {
    {'.', {0, 0, 0}}, {'R', {255, 0, 0}}, {'G', {0, 255, 0}}, {'B', {0, 0, 255}}};

TEST(Loupe, ScreenViewLightsEachUnlitSubpixelInItsPrimary) {
  const TwoGlyphs two;
  const std::vector<std::string> expected = {
      "R..RGB.GB", "R..RGB.GB", "R..RGB.GB",  //
      "R.BRG.RGB", "R.BRG.RGB", "R.BRG.RGB",  //
      "RG.R.BRGB", "RG.R.BRGB", "RG.R.BRGB"};
  EXPECT_EQ(Picture(two.Draw(1, LoupeView::screen), kScreenKey), expected);
}

TEST(Loupe, PixelsViewShowsTheMixedColourWithAGridFromZoomFour) {
  const TwoGlyphs two;
  const std::vector<std::pair<char, Rgb>> key = {{'r', {255, 0, 0}},   {'w', {255, 255, 255}},
                                                 {'c', {0, 255, 255}}, {'m', {255, 0, 255}},
                                                 {'y', {255, 255, 0}},
                                                 {'+', preview::kPixelGrid}};
  // Device pixels: r w c / m y w / y m w.
  const std::vector<std::string> zoom1 = {
      "rrrwwwccc", "rrrwwwccc", "rrrwwwccc",  //
      "mmmyyywww", "mmmyyywww", "mmmyyywww",  //
      "yyymmmwww", "yyymmmwww", "yyymmmwww"};
  EXPECT_EQ(Picture(two.Draw(1, LoupeView::pixels), key), zoom1);
  // At zoom 4 each pixel is 12 x 12, its first row and column the grid.
  const std::vector<std::string> zoom4 = Picture(two.Draw(4, LoupeView::pixels), key);
  ASSERT_EQ(zoom4.size(), 36u);
  for (int y = 0; y < 36; ++y) {
    for (int x = 0; x < 36; ++x) {
      const char want = (x % 12 == 0 || y % 12 == 0) ? '+' : zoom1[y / 4][x / 4];
      ASSERT_EQ(zoom4[y][x], want) << x << "," << y;
    }
  }
}

TEST(Loupe, BitsViewShowsTheStrikeWithBaselineAndPens) {
  const TwoGlyphs two;
  const std::vector<std::pair<char, Rgb>> key = {
      {'#', preview::kBitsInk},       {'.', preview::kBitsPaper}, {'b', preview::kBaseline},
      {'p', preview::kPenMark},       {'|', preview::kSubpixelLine},
      {'+', preview::kPixelLine}};
  // The baseline under the ascent's two rows; the pens over it.
  const std::vector<std::string> zoom1 = {
      "p##.p.#..", "p##.p.#..", "p##.p.#..",  //
      "p#..p#...", "p#..p#...", "p#..p#...",  //
      "pbbbpbbbb", "p.#.p....", "p.#.p...."};
  EXPECT_EQ(Picture(two.Draw(1, LoupeView::bits), key), zoom1);
  // At zoom 3 a sub-pixel is 3 wide and a pixel 9 x 9: thin lines start each sub-pixel,
  // strong ones each pixel, and the marks lie over both.
  const std::vector<std::string> zoom3 = Picture(two.Draw(3, LoupeView::bits), key);
  EXPECT_EQ(zoom3[1], "p..|##|##+..p..|..+##|..|..");
  EXPECT_EQ(zoom3[9], "p+++++++++++p++++++++++++++");
  EXPECT_EQ(zoom3[18], "pbbbbbbbbbbbpbbbbbbbbbbbbbb");
}

// At every zoom a sub-pixel is a stripe `zoom` pixels wide and a pixel as high as wide: the
// picture is the zoom-1 picture scaled evenly.
TEST(Loupe, EveryZoomKeepsTheStripesEqual) {
  const TwoGlyphs two;
  for (const LoupeView view : {LoupeView::screen, LoupeView::bits}) {
    const RgbImage one = two.Draw(1, view);
    for (int zoom = preview::kMinZoom; zoom <= preview::kMaxZoom; ++zoom) {
      const RgbImage image = two.Draw(zoom, view);
      ASSERT_EQ(image.Width(), 9 * zoom);
      ASSERT_EQ(image.Height(), 9 * zoom);
      if (view == LoupeView::bits) continue;  // its lines are one pixel at any zoom
      for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
          ASSERT_EQ(image.Pixel(x, y), one.Pixel(x / zoom, y / zoom)) << zoom;
        }
      }
    }
  }
  EXPECT_THROW(two.Draw(0, LoupeView::screen), std::invalid_argument);
  EXPECT_THROW(two.Draw(13, LoupeView::bits), std::invalid_argument);
}

}  // namespace
}  // namespace trichrome
