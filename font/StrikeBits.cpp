#include "font/StrikeBits.h"

#include <cstring>

#include "platform/RowBytes.h"

namespace trichrome {
namespace {

// Copies `width` bits from the start of `src` to bit `column` on of `dst`. The image's
// bytes are shifted into place and stored whole; only the first and the last byte that the
// box touches are merged under a mask. Every bit of the box is replaced and no bit outside
// it changes: the same result as a bit-by-bit copy, whatever lies past the image's width.
void CopyRowBits(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t column, std::uint32_t width) {
  const std::uint32_t shift = column & 7;
  const auto srcBytes = static_cast<std::uint32_t>(BytesOfBits(width));
  const std::uint32_t end = shift + width;  // bit after the box, counted from dst's first byte
  const auto dstBytes = static_cast<std::uint32_t>(BytesOfBits(end));
  std::uint8_t* d = dst + (column >> 3);
  auto source = [&](std::uint32_t i) -> unsigned { return i < srcBytes ? src[i] : 0u; };
  auto shifted = [&](std::uint32_t i) -> std::uint8_t {
    if (shift == 0) return static_cast<std::uint8_t>(source(i));
    const unsigned high = i > 0 ? source(i - 1) << (8 - shift) : 0u;
    return static_cast<std::uint8_t>(high | (source(i) >> shift));
  };
  const auto firstMask = static_cast<std::uint8_t>(0xFFu >> shift);
  const auto lastMask = static_cast<std::uint8_t>(end % 8 ? 0xFF00u >> (end % 8) : 0xFFu);
  auto merge = [&](std::uint32_t i, std::uint8_t mask) {
    d[i] = static_cast<std::uint8_t>((d[i] & ~mask) | (shifted(i) & mask));
  };
  if (dstBytes == 1) {
    merge(0, static_cast<std::uint8_t>(firstMask & lastMask));
    return;
  }
  merge(0, firstMask);
  if (shift == 0) {
    std::memcpy(d + 1, src + 1, dstBytes - 2);
  } else {
    for (std::uint32_t i = 1; i + 1 < dstBytes; ++i) {
      d[i] = static_cast<std::uint8_t>((src[i - 1] << (8 - shift)) | (src[i] >> shift));
    }
  }
  merge(dstBytes - 1, lastMask);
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
  const std::size_t stride = PaddedRowBytes(width);
  for (std::uint32_t i = 0; i < height; ++i) {
    std::uint8_t* line = strike.ScanLine(row + static_cast<std::int32_t>(i));
    CopyRowBits(image + stride * i, line, static_cast<std::uint32_t>(column), width);
  }
}

void ClearStrike(Bitmap& strike) {
  const int width = strike.Width();
  const std::size_t bytes = BytesOfBits(static_cast<std::size_t>(width));
  if (bytes == 0) return;  // no row has a byte to clear
  for (int row = 0; row < strike.Height(); ++row) {
    std::memset(strike.ScanLine(row), 0, bytes);
  }
}

}  // namespace trichrome
