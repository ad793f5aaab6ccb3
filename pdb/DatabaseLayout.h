// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/RowBytes.h"

namespace trichrome {

// Bytes of the database header, from the name up to and including numRecords.
inline constexpr std::size_t kDatabaseHeaderSize = 78;
// File offset of the one record: the header and its single 8-byte record entry before it.
inline constexpr std::uint32_t kRecordFileOffset = 86;
// Largest record that the 16-bit recordSize field can state, in bytes.
inline constexpr std::size_t kMaxRecordSize = 65535;
// Most bytes of a database name; the 32-byte field keeps at least one zero byte.
inline constexpr std::size_t kMaxDatabaseNameBytes = 31;
// The database's type and its creator code, four letters each.
inline constexpr char kDatabaseTypeCreator[4] = {'T', 'R', 'C', 'H'};
// Seconds from 1904-01-01, where the handheld's clock starts, to 1970-01-01.
inline constexpr std::uint32_t kPalmEpochOffset = 2082844800u;

// Bytes of one strike row in the file: one bit per column, the last byte possibly partial.
constexpr std::size_t RowBytes(int strikeWidth) {
  return BytesOfBits(static_cast<std::size_t>(strikeWidth));
}

// Bytes of the whole database record: the font header and glyph table up to strikeOffset,
// then Height rows of RowBytes each. May exceed kMaxRecordSize; the writer refuses those.
inline std::size_t RecordSize(std::size_t strikeOffset, int strikeHeight, int strikeWidth) {
  return strikeOffset + static_cast<std::size_t>(strikeHeight) * RowBytes(strikeWidth);
}
inline std::size_t RecordSize(const FontRecord& record, const Bitmap& strike) {
  return RecordSize(record.header.strikeOffset, strike.Height(), strike.Width());
}

}  // namespace trichrome
