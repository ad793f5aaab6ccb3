// SPDX-License-Identifier: MIT
// The Palm-independent part of the Palm OS example (device/examples/palm/TriChromePage.c): what it
// paints is what the library paints, and where.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckedFont.h"
#include "HandRecord.h"
#include "TriChromePage.h"
#include "SurfaceModel.h"
#include "TriChromeDraw.h"

namespace trichrome::test {
namespace {

// One blank code ' ' of 30 sub-pixel columns (10 pixels) and 9 rows: a run of it in
// TC_DRAW_PAPER paints its cell with the paper and nothing else.
std::string BlankRecord() {
  return HandRecord(' ', ' ', ' ', {{' ', 0, 0, 0, 30}},
                    {".", ".", ".", ".", ".", ".", ".", ".", "."});
}

// FillRect paints the part of the rectangle within the surface as the library paints its
// paper there (a blank run clipped to the same rectangle), in every format and for colours
// whose channels 5-6-5 cuts; bytes outside it, the rows' padding and the guards stay. A pure
// red pixel so painted reads back as its 16-bit format, which is how the example learns an
// offscreen window's byte order.
TEST(DeviceExample, FillRectPaintsThePapersBytesWithinTheRectOnly) {
  const std::string record = BlankRecord();
  const TcFont font = CheckedFont(record);
  const std::string blanks(4, ' ');
  const TcRect rects[] = {{-2, 1, 4, 9}, {2, -3, 9, 2}, {1, 1, 6, 4}, {3, 3, 3, 5}};
  for (int format : {TC_RGB565_BE, TC_RGB565_LE, TC_XRGB32_BE, TC_XRGB32_LE}) {
    for (unsigned long colour : {0xFF0000UL, 0x102080UL, 0xFFF0C0UL}) {
      for (const TcRect& rect : rects) {
        SCOPED_TRACE("format " + std::to_string(format) + ", colour " + std::to_string(colour) +
                     ", rect from " + std::to_string(rect.left) + "," + std::to_string(rect.top));
        TestSurface filled(7, 6, format, TC_ORDER_RGB, 0);
        TestSurface drawn(7, 6, format, TC_ORDER_RGB, 0, 3, colour, TC_DRAW_PAPER);
        FillRect(&filled.surface, &rect, colour);
        long pen = 3 * rect.left;
        ASSERT_EQ(TcDrawRun(&font, &drawn.surface, &rect, &pen, rect.top, Bytes(blanks),
                            static_cast<unsigned>(blanks.size())),
                  TC_OK);
        EXPECT_EQ(filled.bytes, drawn.bytes);
      }
      TestSurface whole(7, 6, format, TC_ORDER_RGB, 0), drawn(7, 6, format, TC_ORDER_RGB, 0, 3,
                                                              colour, TC_DRAW_PAPER);
      FillRect(&whole.surface, nullptr, colour);
      long pen = 0;
      ASSERT_EQ(TcDrawRun(&font, &drawn.surface, nullptr, &pen, 0, Bytes(blanks), 1), TC_OK);
      EXPECT_EQ(whole.bytes, drawn.bytes) << "the whole surface, format " << format;
      const int probed = FormatOfRed(whole.surface.pixels);
      if (colour == 0xFF0000UL) EXPECT_EQ(probed, PixelBytes(format) == 2 ? format : -1);
      else EXPECT_EQ(probed, -1);
    }
  }
}

// Every run of the page reports what the library says: on a surface it refuses, DrawPage
// returns that TC_ERR_ with the first line's words, DrawParagraph stops at its first line
// with the row under it, and neither writes a byte; on a good surface both return TC_OK and
// draw. This is what the example puts on the screen as its message.
TEST(DeviceExample, DrawingErrorsReachTheCaller) {
  const std::string record = LettersRecord();
  const TcFont font = CheckedFont(record);
  const std::string text = "ABDA ABDA ABDA";
  const Page page{&font, &font, "ABD"};
  struct Case {
    const char* name;
    long rowBytesLess;  // taken from a row's bytes
    int format;
    bool nullPixels;
    int result;
  };
  const Case cases[] = {
      {"good", 0, TC_RGB565_BE, false, TC_OK},
      {"rows shorter than the width", 4, TC_RGB565_BE, false, TC_ERR_SURFACE},
      {"unknown format", 0, 7, false, TC_ERR_SURFACE},
      {"no pixels", 0, TC_XRGB32_LE, true, TC_ERR_SURFACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSurface t(40, 60, c.format == 7 ? TC_RGB565_BE : c.format, TC_ORDER_RGB, 0);
    t.surface.format = c.format;
    t.surface.rowBytes -= c.rowBytesLess + 3;  // no padding, then shorter
    if (c.nullPixels) t.surface.pixels = nullptr;
    const std::vector<std::uint8_t> before = t.bytes;
    const char* failed = "unset";
    EXPECT_EQ(DrawPage(&page, &t.surface, &failed), c.result);
    if (c.result == TC_OK) {
      EXPECT_EQ(failed, nullptr);
      EXPECT_NE(t.bytes, before) << "the page drew nothing";
    } else {
      EXPECT_STREQ(failed, "Window");
      EXPECT_EQ(t.bytes, before);
    }
    // Two lines in 29 pixels (87 columns): "ABDA ABDA" (70) and "ABDA".
    const long step = font.height + font.leading;
    const TcRect box{1, 2, 30, 2 + 3 * step};
    long bottom = -1;
    EXPECT_EQ(DrawParagraph(&font, &t.surface, &box, Bytes(text),
                            static_cast<unsigned>(text.size()), &bottom),
              c.result);
    EXPECT_EQ(bottom, box.top + (c.result == TC_OK ? 2 : 1) * step);
    if (c.result != TC_OK) {
      EXPECT_EQ(t.bytes, before);
    }
  }
}

}  // namespace
}  // namespace trichrome::test
