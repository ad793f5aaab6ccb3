// SPDX-License-Identifier: MIT
#include "font/StrikeBits.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/RowBytes.h"

namespace trichrome {
namespace {

std::uint64_t LoadBigEndian64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}

void StoreBigEndian64(std::uint8_t* p, std::uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  std::memcpy(p, &v, 8);
}

// Copies `width` bits from the start of `src` to bit `column` on of `dst`, 32 image columns
// at a time: each is shifted into place and merged under a mask with one 64-bit read and
// write where eight bytes from the first byte it touches lie within the row (else byte by
// byte). Every bit of the box is replaced and no bit outside it changes, whatever lies past
// the image's width in its last word. The image's rows are padded to 32 bits, so every
// 32-bit read is inside it.
void CopyRowWords(const std::uint8_t* src, std::uint8_t* dst, const std::uint8_t* rowEnd, std::uint32_t column,
                  std::uint32_t width) {
  const std::uint32_t shift = column & 7;
  std::uint8_t* d = dst + (column >> 3);
  for (std::uint32_t done = 0; done < width; done += 32) {
    const std::uint32_t bits = std::min<std::uint32_t>(32, width - done);
    std::uint32_t word;
    std::memcpy(&word, src + done / 8, 4);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
    const std::uint64_t mask = (~std::uint64_t{0} << (64 - bits)) >> shift;
    const std::uint64_t value = (std::uint64_t{word} << 32 >> shift) & mask;
    std::uint8_t* p = d + done / 8;
    if (rowEnd - p >= 8) {
      StoreBigEndian64(p, (LoadBigEndian64(p) & ~mask) | value);
      continue;
    }
    for (int b = 0; b < 5; ++b) {  // 32 bits shifted by up to 7 touch at most 5 bytes
      const auto m = static_cast<std::uint8_t>(mask >> (56 - 8 * b));
      if (m) p[b] = static_cast<std::uint8_t>((p[b] & ~m) | (static_cast<std::uint8_t>(value >> (56 - 8 * b)) & m));
    }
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
  const std::size_t stride = PaddedRowBytes(width);
  const std::size_t lineBytes = BytesOfBits(static_cast<std::size_t>(strike.Width()));
  for (std::uint32_t i = 0; i < height; ++i) {
    std::uint8_t* line = strike.ScanLine(row + static_cast<std::int32_t>(i));
    CopyRowWords(image + stride * i, line, line + lineBytes, static_cast<std::uint32_t>(column), width);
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
