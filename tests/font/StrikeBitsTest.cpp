// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "font/StrikeBits.h"

namespace trichrome {
namespace {

TEST(StrikeBits, ColumnsRunFromTheMostSignificantBit) {
  std::uint8_t row[2] = {0, 0};
  SetBit(row, 0, 1);
  SetBit(row, 9, 7);  // any nonzero value sets
  EXPECT_EQ(row[0], 0x80);
  EXPECT_EQ(row[1], 0x40);
  EXPECT_EQ(GetBit(row, 9), 1);
  EXPECT_EQ(GetBit(row, 8), 0);
  SetBit(row, 9, 0);
  EXPECT_EQ(row[1], 0x00);
}

// The word-wise copy must leave the strike exactly as copying every bit of the box one by
// one would: the box replaced, 0 bits included, and nothing outside it touched.
// Widths up to and past several 32-column words; strikes that end with the image (the
// copy's last word near the end of the row) and that go on past it.
TEST(StrikeBits, CopyGlyphBitsMatchesABitByBitCopy) {
  std::vector<std::uint32_t> widths;
  for (std::uint32_t width = 1; width <= 41; ++width) widths.push_back(width);
  for (std::uint32_t width : {63u, 64u, 65u, 96u, 97u, 127u, 130u, 255u}) widths.push_back(width);
  for (const std::uint32_t width : widths) {
    for (std::int32_t column = 0; column < 17; ++column) {
      for (const int past : {0, 1, 45}) {
        const std::uint32_t height = 3;
        const std::size_t stride = (width + 31) / 32 * 4;
        std::vector<std::uint8_t> image(stride * height);
        for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 37 + width * 11 + 0x5A);
        const int strikeWidth = column + static_cast<int>(width) + past;
        const auto rowBytes = static_cast<std::size_t>((strikeWidth + 7) / 8);
        Bitmap strike, expected;
        for (Bitmap* b : {&strike, &expected}) {
          b->SetWidth(strikeWidth);
          b->SetHeight(5);
          for (int y = 0; y < 5; ++y) std::fill_n(b->ScanLine(y), rowBytes, std::uint8_t{0xFF});
        }
        for (std::uint32_t i = 0; i < height; ++i) {
          for (std::uint32_t j = 0; j < width; ++j) {
            SetBit(expected.ScanLine(1 + static_cast<int>(i)), static_cast<std::uint32_t>(column) + j,
                   GetBit(&image[stride * i], j));
          }
        }
        CopyGlyphBits(image.data(), strike, column, 1, width, height);
        for (int y = 0; y < 5; ++y) {
          ASSERT_TRUE(std::equal(strike.ScanLine(y), strike.ScanLine(y) + rowBytes, expected.ScanLine(y)))
              << "width " << width << " column " << column << " strike " << strikeWidth << " row " << y;
        }
      }
    }
  }
}

TEST(StrikeBits, ImageOutsideTheStrikeRowsIsABitmapError) {
  Bitmap strike;
  strike.SetWidth(16);
  strike.SetHeight(4);
  const std::uint8_t image[8] = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0};
  EXPECT_THROW(CopyGlyphBits(image, strike, 0, -1, 8, 2), BitmapError);
  EXPECT_THROW(CopyGlyphBits(image, strike, 0, 3, 8, 2), BitmapError);
}

TEST(StrikeBits, ClearStrike) {
  Bitmap strike;
  strike.SetWidth(13);
  strike.SetHeight(2);
  strike.ScanLine(1)[1] = 0xF8;
  ClearStrike(strike);
  EXPECT_EQ(strike.ScanLine(1)[1], 0);
}

}  // namespace
}  // namespace trichrome
