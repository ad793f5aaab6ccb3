// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"

namespace trichrome::test {

// A rendered record for the codes first..last with `height` rows, the fields a finished
// conversion would have set, and glyph entries that differ from code to code.
inline FontRecordPtr MakeRecord(std::uint8_t first, std::uint8_t last, std::uint8_t height,
                                std::uint16_t strikeWidth) {
  FontRecordPtr record = AllocateFontRecord(first, last);
  FontHeader& h = record->header;
  h.glyphTableOffset = 60;
  h.strikeOffset = static_cast<std::uint16_t>(record->BlockSize());
  h.pointSize = 12;
  h.height = height;
  h.ascent = static_cast<std::uint8_t>(height - height / 4);
  h.descent = static_cast<std::uint8_t>(height / 4);
  h.defaultChar = first;
  h.strikeWidth = strikeWidth;
  for (int code = first; code <= last; ++code) {
    GlyphEntry& e = record->Entry(code);
    e.offset = static_cast<std::uint16_t>(code * 7);
    e.width = static_cast<std::uint8_t>(code);
    e.leftBearing = static_cast<std::int8_t>(code - 128);
    e.rightBearing = static_cast<std::int8_t>(127 - code);
    e.flags = static_cast<std::uint8_t>(code % 2);
  }
  return record;
}

// A strike of the given size whose every row holds a different bit pattern, the bits past
// the width left 0 as a strike keeps them.
inline Bitmap MakeStrike(int width, int height) {
  Bitmap strike;
  strike.SetWidth(width);
  strike.SetHeight(height);
  for (int row = 0; row < height; ++row) {
    std::uint8_t* bits = strike.ScanLine(row);
    for (int column = 0; column < width; ++column) {
      if ((column * 3 + row) % 5 == 0)
        bits[column / 8] |= static_cast<std::uint8_t>(0x80 >> (column % 8));
    }
  }
  return strike;
}

}  // namespace trichrome::test
