// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "platform/Bitmap.h"

namespace trichrome {

// Bit n of a row of bits is bit 7 - (n mod 8) of byte n div 8.
std::uint8_t GetBit(const std::uint8_t* row, std::uint32_t bit);
// Sets the bit for a nonzero value, clears it for 0; the byte's other bits stay.
void SetBit(std::uint8_t* row, std::uint32_t bit, std::uint8_t value);

// Copies a glyph image (rows padded to 32 bits, most significant bit first) into the
// strike with its top left pixel at (column, row). Every bit of the image's box replaces
// the strike's bit beneath it; bits outside the box stay. A row outside the strike is a
// BitmapError; the image must lie within the strike's width.
void CopyGlyphBits(const std::uint8_t* image, Bitmap& strike, std::int32_t column,
                   std::int32_t row, std::uint32_t width, std::uint32_t height);

// Sets every bit of the strike to 0.
void ClearStrike(Bitmap& strike);

}  // namespace trichrome
