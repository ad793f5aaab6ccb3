// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "preview/Colours.h"

namespace trichrome::preview {

// A picture too large to draw; what() gives its size and the limit.
class PreviewTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most pixels a preview image holds (about 100 MB of RGB), so that no text or zoom can
// exhaust memory.
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 25;
// The most pixels on either side, which also keeps every size an int and a PNG dimension.
inline constexpr std::int64_t kMaxImageSide = std::int64_t{1} << 16;

// An 8-bit RGB picture: rows from the top, each Width() pixels of red, green and blue bytes
// with no padding. The image owns its pixels.
class RgbImage {
 public:
  RgbImage() = default;
  // A width x height image filled with `fill`. A size above the limits is PreviewTooLarge;
  // a negative one std::invalid_argument.
  RgbImage(std::int64_t width, std::int64_t height, Rgb fill);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 3 x Width() bytes: the bytes of one row.
  std::size_t RowBytes() const { return 3 * static_cast<std::size_t>(width_); }
  // The bytes of row y (0 to Height() - 1), unchecked; valid while the image lives.
  std::uint8_t* Row(int y) { return pixels_.data() + RowBytes() * static_cast<std::size_t>(y); }
  const std::uint8_t* Row(int y) const {
    return pixels_.data() + RowBytes() * static_cast<std::size_t>(y);
  }
  // All rows, top first: Height() x RowBytes() bytes.
  const std::vector<std::uint8_t>& Bytes() const { return pixels_; }
  // The colour of pixel (x, y); outside the image a std::out_of_range.
  Rgb Pixel(int x, int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

// Throws PreviewTooLarge when a width x height picture exceeds the limits above.
void CheckImageSize(std::int64_t width, std::int64_t height);

}  // namespace trichrome::preview
