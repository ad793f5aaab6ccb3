// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>

#include "font/FontRecord.h"
#include "pdb/DatabaseLayout.h"
#include "pdb/FieldTable.h"

namespace trichrome {

// The 78 bytes at the start of a database file.
struct DatabaseHeader {
  char name[32];                     // Windows-1252, at most 31 bytes, then zero bytes
  std::uint16_t attributes;          // 0 when written
  std::uint16_t version;             // 0x0100 when written
  std::uint32_t creationDate;        // seconds since 1904-01-01 00:00 UTC
  std::uint32_t modificationDate;    // the same
  std::uint32_t lastBackupDate;      // the same
  std::uint32_t modificationNumber;  // 0 when written
  std::uint32_t appInfoID;           // 0: no application info block
  std::uint32_t sortInfoID;          // 0: no sort info block
  char type[4];                      // "TRCH"
  char creator[4];                   // "TRCH"
  std::uint32_t uniqueIDSeed;        // 0 when written
  std::uint32_t nextRecordListID;    // 0 when written
  std::uint16_t numRecords;          // 1
};

// The 8-byte entry of the one record, after the database header.
struct RecordEntry {
  std::uint32_t localChunkID;  // file offset of the record: 86
  std::uint8_t attributes;     // 0 when written
  std::uint32_t uniqueID;      // 3 bytes in the file; 0 when written
};

// The database header's fields in file order.
inline constexpr Field<DatabaseHeader> kDatabaseHeaderFields[] = {
    BytesField<&DatabaseHeader::name, DatabaseHeader>("name", 0, FieldKind::kText),
    NumberField<&DatabaseHeader::attributes, DatabaseHeader>("attributes", 32),
    NumberField<&DatabaseHeader::version, DatabaseHeader>("version", 34),
    NumberField<&DatabaseHeader::creationDate, DatabaseHeader>("creationDate", 36),
    NumberField<&DatabaseHeader::modificationDate, DatabaseHeader>("modificationDate", 40),
    NumberField<&DatabaseHeader::lastBackupDate, DatabaseHeader>("lastBackupDate", 44),
    NumberField<&DatabaseHeader::modificationNumber, DatabaseHeader>("modificationNumber", 48),
    NumberField<&DatabaseHeader::appInfoID, DatabaseHeader>("appInfoID", 52),
    NumberField<&DatabaseHeader::sortInfoID, DatabaseHeader>("sortInfoID", 56),
    BytesField<&DatabaseHeader::type, DatabaseHeader>("type", 60, FieldKind::kCode),
    BytesField<&DatabaseHeader::creator, DatabaseHeader>("creator", 64, FieldKind::kCode),
    NumberField<&DatabaseHeader::uniqueIDSeed, DatabaseHeader>("uniqueIDSeed", 68),
    NumberField<&DatabaseHeader::nextRecordListID, DatabaseHeader>("nextRecordListID", 72),
    NumberField<&DatabaseHeader::numRecords, DatabaseHeader>("numRecords", 76),
};

// The record entry's fields in file order.
inline constexpr Field<RecordEntry> kRecordEntryFields[] = {
    NumberField<&RecordEntry::localChunkID, RecordEntry>("localChunkID", 0),
    NumberField<&RecordEntry::attributes, RecordEntry>("attributes", 4),
    NarrowNumberField<&RecordEntry::uniqueID, RecordEntry>("uniqueID", 5, 3),
};

// The font header's fields in file order: the first 60 bytes of the record.
inline constexpr Field<FontHeader> kFontHeaderFields[] = {
    NumberField<&FontHeader::recordSize, FontHeader>("recordSize", 0),
    NumberField<&FontHeader::glyphTableOffset, FontHeader>("glyphTableOffset", 2),
    NumberField<&FontHeader::strikeOffset, FontHeader>("strikeOffset", 4),
    NumberField<&FontHeader::pointSize, FontHeader>("pointSize", 6),
    NumberField<&FontHeader::fontFlags, FontHeader>("fontFlags", 7),
    BytesField<&FontHeader::faceName, FontHeader>("faceName", 8, FieldKind::kText),
    NumberField<&FontHeader::avgWidth, FontHeader>("avgWidth", 40),
    NumberField<&FontHeader::maxWidth, FontHeader>("maxWidth", 41),
    NumberField<&FontHeader::strikeWidth, FontHeader>("strikeWidth", 42),
    NumberField<&FontHeader::maxLeftOverhang, FontHeader>("maxLeftOverhang", 44),
    NumberField<&FontHeader::maxRightOverhang, FontHeader>("maxRightOverhang", 45),
    NumberField<&FontHeader::height, FontHeader>("height", 46),
    NumberField<&FontHeader::ascent, FontHeader>("ascent", 47),
    NumberField<&FontHeader::descent, FontHeader>("descent", 48),
    NumberField<&FontHeader::externalLeading, FontHeader>("externalLeading", 49),
    NumberField<&FontHeader::internalLeading, FontHeader>("internalLeading", 50),
    NumberField<&FontHeader::defaultChar, FontHeader>("defaultChar", 51),
    NumberField<&FontHeader::firstChar, FontHeader>("firstChar", 52),
    NumberField<&FontHeader::lastChar, FontHeader>("lastChar", 53),
    NumberField<&FontHeader::rowBytes, FontHeader>("rowBytes", 54),
    NumberField<&FontHeader::reserved, FontHeader>("reserved", 56),
};

// A glyph entry's fields in file order: 6 bytes per code from byte 60 of the record.
inline constexpr Field<GlyphEntry> kGlyphEntryFields[] = {
    NumberField<&GlyphEntry::offset, GlyphEntry>("offset", 0),
    NumberField<&GlyphEntry::width, GlyphEntry>("width", 2),
    NumberField<&GlyphEntry::leftBearing, GlyphEntry>("leftBearing", 3),
    NumberField<&GlyphEntry::rightBearing, GlyphEntry>("rightBearing", 4),
    NumberField<&GlyphEntry::flags, GlyphEntry>("flags", 5),
};

// Bytes of each structure in the file.
inline constexpr std::size_t kRecordEntryBytes = 8;
inline constexpr std::size_t kFontHeaderBytes = 60;
inline constexpr std::size_t kGlyphEntryBytes = 6;

static_assert(FieldsFill<DatabaseHeader>(kDatabaseHeaderFields, kDatabaseHeaderSize));
static_assert(FieldsFill<RecordEntry>(kRecordEntryFields, kRecordEntryBytes));
static_assert(FieldsFill<FontHeader>(kFontHeaderFields, kFontHeaderBytes));
static_assert(FieldsFill<GlyphEntry>(kGlyphEntryFields, kGlyphEntryBytes));
static_assert(kFontHeaderBytes == kGlyphTableOffset);
static_assert(kRecordFileOffset == kDatabaseHeaderSize + kRecordEntryBytes);

}  // namespace trichrome
