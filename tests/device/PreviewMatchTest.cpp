// The handheld's renderer gives the preview library's pixels, on records of the real
// conversion: in 32 bits exactly, in 5-6-5 the preview's image reduced to 5-6-5.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConvertedRecord.h"
#include "TriChromeDraw.h"
#include "platform/CodePage.h"
#include "preview/Layout.h"
#include "preview/Paint.h"
#include "preview/SampleText.h"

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
               long penX, int format, int order, const preview::Colours& colours) {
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
              InkValue(colours.ink), InkValue(colours.paper), TC_DRAW_OVER};
  EXPECT_EQ(TcDrawText(&font, &s, penX, 0, reinterpret_cast<const unsigned char*>(line.data()),
                       static_cast<unsigned>(line.size())),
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

TEST_P(DevicePreviewMatch, SampleTextLineByLine) {
  const RealFont& f = GetParam();
  const Font font = MakeFont(f.file, f.points);
  Bitmap strike;
  const FontRecordPtr record = WriteFont(font, strike);
  const std::string bytes = ConvertedRecord(font);
  TcFont tc{};
  ASSERT_EQ(TcCheckFont(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &tc),
            TC_OK);
  for (const std::string& line : SampleLines(*record)) {
    const preview::TextLayout layout = preview::LayOutText(*record, strike, line);
    const long penX = static_cast<long>(-layout.firstColumn / 3);
    for (const Look& look : kLooks) {
      SCOPED_TRACE(line + ", " + look.name);
      const preview::RgbImage image = preview::Paint(layout, strike, {look.order, look.colours});
      for (int format : {TC_XRGB32_BE, TC_XRGB32_LE, TC_RGB565_BE, TC_RGB565_LE}) {
        const Drawn d = DrawLine(tc, line, image, penX, format, look.tcOrder, look.colours);
        EXPECT_EQ(Compare(d, image, format), "same") << "format " << format;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RealFonts, DevicePreviewMatch, testing::ValuesIn(kRealFonts),
                         [](const testing::TestParamInfo<RealFont>& param) {
                           return std::string(param.param.label) +
                                  std::to_string(param.param.points);
                         });

}  // namespace
}  // namespace trichrome::test
