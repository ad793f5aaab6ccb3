#pragma once

#include <bit>
#include <cstdint>

namespace trichrome {

// The 16-bit value with its two bytes exchanged.
constexpr std::uint16_t SwapWord(std::uint16_t value) {
  return static_cast<std::uint16_t>((value << 8) | (value >> 8));
}

// The 32-bit value with its four bytes in reverse order.
constexpr std::uint32_t SwapLong(std::uint32_t value) {
  return (value << 24) | ((value << 8) & 0x00FF0000u) | ((value >> 8) & 0x0000FF00u) |
         (value >> 24);
}

// The value whose bytes, as this machine holds them in memory, are the big-endian form of
// `value`: swapped on a little-endian host, as it is on a big-endian one.
constexpr std::uint16_t BigEndianWord(std::uint16_t value) {
  return std::endian::native == std::endian::little ? SwapWord(value) : value;
}

// The 32-bit counterpart of BigEndianWord.
constexpr std::uint32_t BigEndianLong(std::uint32_t value) {
  return std::endian::native == std::endian::little ? SwapLong(value) : value;
}

}  // namespace trichrome
