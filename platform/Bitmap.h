// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace trichrome {

// An error of the bitmap itself, such as a row outside the bitmap.
class BitmapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A one-bit-per-pixel bitmap. Row 0 is the top row; in a row, pixel x is bit 7 - (x mod 8)
// of byte x div 8. Bits past the width in a row's last byte are kept 0.
class Bitmap {
 public:
  // Pixels. Setting either keeps the pixels of the area that the old and new sizes share;
  // new pixels are 0. A negative size is a BitmapError.
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width);
  void SetHeight(int height);

  // The bytes of a row, at least (Width() + 7) / 8 of them, owned by the bitmap and valid
  // until its size changes. A row outside 0 to Height() - 1 is a BitmapError,
  // "Scan line index out of range".
  std::uint8_t* ScanLine(int row);
  const std::uint8_t* ScanLine(int row) const;

 private:
  void Resize(int width, int height);

  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint8_t> bits_;
};

}  // namespace trichrome
