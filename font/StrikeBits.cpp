#include "font/StrikeBits.h"

#include <cstring>

namespace trichrome {
namespace {

// Copies `width` bits from the start of `src` to bit `column` on of `dst`. The image's
// bytes are moved whole, shifted into place, with masks at both ends so that every bit of
// the box is replaced and no bit outside it changes: the same result as a bit-by-bit copy.
void CopyRowBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t column, std::uint32_t width) {
  const std::uint32_t shift = column & 7;
  std::uint8_t* d = dst + (column >> 3);
  const std::uint32_t whole = width / 8;
  const std::uint32_t tail = width & 7;
  if (shift == 0) {
    std::memcpy(d, src, whole);
    if (tail) {
      const auto mask = static_cast<std::uint8_t>(0xFF00 >> tail);
      d[whole] = static_cast<std::uint8_t>((d[whole] & ~mask) | (src[whole] & mask));
    }
    return;
  }
  const std::uint32_t bytes = whole + (tail ? 1 : 0);
  for (std::uint32_t k = 0; k < bytes; ++k) {
    const unsigned mask = k < whole ? 0xFFu : (0xFF00u >> tail) & 0xFFu;
    const unsigned bits = src[k] & mask;
    d[k] = static_cast<std::uint8_t>((d[k] & ~(mask >> shift)) | (bits >> shift));
    const unsigned spill = (mask << (8 - shift)) & 0xFFu;
    if (spill) d[k + 1] = static_cast<std::uint8_t>((d[k + 1] & ~spill) | ((bits << (8 - shift)) & 0xFFu));
  }
}

}  // namespace

std::uint8_t GetBit(const std::uint8_t* row, std::uint32_t bit) {
  return static_cast<std::uint8_t>((row[bit / 8] >> (7 - bit % 8)) & 1);
}

void SetBit(std::uint8_t* row, std::uint32_t bit, std::uint8_t value) {
  const auto mask = static_cast<std::uint8_t>(0x80 >> (bit % 8));
  if (value) {
    row[bit / 8] |= mask;
  } else {
    row[bit / 8] &= static_cast<std::uint8_t>(~mask);
  }
}

void CopyGlyphBits(const std::uint8_t* image, Bitmap& strike, std::int32_t column, std::int32_t row,
                   std::uint32_t width, std::uint32_t height) {
  const std::size_t stride = (width + 31) / 32 * 4;
  for (std::uint32_t i = 0; i < height; ++i) {
    std::uint8_t* line = strike.ScanLine(row + static_cast<std::int32_t>(i));
    CopyRowBits(image + stride * i, line, static_cast<std::uint32_t>(column), width);
  }
}

void ClearStrike(Bitmap& strike) {
  const int width = strike.Width();
  const std::size_t bytes = (static_cast<std::size_t>(width) + 7) / 8;
  for (int row = 0; row < strike.Height(); ++row) {
    std::memset(strike.ScanLine(row), 0, bytes);
  }
}

Palette CreateStrikePalette() {
  return Palette{{PaletteEntry{0, 0, 0, 0}, PaletteEntry{255, 255, 255, 0}}};
}

}  // namespace trichrome
