// SPDX-License-Identifier: MIT
#include "preview/Magnify.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace trichrome::preview {

RgbImage Magnify(const RgbImage& device, int zoom, SubpixelOrder order) {
  if (zoom < kMinZoom || zoom > kMaxZoom) {
    throw std::invalid_argument("zoom " + std::to_string(zoom) + " outside 1 to 12");
  }
  if (zoom == 1) return device;
  RgbImage image(std::int64_t{device.Width()} * zoom, std::int64_t{device.Height()} * zoom,
                 Rgb{0, 0, 0});
  // The channel that each column within a magnified pixel shows.
  const int outer = (zoom + 1) / 3;
  int channelOf[kMaxZoom];
  for (int x = 0; x < zoom; ++x) {
    const int position = x < outer ? 0 : x < zoom - outer ? 1 : 2;
    channelOf[x] = ChannelAt(position, order);
  }
  for (int y = 0; y < device.Height(); ++y) {
    const std::uint8_t* in = device.Row(y);
    std::uint8_t* out = image.Row(y * zoom);
    for (int x = 0; x < device.Width(); ++x) {
      for (int k = 0; k < zoom; ++k) {
        const int channel = channelOf[k];
        out[3 * (x * zoom + k) + channel] = in[3 * x + channel];
      }
    }
    // The other rows of the magnified pixel are copies of its first.
    for (int k = 1; k < zoom; ++k) {
      std::copy(out, out + image.RowBytes(), image.Row(y * zoom + k));
    }
  }
  return image;
}

}  // namespace trichrome::preview
