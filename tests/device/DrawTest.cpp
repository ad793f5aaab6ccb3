// SPDX-License-Identifier: MIT
// The handheld's renderer on hand-built records whose pixels are known.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CheckedFont.h"
#include "HandRecord.h"
#include "SurfaceModel.h"
#include "TriChromeDraw.h"

namespace trichrome::test {
namespace {

// The first byte where two surfaces differ, as "byte N: got G, want W", or "same".
std::string FirstDifference(const std::vector<std::uint8_t>& got,
                            const std::vector<std::uint8_t>& want) {
  if (got.size() != want.size()) return "sizes differ";
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] != want[i]) {
      return "byte " + std::to_string(static_cast<long>(i) - static_cast<long>(TestSurface::kGuard)) +
             ": got " + std::to_string(got[i]) + ", want " + std::to_string(want[i]);
    }
  }
  return "same";
}

int Draw(const TcFont& font, TestSurface& target, long x, long y, const std::string& text) {
  return TcDrawText(&font, &target.surface, x, y, Bytes(text), static_cast<unsigned>(text.size()));
}

struct PictureCase {
  const char* name;
  std::string text;
  long x, y, width, height;
  std::vector<std::string> picture;  // 3 x width sub-pixels a row, '#' where ink goes
};

// Worked out by hand from LettersRecord's strike and bearings.
const PictureCase kPictures[] = {
    {"pen from pixel 1, second glyph reaching back",
     "AB", 1, 1, 5, 4,
     {"...............", "...#..#.##.....", "...####..#.....", "..............."}},
    {"wide image with whole bytes of no ink",
     "D", 0, 0, 9, 2,
     {"..#..................#.....", "..........#................"}},
    {"missing code and code below the range draw the default, clipped at the left",
     "C\x01", 0, 0, 3, 2,
     {"##..##...", ".#...#..."}},
};

TEST(DeviceDraw, KnownPixelsInEveryFormatOrderAndInk) {
  const std::string record = LettersRecord();
  const TcFont font = CheckedFont(record);
  for (const PictureCase& c : kPictures) {
    for (int format : {TC_RGB565_BE, TC_RGB565_LE, TC_XRGB32_BE, TC_XRGB32_LE}) {
      for (int order : {TC_ORDER_RGB, TC_ORDER_BGR}) {
        for (unsigned long ink : {0x000000ul, 0xFFFFFFul, 0x3C9A5Ful}) {
          SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(format) + ", order " +
                       std::to_string(order) + ", ink " + std::to_string(ink));
          TestSurface target(c.width, c.height, format, order, ink);
          const std::vector<std::uint8_t> expected = ExpectedBytes(target, c.picture);
          EXPECT_EQ(Draw(font, target, c.x, c.y, c.text), TC_OK);
          EXPECT_EQ(FirstDifference(target.bytes, expected), "same");
        }
      }
    }
  }
}

// Drawing into a small surface equals the same window of a drawing into a surface large
// enough that nothing is clipped, and writes nothing past the surface's rows or padding.
TEST(DeviceDraw, ClippedDrawingIsTheWindowOfAnUnclippedOne) {
  const std::string record = LettersRecord();
  const TcFont font = CheckedFont(record);
  const long kWidth = 5, kHeight = 3, kMargin = 40;
  for (int format : {TC_RGB565_LE, TC_XRGB32_LE}) {
    for (const std::string text : {"ABCAB", "BADDB", "DD"}) {
      for (long y = -3; y <= 4; ++y) {
        for (long x = -18; x <= 6; ++x) {
          SCOPED_TRACE(text + " at " + std::to_string(x) + "," + std::to_string(y));
          // Black ink on white paper: a channel at 0 is a lit sub-pixel.
          std::vector<std::string> picture(kHeight, std::string(3 * kWidth, '.'));
          TestSurface paper(kWidth + 2 * kMargin, kHeight + 2 * kMargin, TC_XRGB32_BE,
                            TC_ORDER_RGB, 0);
          paper.bytes.assign(paper.bytes.size(), 0xFF);
          ASSERT_EQ(Draw(font, paper, x + kMargin, y + kMargin, text), TC_OK);
          for (long row = 0; row < kHeight; ++row) {
            for (long column = 0; column < 3 * kWidth; ++column) {
              const std::uint8_t* pixel = paper.surface.pixels +
                                          (row + kMargin) * paper.rowBytes +
                                          (column / 3 + kMargin) * 4;
              if (pixel[1 + column % 3] == 0) picture[row][column] = '#';
            }
          }
          TestSurface small(kWidth, kHeight, format, TC_ORDER_RGB, 0x123456);
          const std::vector<std::uint8_t> expected = ExpectedBytes(small, picture);
          EXPECT_EQ(Draw(font, small, x, y, text), TC_OK);
          EXPECT_EQ(FirstDifference(small.bytes, expected), "same");
        }
      }
    }
  }
}

