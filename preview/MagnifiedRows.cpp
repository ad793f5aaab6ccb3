// SPDX-License-Identifier: MIT
#include "preview/MagnifiedRows.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/PngFile.h"
#include "preview/Magnify.h"

namespace trichrome::preview {
namespace {

// The index of `colour` in `colours`, added at the end when it is new.
std::size_t IndexOf(std::vector<Rgb>& colours, Rgb colour) {
  const auto found = std::find(colours.begin(), colours.end(), colour);
  if (found != colours.end()) return static_cast<std::size_t>(found - colours.begin());
  colours.push_back(colour);
  return colours.size() - 1;
}

// The colour of a device pixel under the stripe of `channel`: that channel alone.
Rgb Stripe(Rgb colour, int channel) {
  return {channel == 0 ? colour.red : std::uint8_t{0}, channel == 1 ? colour.green : std::uint8_t{0},
          channel == 2 ? colour.blue : std::uint8_t{0}};
}

// The device pixels' colours, in the order first met; a preview has at most eight.
std::vector<Rgb> DeviceColours(const RgbImage& device) {
  std::vector<Rgb> colours;
  Rgb last{0, 0, 0};
  bool any = false;
  for (int y = 0; y < device.Height(); ++y) {
    const std::uint8_t* p = device.Row(y);
    for (int x = 0; x < device.Width(); ++x, p += 3) {
      const Rgb colour{p[0], p[1], p[2]};
      if (any && colour == last) continue;
      IndexOf(colours, colour);
      last = colour;
      any = true;
    }
  }
  return colours;
}

}  // namespace

MagnifiedRows::MagnifiedRows(const RgbImage& device, int zoom, SubpixelOrder order)
    : device_(device), zoom_(zoom) {
  if (zoom < kMinZoom || zoom > kMaxZoom) {
    throw std::invalid_argument("zoom " + std::to_string(zoom) + " outside 1 to 12");
  }
  const std::int64_t width = std::int64_t{device.Width()} * zoom;
  const std::int64_t height = std::int64_t{device.Height()} * zoom;
  CheckImageSize(width, height);
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  deviceColours_ = DeviceColours(device);
  // As Magnify: the channel that each column within a magnified pixel shows.
  const int outer = (zoom + 1) / 3;
  for (const Rgb& colour : deviceColours_) {
    for (int k = 0; k < zoom; ++k) {
      const int position = k < outer ? 0 : k < zoom - outer ? 1 : 2;
      const Rgb shown = zoom == 1 ? colour : Stripe(colour, ChannelAt(position, order));
      stripe_.push_back(static_cast<std::uint8_t>(IndexOf(palette_, shown)));
      if (palette_.size() > kMaxColours) {
        throw std::length_error("more colours than a palette holds");
      }
    }
  }
  row_.resize(static_cast<std::size_t>(width_));
}

const std::uint8_t* MagnifiedRows::Row(int y) {
  const int deviceRow = y / zoom_;
  if (deviceRow == rowOf_) return row_.data();
  const std::uint8_t* in = device_.Row(deviceRow);
  std::uint8_t* out = row_.data();
  std::size_t colour = 0;
  for (int x = 0; x < device_.Width(); ++x, in += 3) {
    const Rgb pixel{in[0], in[1], in[2]};
    if (!(pixel == deviceColours_[colour])) {
      colour = static_cast<std::size_t>(
          std::find(deviceColours_.begin(), deviceColours_.end(), pixel) - deviceColours_.begin());
    }
    out = std::copy_n(stripe_.data() + colour * static_cast<std::size_t>(zoom_), zoom_, out);
  }
  rowOf_ = deviceRow;
  return row_.data();
}

void WritePng(const std::string& path, MagnifiedRows& rows, FileDevice* device) {
  std::vector<PngColour> palette;
  for (const Rgb& colour : rows.Palette()) palette.push_back({colour.red, colour.green, colour.blue});
  WriteIndexedPngFile(path, rows.Width(), rows.Height(), palette,
                      [&rows](int y) { return rows.Row(y); }, device);
}

}  // namespace trichrome::preview
