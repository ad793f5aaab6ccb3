// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace trichrome {

// fontFlags bits.
inline constexpr std::uint8_t ffItalic = 1;
inline constexpr std::uint8_t ffBold = 2;
inline constexpr std::uint8_t ffOverhang = 4;  // some measured bearing is negative

// GlyphEntry flags bits.
inline constexpr std::uint8_t gfMissing = 1;  // the font maps this code to no glyph

// The font's metrics and layout numbers: the first 60 bytes of a font record, fields in
// the machine's byte order. Vertical values are pixels, horizontal values sub-pixel columns.
struct FontHeader {
  std::uint16_t recordSize;        // 0 in memory; the writer computes the file's value
  std::uint16_t glyphTableOffset;  // always 60
  std::uint16_t strikeOffset;      // 60 + 6 x count: the size of the record's block
  std::uint8_t pointSize;          // character height in points, without internal leading
  std::uint8_t fontFlags;          // ffItalic, ffBold, ffOverhang
  char faceName[32];               // at most 31 bytes, then zero bytes
  std::uint8_t avgWidth;           // 3 x the average character width
  std::uint8_t maxWidth;           // widest glyph image
  std::uint16_t strikeWidth;       // columns that the glyph images occupy
  std::uint8_t maxLeftOverhang;    // largest -leftBearing among negative ones, else 0
  std::uint8_t maxRightOverhang;   // the same for rightBearing
  std::uint8_t height;             // ascent + descent
  std::uint8_t ascent;
  std::uint8_t descent;
  std::uint8_t externalLeading;
  std::uint8_t internalLeading;
  std::uint8_t defaultChar;  // code whose glyph stands in for codes without one
  std::uint8_t firstChar;
  std::uint8_t lastChar;
  std::uint16_t rowBytes;   // 0 in memory; the writer computes the file's value
  std::uint32_t reserved;   // 0 when written
};

static_assert(sizeof(FontHeader) == 60);
static_assert(offsetof(FontHeader, recordSize) == 0);
static_assert(offsetof(FontHeader, glyphTableOffset) == 2);
static_assert(offsetof(FontHeader, strikeOffset) == 4);
static_assert(offsetof(FontHeader, pointSize) == 6);
static_assert(offsetof(FontHeader, fontFlags) == 7);
static_assert(offsetof(FontHeader, faceName) == 8);
static_assert(offsetof(FontHeader, avgWidth) == 40);
static_assert(offsetof(FontHeader, maxWidth) == 41);
static_assert(offsetof(FontHeader, strikeWidth) == 42);
static_assert(offsetof(FontHeader, maxLeftOverhang) == 44);
static_assert(offsetof(FontHeader, maxRightOverhang) == 45);
static_assert(offsetof(FontHeader, height) == 46);
static_assert(offsetof(FontHeader, ascent) == 47);
static_assert(offsetof(FontHeader, descent) == 48);
static_assert(offsetof(FontHeader, externalLeading) == 49);
static_assert(offsetof(FontHeader, internalLeading) == 50);
static_assert(offsetof(FontHeader, defaultChar) == 51);
static_assert(offsetof(FontHeader, firstChar) == 52);
static_assert(offsetof(FontHeader, lastChar) == 53);
static_assert(offsetof(FontHeader, rowBytes) == 54);
static_assert(offsetof(FontHeader, reserved) == 56);

// Where one code's image lies in the strike and how it sits on the pen; 6 bytes.
struct GlyphEntry {
  std::uint16_t offset;       // first strike column of the image
  std::uint8_t width;         // image width; 0 for a glyph without ink
  std::int8_t leftBearing;    // pen to the image's left edge (negative: reaches left)
  std::int8_t rightBearing;   // image's right edge to the next pen position
  std::uint8_t flags;         // gfMissing
};

static_assert(sizeof(GlyphEntry) == 6);
static_assert(offsetof(GlyphEntry, offset) == 0);
static_assert(offsetof(GlyphEntry, width) == 2);
static_assert(offsetof(GlyphEntry, leftBearing) == 3);
static_assert(offsetof(GlyphEntry, rightBearing) == 4);
static_assert(offsetof(GlyphEntry, flags) == 5);

inline constexpr std::size_t kGlyphTableOffset = 60;

// One converted font: the header and the glyph table, the entry of code c being entry
// c - firstChar. In the file the table follows the header directly, from byte 60.
struct FontRecord {
  FontHeader header{};
  std::vector<GlyphEntry> entries;

  // Number of codes from firstChar to lastChar; 0 for a record without a range.
  int Count() const { return static_cast<int>(entries.size()); }
  // Bytes of the header and the glyph table, which is where the strike starts in the file.
  std::size_t BlockSize() const { return BlockSizeOf(entries.size()); }
  // The same for a record of `count` entries.
  static constexpr std::size_t BlockSizeOf(std::size_t count) { return kGlyphTableOffset + 6 * count; }
  // True when the code lies in firstChar..lastChar and so has an entry.
  bool HasEntry(int code) const {
    return code >= header.firstChar && code - header.firstChar < Count();
  }
  // The entry of a code; a code without one is a std::out_of_range.
  GlyphEntry& Entry(int code);
  const GlyphEntry& Entry(int code) const;
};

// Owns a font record; one owner at a time.
using FontRecordPtr = std::unique_ptr<FontRecord>;

// A new record for the codes first..last with every field 0 but firstChar and lastChar.
// A range with last before first is a std::invalid_argument.
FontRecordPtr AllocateFontRecord(std::uint8_t firstChar, std::uint8_t lastChar);

// The header's face name field, which holds the name in Windows-1252 whatever the code page
// of the glyphs, as the handheld's font lists expect: at most 31 bytes of the name (a
// character the code page lacks as '?'), then zero bytes to the end.
void CopyFaceName(const std::string& utf8, char (&field)[32]);
// The field's name, up to its first zero byte, as UTF-8.
std::string RecordFaceName(const char (&field)[32]);

}  // namespace trichrome
