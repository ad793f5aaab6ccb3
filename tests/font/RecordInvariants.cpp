// SPDX-License-Identifier: MIT
#include "RecordInvariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "font/StrikeBits.h"
#include "platform/FontDC.h"

namespace trichrome::test {
namespace {

// The strike's columns of one image against the image that the font renders on its own.
void ExpectImageInStrike(FontDC& dc, const FontRecord& record, const Bitmap& strike, int code) {
  const GlyphEntry& e = record.Entry(code);
  std::uint16_t glyph = 0;
  ASSERT_TRUE(GetCharacterPlacement(dc, static_cast<std::uint8_t>(code), glyph));
  GlyphMetrics gm{};
  std::vector<std::uint8_t> image(GetGlyphOutline(dc, glyph, gm, 0, nullptr));
  if (e.width == 0) return;
  ASSERT_EQ(GetGlyphOutline(dc, glyph, gm, static_cast<std::uint32_t>(image.size()), image.data()), image.size());
  ASSERT_EQ(e.width, gm.gmBlackBoxX) << code;
  const int top = record.header.ascent - gm.gmptGlyphOriginY;
  const std::size_t stride = (gm.gmBlackBoxX + 31) / 32 * 4;
  for (int row = 0; row < strike.Height(); ++row) {
    for (std::uint32_t x = 0; x < e.width; ++x) {
      const int imageRow = row - top;
      const bool inImage = imageRow >= 0 && imageRow < static_cast<int>(gm.gmBlackBoxY);
      const std::uint8_t expected = inImage ? GetBit(&image[stride * static_cast<std::size_t>(imageRow)], x) : 0;
      ASSERT_EQ(GetBit(strike.ScanLine(row), e.offset + x), expected) << "code " << code << " row " << row;
    }
  }
}

}  // namespace

void ExpectFinishedRecord(const Font& font, const FontRecord& record, const Bitmap& strike) {
  const FontHeader& h = record.header;
  const int count = h.lastChar - h.firstChar + 1;
  EXPECT_EQ(h.glyphTableOffset, 60);
  EXPECT_EQ(h.strikeOffset, 60 + 6 * count);
  EXPECT_EQ(h.recordSize, 0);
  EXPECT_EQ(h.rowBytes, 0);
  EXPECT_EQ(h.height, h.ascent + h.descent);
  EXPECT_EQ(strike.Width(), h.strikeWidth);
  EXPECT_EQ(strike.Height(), h.ascent + h.descent);
  EXPECT_EQ(h.fontFlags & 0xF8, 0);
  EXPECT_EQ((h.fontFlags & ffItalic) != 0, (font.Style & fsItalic) != 0);
  EXPECT_EQ((h.fontFlags & ffBold) != 0, (font.Style & fsBold) != 0);

  // Images of the glyphs that the font has, side by side in code order from column 0.
  int column = 0, maxWidth = 0, maxLeft = 0, maxRight = 0;
  for (int code = h.firstChar; code <= h.lastChar; ++code) {
    const GlyphEntry& e = record.Entry(code);
    maxLeft = std::max(maxLeft, -e.leftBearing);
    maxRight = std::max(maxRight, -e.rightBearing);
    if (e.flags & gfMissing) continue;
    EXPECT_EQ(e.flags, 0) << code;
    EXPECT_EQ(e.offset, column) << code;
    column += e.width;
    maxWidth = std::max<int>(maxWidth, e.width);
  }
  EXPECT_EQ(h.strikeWidth, column);
  EXPECT_EQ(h.maxWidth, maxWidth);
  // Missing entries carry the default character's entry; bearings of missing codes were
  // measured before they were replaced, so the overhangs are at least those shown here.
  const bool hasDefault = record.HasEntry(h.defaultChar);
  for (int code = h.firstChar; code <= h.lastChar; ++code) {
    const GlyphEntry& e = record.Entry(code);
    if (!(e.flags & gfMissing)) continue;
    EXPECT_EQ(e.flags, gfMissing) << code;
    if (hasDefault && !(record.Entry(h.defaultChar).flags & gfMissing)) {
      const GlyphEntry& d = record.Entry(h.defaultChar);
      EXPECT_EQ(e.offset, d.offset) << code;
      EXPECT_EQ(e.width, d.width) << code;
      EXPECT_EQ(e.leftBearing, d.leftBearing) << code;
      EXPECT_EQ(e.rightBearing, d.rightBearing) << code;
    } else {
      EXPECT_EQ(e.offset, 0) << code;
      EXPECT_EQ(e.width, 0) << code;
    }
  }
  EXPECT_GE(h.maxLeftOverhang, maxLeft);
  EXPECT_GE(h.maxRightOverhang, maxRight);
  EXPECT_EQ((h.fontFlags & ffOverhang) != 0, h.maxLeftOverhang != 0 || h.maxRightOverhang != 0);

  // Bits past the strike's width in each row's last byte stay 0.
  if (h.strikeWidth % 8) {
    const auto spare = static_cast<std::uint8_t>(0xFF >> (h.strikeWidth % 8));
    for (int row = 0; row < strike.Height(); ++row) {
      ASSERT_EQ(strike.ScanLine(row)[h.strikeWidth / 8] & spare, 0) << row;
    }
  }
  FontDCPtr dc = CreateFontDC(font);
  for (int code = h.firstChar; code <= h.lastChar; ++code) {
    if (!(record.Entry(code).flags & gfMissing)) ExpectImageInStrike(*dc, record, strike, code);
  }
}

}  // namespace trichrome::test
