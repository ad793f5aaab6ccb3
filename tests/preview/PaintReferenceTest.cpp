// SPDX-License-Identifier: MIT
// Painting a real font's sample text agrees with a plain bit-by-bit reading of the model:
// the painter's shortcuts (blank bytes skipped, pixel positions carried along) change nothing.

#include <gtest/gtest.h>

#include <string>

#include "RgbChannel.h"
#include "font/WriteFont.h"
#include "platform/CodePage.h"
#include "preview/Paint.h"
#include "preview/SampleText.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

// Every lit bit of every placed image, one at a time, straight from the model.
preview::RgbImage ReferencePaint(const preview::TextLayout& layout, const Bitmap& strike,
                                 const preview::PaintStyle& style) {
  preview::RgbImage image(layout.Width(), layout.Height(), style.colours.paper);
  for (const preview::PlacedGlyph& glyph : layout.glyphs) {
    for (int row = 0; row < strike.Height(); ++row) {
      for (int c = 0; c < glyph.entry.width; ++c) {
        const int column = glyph.entry.offset + c;
        if (column >= strike.Width() ||
            !(strike.ScanLine(row)[column / 8] & (0x80 >> (column % 8))))
          continue;
        const std::int64_t at = glyph.left + c - layout.firstColumn;
        const int channel = preview::ChannelAt(static_cast<int>(at % 3), style.order);
        std::uint8_t* pixel =
            image.Row(static_cast<int>(glyph.line * layout.lineStep + row)) + 3 * (at / 3);
        pixel[channel] = Channel(style.colours.ink, channel);
      }
    }
  }
  return image;
}

TEST(PreviewPaint, AgreesWithABitByBitReadingOnARealFont) {
  const preview::PaintStyle styles[] = {{preview::SubpixelOrder::rgb, preview::kBlackOnWhite},
                                        {preview::SubpixelOrder::bgr, preview::kWhiteOnBlack}};
  for (const int points : {7, 10, 28}) {
    SCOPED_TRACE(points);
    Bitmap strike;
    const FontRecordPtr record = WriteFont(test::MakeFont(test::kDejaVuSans, points, 0), strike);
    const std::string codes =
        preview::EncodeText(preview::kDefaultSampleText, Windows1252(), record->header.defaultChar)
            .codes;
    const preview::TextLayout layout = preview::LayOutText(*record, strike, codes + "\n\tW.");
    for (const preview::PaintStyle& style : styles) {
      EXPECT_EQ(preview::Paint(layout, strike, style).Bytes(),
                ReferencePaint(layout, strike, style).Bytes());
    }
  }
}

}  // namespace
}  // namespace trichrome
