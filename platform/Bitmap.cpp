// SPDX-License-Identifier: MIT
#include "platform/Bitmap.h"

#include "platform/RowBytes.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace trichrome {

void Bitmap::SetWidth(int width) { Resize(width, height_); }
void Bitmap::SetHeight(int height) { Resize(width_, height); }

void Bitmap::Resize(int width, int height) {
  if (width < 0 || height < 0) throw BitmapError("Invalid bitmap size");
  if (width == width_ && height == height_) return;
  // Rows are padded to 32 bits, as in a device-independent bitmap.
  const std::size_t stride = PaddedRowBytes(static_cast<std::size_t>(width));
  const int rows = std::min(height, height_);
  // New pixels come out of value-initialised storage, so they start at 0.
  if (stride == stride_) {
    bits_.resize(stride * static_cast<std::size_t>(height));
  } else if (stride < stride_) {
    // Narrower rows move forward within the same storage: no new memory to touch.
    for (int y = 1; y < rows; ++y) {
      std::memmove(bits_.data() + stride * y, bits_.data() + stride_ * y, stride);
    }
    bits_.resize(stride * static_cast<std::size_t>(height));
    std::fill(bits_.begin() + static_cast<std::ptrdiff_t>(stride * rows), bits_.end(), std::uint8_t{0});
  } else {
    std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(height));
    // Rows of no bytes (a bitmap 0 wide) have nothing to copy, and no storage to copy from.
    for (int y = 0; stride_ > 0 && y < rows; ++y) {
      std::memcpy(bits.data() + stride * y, bits_.data() + stride_ * y, stride_);
    }
    bits_.swap(bits);
  }
  stride_ = stride;
  // A narrower bitmap must not keep pixels past its new right edge in its rows' padding.
  if (width < width_) {
    const std::size_t used = BytesOfBits(static_cast<std::size_t>(width));
    const auto tailMask = static_cast<std::uint8_t>(width % 8 ? 0xFF00 >> (width % 8) : 0xFF);
    for (int y = 0; y < rows; ++y) {
      std::uint8_t* row = bits_.data() + stride_ * y;
      if (width % 8) row[used - 1] &= tailMask;
      std::fill(row + used, row + stride_, std::uint8_t{0});
    }
  }
  width_ = width;
  height_ = height;
}

std::uint8_t* Bitmap::ScanLine(int row) {
  return const_cast<std::uint8_t*>(std::as_const(*this).ScanLine(row));
}

const std::uint8_t* Bitmap::ScanLine(int row) const {
  if (row < 0 || row >= height_) throw BitmapError("Scan line index out of range");
  return bits_.data() + stride_ * static_cast<std::size_t>(row);
}

}  // namespace trichrome
