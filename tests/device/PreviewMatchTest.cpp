// SPDX-License-Identifier: MIT
// The handheld's renderer gives the preview library's pixels, on records of the real
// conversion: in 32 bits exactly, in 5-6-5 the preview's image reduced to 5-6-5.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConvertedRecord.h"
#include "TriChromePage.h"
#include "TriChromeDraw.h"
#include "platform/CodePage.h"
#include "preview/Layout.h"
#include "preview/Paint.h"
#include "preview/SampleText.h"
#include "quality/EyeRendering.h"

namespace trichrome::test {
namespace {

using preview::Rgb;

// The lines of the preview's default sample text, each in the font's code page.
std::vector<std::string> SampleLines(const FontRecord& record) {
  const std::string codes =
      preview::EncodeText(preview::kDefaultSampleText, Windows1252(), record.header.defaultChar)
          .codes;
  std::vector<std::string> lines(1);
  for (char c : codes) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

unsigned long InkValue(Rgb c) {
  return static_cast<unsigned long>(c.red) << 16 | static_cast<unsigned long>(c.green) << 8 |
         c.blue;
}

unsigned To565(Rgb c) {
  return static_cast<unsigned>((c.red >> 3) << 11 | (c.green >> 2) << 5 | (c.blue >> 3));
}

// One line drawn by the renderer into a surface of the preview image's size filled with
// the paper colour, the pen placed where the preview's layout starts it.
struct Drawn {
  std::vector<unsigned char> pixels;
  long rowBytes;
};

Drawn DrawLine(const TcFont& font, const std::string& line, const preview::RgbImage& image,
               long penX, int format, int order, const preview::Colours& colours,
               bool filtered = false) {
  Drawn d;
  const long bytes = format >= TC_XRGB32_BE ? 4 : 2;
  d.rowBytes = image.Width() * bytes;
  d.pixels.resize(static_cast<std::size_t>(d.rowBytes * image.Height()));
  const bool little = format & 1;
  for (std::size_t i = 0; i < d.pixels.size(); i += static_cast<std::size_t>(bytes)) {
    const unsigned long value = bytes == 4 ? InkValue(colours.paper) : To565(colours.paper);
    for (long b = 0; b < bytes; ++b) {
      const long shift = 8 * (little ? b : bytes - 1 - b);
      d.pixels[i + static_cast<std::size_t>(b)] = static_cast<unsigned char>(value >> shift);
    }
  }
  TcSurface s{d.pixels.data(), image.Width(), image.Height(), d.rowBytes, format, order,
              InkValue(colours.ink), InkValue(colours.paper), filtered ? TC_DRAW_PAPER : TC_DRAW_OVER};
  const auto* codes = reinterpret_cast<const unsigned char*>(line.data());
  const auto length = static_cast<unsigned>(line.size());
  long pen = 3 * penX;
  EXPECT_EQ(filtered ? TcDrawFilteredRun(&font, &s, nullptr, &pen, 0, codes, length)
                     : TcDrawText(&font, &s, penX, 0, codes, length),
            TC_OK);
  return d;
}

// The first pixel where the drawing and the preview differ, or "same".
std::string Compare(const Drawn& d, const preview::RgbImage& image, int format) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const Rgb want = image.Pixel(x, y);
      const long bytes = format >= TC_XRGB32_BE ? 4 : 2;
      const unsigned char* p = d.pixels.data() + y * d.rowBytes + x * bytes;
      unsigned long value = 0;
      for (long b = 0; b < bytes; ++b) value |= static_cast<unsigned long>(p[b]) << 8 * ((format & 1) ? b : bytes - 1 - b);
      const bool same = value == (bytes == 4 ? InkValue(want) : To565(want));
      if (!same) return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "same";
}

struct Look {
  const char* name;
  preview::SubpixelOrder order;
  int tcOrder;
  preview::Colours colours;
};

const Look kLooks[] = {
    {"rgb black on white", preview::SubpixelOrder::rgb, TC_ORDER_RGB, preview::kBlackOnWhite},
    {"bgr black on white", preview::SubpixelOrder::bgr, TC_ORDER_BGR, preview::kBlackOnWhite},
    {"rgb white on black", preview::SubpixelOrder::rgb, TC_ORDER_RGB, preview::kWhiteOnBlack},
};

class DevicePreviewMatch : public testing::TestWithParam<RealFont> {};

// Every line of the sample drawn by the renderer from the record's bytes equals the
// preview's painting of it, in every format and look, plain and filtered.
void ExpectSampleDrawnAsPreviewed(const FontRecord& record, const Bitmap& strike, const std::string& bytes) {
  TcFont tc{};
  ASSERT_EQ(TcCheckFont(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &tc),
            TC_OK);
  for (const std::string& line : SampleLines(record)) {
    const preview::TextLayout layout = preview::LayOutText(record, strike, line);
    const long penX = static_cast<long>(-layout.firstColumn / 3);
    for (const Look& look : kLooks) {
      for (bool filtered : {false, true}) {
        SCOPED_TRACE(line + ", " + look.name + (filtered ? ", filtered" : ""));
        const preview::RgbImage image =
            preview::Paint(layout, strike, {look.order, look.colours, filtered});
        for (int format : {TC_XRGB32_BE, TC_XRGB32_LE, TC_RGB565_BE, TC_RGB565_LE}) {
          const Drawn d = DrawLine(tc, line, image, penX, format, look.tcOrder, look.colours, filtered);
          EXPECT_EQ(Compare(d, image, format), "same") << "format " << format;
        }
      }
    }
  }
}

TEST_P(DevicePreviewMatch, SampleTextLineByLine) {
  const RealFont& f = GetParam();
  const Font font = MakeFont(f.file, f.points);
  Bitmap strike;
  const FontRecordPtr record = WriteFont(font, strike);
  ExpectSampleDrawnAsPreviewed(*record, strike, ConvertedRecord(font));
}

// The bits chosen for the eye are a record like any other: the handheld draws them as the
// preview does.
TEST(DevicePreviewMatchEye, SampleTextLineByLine) {
  for (const RealFont& f : {kRealFonts[1], kRealFonts[3]}) {
    SCOPED_TRACE(std::string(f.label) + " " + std::to_string(f.points) + " for the eye");
    const Font font = MakeFont(f.file, f.points);
    quality::EyeRetouch eye{quality::Panel{}};
    Bitmap strike, plainStrike;
    const FontFacePtr face = OpenFontFace(font);
    const FontRecordPtr record = WriteFont(face, font, strike, &eye);
    const FontRecordPtr plain = WriteFont(face, font, plainStrike);
    const std::string bytes = RecordBytes(*record, strike);
    ASSERT_NE(bytes, RecordBytes(*plain, plainStrike)) << "the eye changed no bit";
    ExpectSampleDrawnAsPreviewed(*record, strike, bytes);
  }
}

// Paints `colour` into channel `channel` of pixel (x, y).
void SetChannel(preview::RgbImage& image, int x, int y, int channel, std::uint8_t level) {
  image.Row(y)[3 * x + channel] = level;
}

std::uint8_t ChannelOf(const preview::RgbImage& image, int x, int y, int channel) {
  return image.Row(y)[3 * x + channel];
}

// A paragraph wrapped by TcWrapLine, each line drawn with TcDrawRun in one mode and with a
// clip over a surface of a third colour, equals the preview's image of the same lines inside
// the clip and each line's cell (its rows, from the leftmost to the rightmost column its pen
// or ink reaches, which the preview's layout gives); everything else keeps the third colour.
// Ink over leaves the cell's unlit sub-pixels alone too; inverted equals the preview with ink
// and paper swapped.
TEST_P(DevicePreviewMatch, WrappedClippedTextInEveryMode) {
  const RealFont& f = GetParam();
  const Font font = MakeFont(f.file, f.points);
  Bitmap strike;
  const FontRecordPtr record = WriteFont(font, strike);
  const std::string bytes = ConvertedRecord(font);
  TcFont tc{};
  ASSERT_EQ(TcCheckFont(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &tc),
            TC_OK);
  std::string paragraph;
  for (const std::string& line : SampleLines(*record)) paragraph += line + "  ";
  paragraph += "Pack my box with five dozen liquor jugs.";
  const long kColumns = 3 * 70;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < paragraph.size();) {
    unsigned drawn = 0;
    const unsigned used = TcWrapLine(&tc, reinterpret_cast<const unsigned char*>(paragraph.data()) + at,
                                     static_cast<unsigned>(paragraph.size() - at), kColumns, &drawn);
    ASSERT_GT(used, 0u);
    lines.push_back(paragraph.substr(at, drawn));
    at += used;
  }
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
  const preview::TextLayout layout = preview::LayOutText(*record, strike, joined);
  const long penX = static_cast<long>(-layout.firstColumn / 3);
  const preview::Colours swapped{preview::kBlackOnWhite.paper, preview::kBlackOnWhite.ink};
  const Rgb other{0x5A, 0x3C, 0x96};
  for (const Look& look : {kLooks[0], kLooks[1]}) {
    const preview::RgbImage normal = preview::Paint(layout, strike, {look.order, look.colours});
    const preview::RgbImage inverted = preview::Paint(layout, strike, {look.order, swapped});
    const TcRect clip{3, 2, normal.Width() - 4, normal.Height() - 3};
    for (int mode : {TC_DRAW_OVER, TC_DRAW_PAPER, TC_DRAW_INVERTED}) {
      SCOPED_TRACE(std::string(look.name) + ", mode " + std::to_string(mode));
      // What the surface should hold, channel by channel.
      preview::RgbImage want(normal.Width(), normal.Height(), other);
      for (std::size_t k = 0; k < lines.size(); ++k) {
        const preview::TextLayout one = preview::LayOutText(*record, strike, lines[k]);
        std::int64_t left = 0;
        for (const preview::PlacedGlyph& g : one.glyphs) left = std::min(left, g.left);
        const std::int64_t from = 3 * penX + left, to = 3 * penX + one.endColumn;
        for (int row = 0; row < layout.rows; ++row) {
          const int y = static_cast<int>(k) * layout.lineStep + row;
          if (y < clip.top || y >= clip.bottom) continue;
          for (std::int64_t column = std::max<std::int64_t>(from, 3 * clip.left);
               column < std::min<std::int64_t>(to, 3 * clip.right); ++column) {
            const int x = static_cast<int>(column / 3);
            const int channel = preview::ChannelAt(static_cast<int>(column % 3), look.order);
            const std::uint8_t ink = ChannelOf(normal, x, y, channel);
            if (mode == TC_DRAW_INVERTED) {
              SetChannel(want, x, y, channel, ChannelOf(inverted, x, y, channel));
            } else if (mode == TC_DRAW_PAPER || ink == (channel == 0 ? look.colours.ink.red
                                                       : channel == 1 ? look.colours.ink.green
                                                                      : look.colours.ink.blue)) {
              SetChannel(want, x, y, channel, ink);
            }
          }
        }
      }
      for (int format : {TC_XRGB32_BE, TC_RGB565_LE}) {
        Drawn d;
        const long pixelBytes = format >= TC_XRGB32_BE ? 4 : 2;
        d.rowBytes = normal.Width() * pixelBytes;
        d.pixels.resize(static_cast<std::size_t>(d.rowBytes * normal.Height()));
        const unsigned long value = pixelBytes == 4 ? InkValue(other) : To565(other);
        for (std::size_t i = 0; i < d.pixels.size(); ++i) {
          const long b = static_cast<long>(i) % pixelBytes;
          d.pixels[i] = static_cast<unsigned char>(value >> 8 * ((format & 1) ? b : pixelBytes - 1 - b));
        }
        TcSurface s{d.pixels.data(), normal.Width(), normal.Height(), d.rowBytes, format,
                    look.tcOrder, InkValue(look.colours.ink), InkValue(look.colours.paper), mode};
        for (std::size_t k = 0; k < lines.size(); ++k) {
          long pen = 3 * penX;
          ASSERT_EQ(TcDrawRun(&tc, &s, &clip, &pen, static_cast<long>(k) * layout.lineStep,
                              reinterpret_cast<const unsigned char*>(lines[k].data()),
                              static_cast<unsigned>(lines[k].size())),
                    TC_OK);
        }
        EXPECT_EQ(Compare(d, want, format), "same") << "format " << format;
      }
    }
  }
}

// The example's DrawParagraph (device/examples/palm/TriChromePage.c, which device/README.md shows)
// draws a paragraph into a box as the preview draws the lines TcWrapLine makes of it: each
// line's top a line step under the last, its pen at the box's left edge, nothing outside the
// box (a line cut by its bottom edge shows its top rows), and it returns the row under the
// last line it started.
TEST_P(DevicePreviewMatch, TheExamplesParagraphIsThePreviewOfItsLinesInTheBox) {
  const RealFont& f = GetParam();
  const Font font = MakeFont(f.file, f.points);
  Bitmap strike;
  const FontRecordPtr record = WriteFont(font, strike);
  const std::string bytes = ConvertedRecord(font);
  TcFont tc{};
  ASSERT_EQ(TcCheckFont(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &tc),
            TC_OK);
  std::string paragraph;
  for (const std::string& line : SampleLines(*record)) paragraph += line + " ";
  const long step = tc.height + tc.leading;
  const TcRect box{5, 3, 5 + 70, 3 + 3 * step + tc.height / 2};
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < paragraph.size();) {
    unsigned drawn = 0;
    const unsigned used =
        TcWrapLine(&tc, reinterpret_cast<const unsigned char*>(paragraph.data()) + at,
                   static_cast<unsigned>(paragraph.size() - at), 3 * (box.right - box.left), &drawn);
    lines.push_back(paragraph.substr(at, drawn));
    at += used;
  }
  ASSERT_GT(lines.size(), 4u) << "the box must cut the paragraph";
  const int width = 90, height = static_cast<int>(box.bottom) + 6;
  preview::RgbImage want(width, height, Rgb{0xFF, 0xFF, 0xFF});
  for (std::size_t k = 0; k < 4; ++k) {
    const preview::TextLayout one = preview::LayOutText(*record, strike, lines[k]);
    const preview::RgbImage image = preview::Paint(one, strike, {preview::SubpixelOrder::rgb,
                                                                 preview::kBlackOnWhite});
    for (int row = 0; row < image.Height(); ++row) {
      const long y = box.top + static_cast<long>(k) * step + row;
      if (y >= box.bottom) break;
      for (long j = 0; j < 3L * image.Width(); ++j) {
        const long column = 3 * box.left + one.firstColumn + j;
        if (column < 3 * box.left || column >= 3 * box.right) continue;
        if (ChannelOf(image, static_cast<int>(j / 3), row, static_cast<int>(j % 3)) != 0) continue;
        SetChannel(want, static_cast<int>(column / 3), static_cast<int>(y), static_cast<int>(column % 3), 0);
      }
    }
  }
  Drawn d;
  d.rowBytes = 4L * width;
  d.pixels.assign(static_cast<std::size_t>(d.rowBytes * height), 0xFF);
  for (std::size_t i = 0; i < d.pixels.size(); i += 4) d.pixels[i] = 0;  // X R G B: white
  const TcSurface s{d.pixels.data(), width, height, d.rowBytes, TC_XRGB32_BE, TC_ORDER_RGB,
                    0x000000, 0xFFFFFF, TC_DRAW_OVER};
  long bottom = 0;
  EXPECT_EQ(DrawParagraph(&tc, &s, &box, reinterpret_cast<const unsigned char*>(paragraph.data()),
                          static_cast<unsigned>(paragraph.size()), &bottom),
            TC_OK);
  EXPECT_EQ(bottom, box.top + 4 * step);
  EXPECT_EQ(Compare(d, want, TC_XRGB32_BE), "same");
}

