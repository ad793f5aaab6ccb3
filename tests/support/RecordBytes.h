// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/RowBytes.h"

namespace trichrome::test {

// Everything a conversion produced, as bytes to compare: the header and the entries as
// they lie in memory (both have no padding), the strike's size, then its rows' used bytes.
inline std::vector<std::uint8_t> ConversionBytes(const FontRecord& record, const Bitmap& strike) {
  std::vector<std::uint8_t> bytes(sizeof record.header + sizeof(GlyphEntry) * record.entries.size());
  std::memcpy(bytes.data(), &record.header, sizeof record.header);
  if (!record.entries.empty()) {
    std::memcpy(bytes.data() + sizeof record.header, record.entries.data(),
                sizeof(GlyphEntry) * record.entries.size());
  }
  for (int n : {strike.Width(), strike.Height()}) {
    for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(n >> shift));
  }
  const std::size_t used = BytesOfBits(static_cast<std::size_t>(strike.Width()));
  for (int row = 0; row < strike.Height(); ++row) {
    const std::uint8_t* line = strike.ScanLine(row);
    bytes.insert(bytes.end(), line, line + used);
  }
  return bytes;
}

}  // namespace trichrome::test