TEST(DeviceDraw, PositionsFarOutsideDrawNothing) {
  const std::string record = LettersRecord();
  const TcFont font = CheckedFont(record);
  const long positions[][2] = {
      {5, 0},     {-15, 0},     {0, 3},    {0, -2},   {TC_MAX_COORD + 1, 0}, {-TC_MAX_COORD - 1, 0},
      {LONG_MAX, LONG_MAX}, {LONG_MIN, LONG_MIN}, {0, LONG_MIN}, {LONG_MIN, 0}, {-TC_MAX_COORD, 0},
  };
  for (const auto& p : positions) {
    SCOPED_TRACE(std::to_string(p[0]) + "," + std::to_string(p[1]));
    TestSurface target(5, 3, TC_RGB565_BE, TC_ORDER_RGB, 0);
    const std::vector<std::uint8_t> before = target.bytes;
    EXPECT_EQ(Draw(font, target, p[0], p[1], "ABCDAB"), TC_OK);
    EXPECT_EQ(FirstDifference(target.bytes, before), "same");
  }
}

TEST(DeviceDraw, BadSurfacesDrawNothing) {
  const std::string record = LettersRecord();
  const TcFont font = CheckedFont(record);
  struct Case {
    const char* name;
    void (*spoil)(TcSurface&);
    int result;
  };
  const Case cases[] = {
      {"zero width", [](TcSurface& s) { s.width = 0; }, TC_OK},
      {"zero height", [](TcSurface& s) { s.height = 0; }, TC_OK},
      {"no pixels", [](TcSurface& s) { s.pixels = nullptr; }, TC_ERR_SURFACE},
      {"negative width", [](TcSurface& s) { s.width = -1; }, TC_ERR_SURFACE},
      {"negative height", [](TcSurface& s) { s.height = -4; }, TC_ERR_SURFACE},
      {"rows shorter than the width", [](TcSurface& s) { s.rowBytes = s.width * 2 - 1; },
       TC_ERR_SURFACE},
      {"oversized", [](TcSurface& s) { s.width = TC_MAX_COORD + 1; }, TC_ERR_SURFACE},
      {"unknown format", [](TcSurface& s) { s.format = 4; }, TC_ERR_SURFACE},
      {"negative format", [](TcSurface& s) { s.format = -1; }, TC_ERR_SURFACE},
      {"unknown order", [](TcSurface& s) { s.order = 2; }, TC_ERR_SURFACE},
      {"unknown mode", [](TcSurface& s) { s.mode = 3; }, TC_ERR_SURFACE},
      {"negative mode", [](TcSurface& s) { s.mode = -1; }, TC_ERR_SURFACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSurface target(5, 3, TC_RGB565_BE, TC_ORDER_RGB, 0);
    const std::vector<std::uint8_t> before = target.bytes;
    c.spoil(target.surface);
    EXPECT_EQ(Draw(font, target, 0, 0, "ABCD"), c.result);
    EXPECT_EQ(FirstDifference(target.bytes, before), "same");
  }
  TestSurface target(5, 3, TC_RGB565_BE, TC_ORDER_RGB, 0);
  EXPECT_EQ(TcDrawText(nullptr, &target.surface, 0, 0, Bytes("A"), 1), TC_ERR_NULL);
  EXPECT_EQ(TcDrawText(&font, nullptr, 0, 0, Bytes("A"), 1), TC_ERR_NULL);
  EXPECT_EQ(TcDrawText(&font, &target.surface, 0, 0, nullptr, 5), TC_OK);
  long pen = 0;
  EXPECT_EQ(TcDrawRun(&font, &target.surface, nullptr, nullptr, 0, Bytes("A"), 1), TC_ERR_NULL);
  // The filter needs the paper under the ink: drawing over what is there is refused.
  const std::vector<std::uint8_t> before = target.bytes;
  EXPECT_EQ(TcDrawFilteredRun(&font, &target.surface, nullptr, &pen, 0, Bytes("A"), 1),
            TC_ERR_SURFACE);
  EXPECT_EQ(FirstDifference(target.bytes, before), "same");
  target.surface.format = 9;
  EXPECT_EQ(TcDrawRun(&font, &target.surface, nullptr, &pen, 0, Bytes("A"), 1), TC_ERR_SURFACE);
  EXPECT_EQ(pen, 0);
}

// Surfaces 4 pixels wide and 2 rows high: 12 sub-pixels a row.
struct RunCase {
  const char* name;
  std::string text;
  long pen;  // sub-pixel column
  int mode;
  TcRect clip;  // all 0: none
  std::vector<std::string> picture;  // '#' takes the ink, 'o' the paper
  long penAfter;
};

// Worked out by hand from LettersRecord: A is columns 0-3 ("#..#" over "####"), advance 5;
// B columns 4-6 (".##" over "..#") from 1 left of the pen, advance 4. The cell of "A" runs
// from the pen to the pen + 5; of "AB" from the pen to the pen + 9.
const RunCase kRuns[] = {
    {"pen on sub-pixel 1", "A", 4, TC_DRAW_OVER, {}, {"....#..#....", "....####...."}, 9},
    {"pen on sub-pixel 2", "A", 5, TC_DRAW_OVER, {}, {".....#..#...", ".....####..."}, 10},
    {"pen left of the surface", "AB", -2, TC_DRAW_OVER, {}, {".#.##.......", "##..#......."}, 7},
    {"ink on paper", "A", 4, TC_DRAW_PAPER, {}, {"....#oo#o...", "....####o..."}, 9},
    {"ink on paper, a glyph reaching back", "AB", 1, TC_DRAW_PAPER, {},
     {".#oo#o##oo..", ".####oo#oo.."}, 10},
    {"inverted", "A", 4, TC_DRAW_INVERTED, {}, {"....o##o#...", "....oooo#..."}, 9},
    {"clipped to pixels 1-2 and row 1", "AB", 1, TC_DRAW_PAPER, {1, 1, 3, 2},
     {"............", "...##oo#o..."}, 10},
    {"a clip larger than the surface", "A", 4, TC_DRAW_INVERTED, {-5, -5, 50, 50},
     {"....o##o#...", "....oooo#..."}, 9},
    {"an empty clip draws nothing but moves the pen", "A", 4, TC_DRAW_PAPER, {2, 0, 2, 2},
     {"............", "............"}, 9},
};

TEST(DeviceDraw, RunsFromAnySubpixelInEveryModeAndClip) {
  const std::string record = LettersRecord();
  const TcFont font = CheckedFont(record);
  for (const RunCase& c : kRuns) {
    for (int format : {TC_RGB565_BE, TC_RGB565_LE, TC_XRGB32_BE, TC_XRGB32_LE}) {
      for (int order : {TC_ORDER_RGB, TC_ORDER_BGR}) {
        SCOPED_TRACE(std::string(c.name) + ", format " + std::to_string(format) + ", order " +
                     std::to_string(order));
        TestSurface target(4, 2, format, order, 0x3C9A5F, 3, 0xE01804, c.mode);
        const std::vector<std::uint8_t> expected = ExpectedBytes(target, c.picture);
        const bool clipped = c.clip.left || c.clip.top || c.clip.right || c.clip.bottom;
        long pen = c.pen;
        EXPECT_EQ(TcDrawRun(&font, &target.surface, clipped ? &c.clip : nullptr, &pen, 0,
                            Bytes(c.text), static_cast<unsigned>(c.text.size())),
                  TC_OK);
        EXPECT_EQ(FirstDifference(target.bytes, expected), "same");
        EXPECT_EQ(pen, c.penAfter);
      }
    }
  }
}

// A text drawn in two runs, the second from the pen that the first returned, gives the same
// pixels and pen as in one run, from every sub-pixel and split.
TEST(DeviceDraw, ASecondRunContinuesWhereTheFirstEnded) {
  const std::string record = LettersRecord();
  const TcFont font = CheckedFont(record);
  for (const std::string text : {"ABDCA", "DBBAD"}) {
    for (long start = -7; start <= 5; ++start) {
      TestSurface whole(12, 2, TC_RGB565_BE, TC_ORDER_RGB, 0x102030);
      long wholePen = start;
      ASSERT_EQ(TcDrawRun(&font, &whole.surface, nullptr, &wholePen, 0, Bytes(text), 5), TC_OK);
      for (unsigned split = 0; split <= 5; ++split) {
        SCOPED_TRACE(text + " from " + std::to_string(start) + " split at " +
                     std::to_string(split));
        TestSurface parts(12, 2, TC_RGB565_BE, TC_ORDER_RGB, 0x102030);
        long pen = start;
        ASSERT_EQ(TcDrawRun(&font, &parts.surface, nullptr, &pen, 0, Bytes(text), split), TC_OK);
        ASSERT_EQ(TcDrawRun(&font, &parts.surface, nullptr, &pen, 0, Bytes(text) + split,
                            5 - split),
                  TC_OK);
        EXPECT_EQ(FirstDifference(parts.bytes, whole.bytes), "same");
        EXPECT_EQ(pen, wholePen);
      }
    }
  }
}

// With a clip, every mode changes exactly what it changes without one, inside the clip; so
// does the filter (modes 3 and 4 here: paper and inverted, filtered), whose neighbours
// outside the clip still count.
TEST(DeviceDraw, AClipKeepsEverythingOutsideIt) {
  const std::string record = LettersRecord();
  const TcFont font = CheckedFont(record);
  const long kWidth = 9, kHeight = 4;
  const auto run = [&font](int mode, TcSurface& s, const TcRect* clip, long* pen) {
    s.mode = mode > TC_DRAW_INVERTED ? mode - 2 : mode;
    return mode > TC_DRAW_INVERTED ? TcDrawFilteredRun(&font, &s, clip, pen, 1, Bytes("ADB"), 3)
                                   : TcDrawRun(&font, &s, clip, pen, 1, Bytes("ADB"), 3);
  };
  for (int mode : {TC_DRAW_OVER, TC_DRAW_PAPER, TC_DRAW_INVERTED, 3, 4}) {
    for (const TcRect clip : {TcRect{1, 1, 5, 3}, TcRect{0, 2, 9, 4}, TcRect{4, -3, 20, 1},
                              TcRect{3, 0, 4, 4}}) {
      for (long pen = -4; pen <= 8; ++pen) {
        SCOPED_TRACE("mode " + std::to_string(mode) + ", clip " + std::to_string(clip.left) +
                     "," + std::to_string(clip.top) + ", pen " + std::to_string(pen));
        TestSurface unclipped(kWidth, kHeight, TC_XRGB32_LE, TC_ORDER_BGR, 0x123456, 3, 0xABCDEF,
                         mode);
        TestSurface clipped = unclipped;
        clipped.surface.pixels = clipped.bytes.data() + TestSurface::kGuard;
        long unclippedPen = pen, clippedPen = pen;
        ASSERT_EQ(run(mode, unclipped.surface, nullptr, &unclippedPen), TC_OK);
        ASSERT_EQ(run(mode, clipped.surface, &clip, &clippedPen), TC_OK);
        // Inside the clip the unclipped drawing's bytes, outside the untouched ones.
        const std::vector<std::uint8_t> start =
            TestSurface(kWidth, kHeight, TC_XRGB32_LE, TC_ORDER_BGR, 0x123456).bytes;
        std::vector<std::uint8_t> expected(start.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
          const long at = static_cast<long>(i) - static_cast<long>(TestSurface::kGuard);
          const long row = at / unclipped.rowBytes, x = at % unclipped.rowBytes / 4;
          const bool inside = at >= 0 && row < kHeight && at % unclipped.rowBytes < kWidth * 4 &&
                              x >= clip.left && x < clip.right && row >= clip.top &&
                              row < clip.bottom;
          expected[i] = inside ? unclipped.bytes[i] : start[i];
        }
        EXPECT_EQ(FirstDifference(clipped.bytes, expected), "same");
        EXPECT_EQ(clippedPen, unclippedPen);
      }
    }
  }
}

TEST(DeviceDraw, APenBeyondTheLimitDrawsNothingAndStays) {
  const std::string record = LettersRecord();
  const TcFont font = CheckedFont(record);
  for (long start : {TC_MAX_PEN + 1, -TC_MAX_PEN - 1}) {
    TestSurface target(5, 3, TC_RGB565_BE, TC_ORDER_RGB, 0);
    const std::vector<std::uint8_t> before = target.bytes;
    long pen = start;
    EXPECT_EQ(TcDrawRun(&font, &target.surface, nullptr, &pen, 0, Bytes("AB"), 2), TC_OK);
    EXPECT_EQ(pen, start);
    EXPECT_EQ(FirstDifference(target.bytes, before), "same");
  }
  // At the limit the pen still moves, though nothing shows.
  TestSurface target(5, 3, TC_RGB565_BE, TC_ORDER_RGB, 0);
  long pen = -TC_MAX_PEN;
  EXPECT_EQ(TcDrawRun(&font, &target.surface, nullptr, &pen, 0, Bytes("AB"), 2), TC_OK);
  EXPECT_EQ(pen, -TC_MAX_PEN + 9);
}

TEST(DeviceDraw, TextWidthIsThePenRoundedUpToAPixel) {
  const std::string record = LettersRecord();
  const TcFont font = CheckedFont(record);
  const struct {
    std::string text;
    long width;
  } cases[] = {
      {"", 0},         {"A", 2},            // 5 sub-pixels
      {"AB", 3},       {"ABC", 5},          // 9, 13: C draws B
      {"A\x01\xFF", 5},                     // 13: codes outside the range draw B
      {"D", 7},        {"DDD", 19},         // 19, 57
      {"AAA", 5},                           // 15 exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TcTextWidth(&font, Bytes(c.text), static_cast<unsigned>(c.text.size())), c.width);
  }
  EXPECT_EQ(TcTextWidth(nullptr, Bytes("A"), 1), 0);
  EXPECT_EQ(TcTextWidth(&font, nullptr, 1), 0);
  // A pen that moves left ends at 0.
  const std::string back = HandRecord('a', 'a', 'a', {{'a', 0, 1, -5, -3}}, {"#"});
  const TcFont left = CheckedFont(back);
  EXPECT_EQ(TcTextWidth(&left, Bytes("aaa"), 3), 0);
}

// A record spoilt in one field, and the code that the check must give.
struct Spoilt {
  const char* name;
  void (*spoil)(std::string&);
  int result;
};

void SetWord(std::string& r, std::size_t at, int value) {
  r[at] = static_cast<char>(value >> 8);
  r[at + 1] = static_cast<char>(value);
}

int Word(const std::string& r, std::size_t at) {
  return static_cast<unsigned char>(r[at]) << 8 | static_cast<unsigned char>(r[at + 1]);
}

const Spoilt kSpoilt[] = {
    {"as written", [](std::string&) {}, TC_OK},
    {"empty", [](std::string& r) { r.clear(); }, TC_ERR_SHORT},
    {"header cut", [](std::string& r) { r.resize(59); }, TC_ERR_SHORT},
    {"last strike byte cut", [](std::string& r) { r.pop_back(); }, TC_ERR_SHORT},
    {"glyph table at 61", [](std::string& r) { SetWord(r, 2, 61); }, TC_ERR_TABLE_OFFSET},
    {"last code before first", [](std::string& r) { r[53] = '@'; }, TC_ERR_RANGE},
    {"strike offset one short", [](std::string& r) { SetWord(r, 4, Word(r, 4) - 1); },
     TC_ERR_STRIKE_OFFSET},
    {"last code one higher", [](std::string& r) { r[53] = 'E'; }, TC_ERR_STRIKE_OFFSET},
    {"strike wider than its rows", [](std::string& r) { SetWord(r, 42, 33); }, TC_ERR_ROW_BYTES},
    {"strike a byte narrower than its rows", [](std::string& r) { SetWord(r, 42, 24); },
     TC_ERR_ROW_BYTES},
    {"row bytes one more", [](std::string& r) { SetWord(r, 54, 5); }, TC_ERR_ROW_BYTES},
    {"ascent one more", [](std::string& r) { r[47] = static_cast<char>(r[47] + 1); },
     TC_ERR_HEIGHT},
    {"record size one more", [](std::string& r) { SetWord(r, 0, Word(r, 0) + 1); },
     TC_ERR_RECORD_SIZE},
    {"height and descent one more",
     [](std::string& r) {
       r[46] = 3;
       r[48] = static_cast<char>(r[48] + 1);
     },
     TC_ERR_RECORD_SIZE},
    {"default below the range", [](std::string& r) { r[51] = '@'; }, TC_ERR_DEFAULT},
    {"default above the range", [](std::string& r) { r[51] = 'E'; }, TC_ERR_DEFAULT},
    {"image one column past the strike", [](std::string& r) { r[60 + 6 * 3 + 2] = 21; },
     TC_ERR_GLYPH},
    {"image offset past the strike", [](std::string& r) { SetWord(r, 60, 27); }, TC_ERR_GLYPH},
    {"image offset at the 16-bit limit", [](std::string& r) { SetWord(r, 60, 0xFFFF); },
     TC_ERR_GLYPH},
};

TEST(DeviceCheck, EverySpoiltFieldGivesItsCodeAndLeavesTheFontAlone) {
  for (const Spoilt& c : kSpoilt) {
    SCOPED_TRACE(c.name);
    std::string record = LettersRecord();
    c.spoil(record);
    TcFont font{};
    font.height = 99;
    EXPECT_EQ(TcCheckFont(Bytes(record), record.size(), &font), c.result);
    if (c.result != TC_OK) {
      EXPECT_EQ(font.glyphs, nullptr);
      EXPECT_EQ(font.height, 99);
    } else {
      EXPECT_EQ(font.glyphs, Bytes(record) + 60);
      EXPECT_EQ(font.strike, Bytes(record) + 60 + 4 * 6);
      EXPECT_EQ(font.rowBytes, 4u);
      EXPECT_EQ(font.height, 2);
      EXPECT_EQ(font.firstChar, 'A');
      EXPECT_EQ(font.lastChar, 'D');
      EXPECT_EQ(font.defaultChar, 'B');
    }
  }
  TcFont font{};
  EXPECT_EQ(TcCheckFont(nullptr, 100, &font), TC_ERR_NULL);
  const std::string record = LettersRecord();
  EXPECT_EQ(TcCheckFont(Bytes(record), record.size(), nullptr), TC_ERR_NULL);
}

TEST(DeviceCheck, ABufferLongerThanTheRecordIsAccepted) {
  std::string record = LettersRecord() + std::string(10, '\x5A');
  TcFont font{};
  EXPECT_EQ(TcCheckFont(Bytes(record), record.size(), &font), TC_OK);
}

}  // namespace
}  // namespace trichrome::test
