// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Bitmap.h"

namespace trichrome {
namespace {

TEST(Bitmap, ResizingKeepsTheSharedAreaAndStartsNewPixelsBlank) {
  Bitmap b;
  b.SetWidth(20);
  b.SetHeight(3);
  for (int y = 0; y < 3; ++y) {
    b.ScanLine(y)[0] = 0xFF;
    b.ScanLine(y)[1] = 0xFF;
    b.ScanLine(y)[2] = 0xF0;  // pixels 16..19
  }
  b.SetWidth(100);  // a wider row layout: every row is moved
  b.SetHeight(5);
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(b.ScanLine(y)[0], 0xFF);
    EXPECT_EQ(b.ScanLine(y)[2], 0xF0);
    EXPECT_EQ(b.ScanLine(y)[3], 0x00);
  }
  EXPECT_EQ(b.ScanLine(4)[0], 0x00);

  // Narrowing to 10 pixels drops pixels 10 and up, also within the row's last byte, so a
  // later widening shows blank pixels there.
  b.SetWidth(10);
  b.SetWidth(20);
  EXPECT_EQ(b.ScanLine(0)[0], 0xFF);
  EXPECT_EQ(b.ScanLine(0)[1], 0xC0);
  EXPECT_EQ(b.ScanLine(0)[2], 0x00);
}

TEST(Bitmap, NarrowerAndTallerAtOnceStartsTheNewRowsBlank) {
  Bitmap b;
  b.SetWidth(64);
  b.SetHeight(2);
  for (int y = 0; y < 2; ++y) std::fill_n(b.ScanLine(y), 8, std::uint8_t{0xFF});
  b.SetWidth(32);
  b.SetHeight(4);
  EXPECT_EQ(b.ScanLine(1)[3], 0xFF);
  for (int y = 2; y < 4; ++y) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.ScanLine(y)[i], 0) << y;
  }
}

TEST(Bitmap, RowsOutsideTheBitmapAreRefused) {
  Bitmap b;
  b.SetWidth(8);
  b.SetHeight(2);
  EXPECT_NO_THROW(b.ScanLine(1));
  for (int row : {-1, 2}) {
    try {
      b.ScanLine(row);
      ADD_FAILURE() << "row " << row;
    } catch (const BitmapError& e) {
      EXPECT_STREQ(e.what(), "Scan line index out of range");
    }
  }
}

}  // namespace
}  // namespace trichrome
