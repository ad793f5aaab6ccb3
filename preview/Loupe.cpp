// SPDX-License-Identifier: MIT
#include "preview/Loupe.h"

#include <stdexcept>
#include <string>

#include "preview/Magnify.h"

namespace trichrome::preview {
namespace {

void Put(RgbImage& image, std::int64_t x, std::int64_t y, Rgb colour) {
  if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return;
  std::uint8_t* p = image.Row(static_cast<int>(y)) + 3 * x;
  p[0] = colour.red;
  p[1] = colour.green;
  p[2] = colour.blue;
}

void FillRect(RgbImage& image, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
              Rgb colour) {
  for (std::int64_t j = y; j < y + h; ++j) {
    for (std::int64_t i = x; i < x + w; ++i) Put(image, i, j, colour);
  }
}

void Column(RgbImage& image, std::int64_t x, Rgb colour) {
  FillRect(image, x, 0, 1, image.Height(), colour);
}

void Row(RgbImage& image, std::int64_t y, Rgb colour) {
  FillRect(image, 0, y, image.Width(), 1, colour);
}

// Each stripe `zoom` wide: the screen under the magnifier.
RgbImage Screen(const RgbImage& device, int zoom, SubpixelOrder order) {
  const int cell = 3 * zoom;
  RgbImage image(std::int64_t{device.Width()} * cell, std::int64_t{device.Height()} * cell,
                 Rgb{0, 0, 0});
  for (int y = 0; y < device.Height(); ++y) {
    const std::uint8_t* in = device.Row(y);
    std::uint8_t* out = image.Row(y * cell);
    for (int x = 0; x < device.Width(); ++x) {
      for (int k = 0; k < cell; ++k) {
        const int channel = ChannelAt(k / zoom, order);
        out[3 * (static_cast<std::int64_t>(x) * cell + k) + channel] = in[3 * x + channel];
      }
    }
    for (int k = 1; k < cell; ++k) {
      std::copy(out, out + image.RowBytes(), image.Row(y * cell + k));
    }
  }
  return image;
}

RgbImage Pixels(const RgbImage& device, int zoom) {
  const int cell = 3 * zoom;
  RgbImage image(std::int64_t{device.Width()} * cell, std::int64_t{device.Height()} * cell,
                 Rgb{0, 0, 0});
  for (int y = 0; y < device.Height(); ++y) {
    for (int x = 0; x < device.Width(); ++x) {
      FillRect(image, std::int64_t{x} * cell, std::int64_t{y} * cell, cell, cell,
               device.Pixel(x, y));
    }
  }
  if (zoom >= kPixelGridZoom) {
    for (int x = 0; x < device.Width(); ++x) Column(image, std::int64_t{x} * cell, kPixelGrid);
    for (int y = 0; y < device.Height(); ++y) Row(image, std::int64_t{y} * cell, kPixelGrid);
  }
  return image;
}

RgbImage Bits(const TextLayout& layout, const Bitmap& strike, int ascent, int zoom) {
  // Painted red-green-blue in black on white, sub-pixel j of a pixel is channel j, which is
  // 0 exactly where a strike bit is lit.
  const RgbImage device = Paint(layout, strike, {SubpixelOrder::rgb, kBlackOnWhite});
  const int cell = 3 * zoom;
  RgbImage image(std::int64_t{device.Width()} * cell, std::int64_t{device.Height()} * cell,
                 kBitsPaper);
  for (int y = 0; y < device.Height(); ++y) {
    const std::uint8_t* in = device.Row(y);
    for (std::int64_t column = 0; column < 3 * std::int64_t{device.Width()}; ++column) {
      if (in[column] == 0) {
        FillRect(image, column * zoom, std::int64_t{y} * cell, zoom, cell, kBitsInk);
      }
    }
  }
  if (zoom >= 3) {
    for (std::int64_t column = 0; column < 3 * std::int64_t{device.Width()}; ++column) {
      if (column % 3 != 0) Column(image, column * zoom, kSubpixelLine);
    }
  }
  if (zoom >= 2) {
    for (int x = 0; x < device.Width(); ++x) Column(image, std::int64_t{x} * cell, kPixelLine);
    for (int y = 0; y < device.Height(); ++y) Row(image, std::int64_t{y} * cell, kPixelLine);
  }
  for (int line = 0; line < layout.lines; ++line) {
    Row(image, (std::int64_t{line} * layout.lineStep + ascent) * cell, kBaseline);
  }
  for (const PenMark& pen : layout.pens) {
    FillRect(image, (pen.column - layout.firstColumn) * zoom,
             std::int64_t{pen.line} * layout.lineStep * cell, 1,
             std::int64_t{layout.rows} * cell, kPenMark);
  }
  return image;
}

}  // namespace

RgbImage DrawLoupe(const TextLayout& layout, const Bitmap& strike, const PaintStyle& style,
                   int ascent, int zoom, LoupeView view) {
  if (zoom < kMinZoom || zoom > kMaxZoom) {
    throw std::invalid_argument("zoom " + std::to_string(zoom) + " outside 1 to 12");
  }
  CheckImageSize(layout.Width() * 3 * zoom, layout.Height() * 3 * zoom);
  switch (view) {
    case LoupeView::screen:
      return Screen(Paint(layout, strike, style), zoom, style.order);
    case LoupeView::pixels:
      return Pixels(Paint(layout, strike, style), zoom);
    case LoupeView::bits:
      break;
  }
  return Bits(layout, strike, ascent, zoom);
}

}  // namespace trichrome::preview
