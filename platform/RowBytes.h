// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace trichrome {

// Bytes that hold `bits` one-bit pixels, the last byte possibly partial: a strike row in
// the file, the used part of a bitmap row, a row of a FreeType bitmap.
constexpr std::size_t BytesOfBits(std::size_t bits) { return (bits + 7) / 8; }

// Bytes of a row of `bits` pixels padded to a multiple of 32 bits, as the rows of a
// bitmap and of a glyph image are stored in memory.
constexpr std::size_t PaddedRowBytes(std::size_t bits) { return (bits + 31) / 32 * 4; }

}  // namespace trichrome
