// SPDX-License-Identifier: MIT
#include "preview/RgbImage.h"

#include <algorithm>
#include <string>

namespace trichrome::preview {

void CheckImageSize(std::int64_t width, std::int64_t height) {
  if (width < 0 || height < 0) throw std::invalid_argument("negative image size");
  if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels) {
    throw PreviewTooLarge("The preview would be " + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels; at most " +
                          std::to_string(kMaxImagePixels) + " pixels and " +
                          std::to_string(kMaxImageSide) + " on a side are drawn.");
  }
}

RgbImage::RgbImage(std::int64_t width, std::int64_t height, Rgb fill) {
  CheckImageSize(width, height);
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  if (fill.red == fill.green && fill.green == fill.blue) {
    pixels_.assign(RowBytes() * static_cast<std::size_t>(height_), fill.red);
    return;
  }
  // One row pixel by pixel, then whole rows copied.
  pixels_.resize(RowBytes() * static_cast<std::size_t>(height_));
  if (height_ == 0) return;
  for (std::size_t i = 0; i < RowBytes(); i += 3) {
    pixels_[i] = fill.red;
    pixels_[i + 1] = fill.green;
    pixels_[i + 2] = fill.blue;
  }
  for (int y = 1; y < height_; ++y) std::copy(Row(0), Row(0) + RowBytes(), Row(y));
}

Rgb RgbImage::Pixel(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) {
    throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") outside the image");
  }
  const std::uint8_t* p = Row(y) + 3 * static_cast<std::size_t>(x);
  return {p[0], p[1], p[2]};
}

}  // namespace trichrome::preview
