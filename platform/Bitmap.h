#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace trichrome {

// An error of the bitmap itself, such as a row outside the bitmap.
class BitmapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PixelFormat : std::uint8_t { pf1bit };

// One colour of a palette, 8 bits a channel.
struct PaletteEntry {
  std::uint8_t red, green, blue, flags;
};

// The colours behind the pixel values; entry n is the colour of value n.
struct Palette {
  std::vector<PaletteEntry> entries;
};

// A one-bit-per-pixel bitmap. Row 0 is the top row; in a row, pixel x is bit 7 - (x mod 8)
// of byte x div 8. Bits past the width in a row's last byte are kept 0.
class Bitmap {
 public:
  void SetPixelFormat(PixelFormat format) { format_ = format; }
  PixelFormat GetPixelFormat() const { return format_; }

  // Pixels. Setting either keeps the pixels of the area that the old and new sizes share;
  // new pixels are 0. A negative size is a BitmapError.
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width);
  void SetHeight(int height);

  // The bitmap takes the palette over and drops the one it had.
  void SetPalette(Palette palette) { palette_ = std::move(palette); }
  const Palette& GetPalette() const { return palette_; }

  // The bytes of a row, at least (Width() + 7) / 8 of them, owned by the bitmap and valid
  // until its size changes. A row outside 0 to Height() - 1 is a BitmapError,
  // "Scan line index out of range".
  std::uint8_t* ScanLine(int row);
  const std::uint8_t* ScanLine(int row) const;

 private:
  void Resize(int width, int height);

  PixelFormat format_ = PixelFormat::pf1bit;
  int width_ = 0;
  int height_ = 0;
  std::size_t stride_ = 0;
  std::vector<std::uint8_t> bits_;
  Palette palette_;
};

}  // namespace trichrome