// A line truncated with TcTruncate and drawn in two runs, the text and then the ellipsis
// from the pen the first run returned, equals the preview of the kept codes and the ellipsis,
// and fits the width.
TEST_P(DevicePreviewMatch, TruncatedLineEndsWithTheEllipsis) {
  const RealFont& f = GetParam();
  const Font font = MakeFont(f.file, f.points);
  Bitmap strike;
  const FontRecordPtr record = WriteFont(font, strike);
  const std::string bytes = ConvertedRecord(font);
  TcFont tc{};
  ASSERT_EQ(TcCheckFont(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &tc),
            TC_OK);
  const std::string line = SampleLines(*record).front();
  const auto* codes = reinterpret_cast<const unsigned char*>(line.data());
  const long kColumns = 3 * 50;
  int ellipsis = 0;
  const unsigned kept = TcTruncate(&tc, codes, static_cast<unsigned>(line.size()), kColumns, &ellipsis);
  ASSERT_EQ(ellipsis, 1);
  const std::string shown = line.substr(0, kept) + "\x85";
  EXPECT_LE(TcTextColumns(&tc, reinterpret_cast<const unsigned char*>(shown.data()),
                          static_cast<unsigned>(shown.size())),
            kColumns);
  const preview::TextLayout layout = preview::LayOutText(*record, strike, shown);
  const long penX = static_cast<long>(-layout.firstColumn / 3);
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    const preview::RgbImage image = preview::Paint(layout, strike, {look.order, look.colours});
    Drawn d = DrawLine(tc, "", image, 0, TC_XRGB32_LE, look.tcOrder, look.colours);
    TcSurface s{d.pixels.data(), image.Width(), image.Height(), d.rowBytes, TC_XRGB32_LE,
                look.tcOrder, InkValue(look.colours.ink), 0, TC_DRAW_OVER};
    long pen = 3 * penX;
    ASSERT_EQ(TcDrawRun(&tc, &s, nullptr, &pen, 0, codes, kept), TC_OK);
    const unsigned char dots = TC_ELLIPSIS;
    ASSERT_EQ(TcDrawRun(&tc, &s, nullptr, &pen, 0, &dots, 1), TC_OK);
    EXPECT_EQ(Compare(d, image, TC_XRGB32_LE), "same");
  }
}

INSTANTIATE_TEST_SUITE_P(RealFonts, DevicePreviewMatch, testing::ValuesIn(kRealFonts),
                         [](const testing::TestParamInfo<RealFont>& param) {
                           return std::string(param.param.label) +
                                  std::to_string(param.param.points);
                         });

}  // namespace
}  // namespace trichrome::test
