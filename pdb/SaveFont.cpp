#include "pdb/SaveFont.h"

#include <cstring>
#include <string_view>

#include "pdb/DatabaseLayout.h"
#include "pdb/DatabaseName.h"
#include "pdb/FieldWriter.h"
#include "pdb/SaveTime.h"
#include "platform/Failure.h"
#include "platform/FileOutput.h"

namespace trichrome {
namespace {

// The database's type and creator code.
constexpr char kTypeCreator[4] = {'T', 'R', 'C', 'H'};

// 70123 as "70,123", for messages.
std::string WithThousands(std::size_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

void CheckHeight(const FontRecord& record, const Bitmap& strike) {
  if (strike.Height() != record.header.height) {
    ShowAndRaise("Bad height in SaveFont", kSaveFontFailed);
  }
}

// recordSize is a 16-bit field: a larger record could not state its own size.
void CheckRecordSize(std::size_t recordSize) {
  if (recordSize > kMaxRecordSize) {
    ShowAndRaise("The font record is " + WithThousands(recordSize) +
                     " bytes; a font database record holds at most " + WithThousands(kMaxRecordSize) +
                     ". Choose a smaller size.",
                 kSaveFontFailed);
  }
}

// The face name up to its zero byte; 31 bytes at most, so the field keeps a zero byte.
std::string_view FaceName(const FontHeader& header) {
  return {header.faceName, ::strnlen(header.faceName, sizeof header.faceName - 1)};
}

void WriteDatabaseHeader(FieldWriter& out, const std::string& name, std::uint32_t time) {
  out.Padded(name, 32);        // name
  out.Word(0);                 // attributes
  out.Word(0x0100);            // version
  out.Long(time);              // creationDate
  out.Long(time);              // modificationDate
  out.Long(time);              // lastBackupDate
  out.Long(0);                 // modificationNumber
  out.Long(0);                 // appInfoID: no application info block
  out.Long(0);                 // sortInfoID: no sort info block
  out.Bytes(kTypeCreator, 4);  // type
  out.Bytes(kTypeCreator, 4);  // creator
  out.Long(0);                 // uniqueIDSeed
  out.Long(0);                 // nextRecordListID
  out.Word(1);                 // numRecords
}

void WriteRecordEntry(FieldWriter& out) {
  out.Long(kRecordFileOffset);  // localChunkID: the record follows this entry directly
  out.Long(0);                  // attributes (1 byte) and uniqueID (3 bytes)
}

void WriteFontHeader(FieldWriter& out, const FontHeader& header, std::uint16_t recordSize,
                     std::uint16_t rowBytes) {
  out.Word(recordSize);
  out.Word(header.glyphTableOffset);
  out.Word(header.strikeOffset);
  out.Byte(header.pointSize);
  out.Byte(header.fontFlags);
  out.Padded(FaceName(header), 32);
  out.Byte(header.avgWidth);
  out.Byte(header.maxWidth);
  out.Word(header.strikeWidth);
  out.Byte(header.maxLeftOverhang);
  out.Byte(header.maxRightOverhang);
  out.Byte(header.height);
  out.Byte(header.ascent);
  out.Byte(header.descent);
  out.Byte(header.externalLeading);
  out.Byte(header.internalLeading);
  out.Byte(header.defaultChar);
  out.Byte(header.firstChar);
  out.Byte(header.lastChar);
  out.Word(rowBytes);
  out.Long(header.reserved);
}

void WriteGlyphTable(FieldWriter& out, const FontRecord& record) {
  // An int counter, so that a lastChar of 255 ends the loop.
  for (int code = record.header.firstChar; code <= record.header.lastChar; ++code) {
    const GlyphEntry& entry = record.Entry(code);
    out.Word(entry.offset);
    out.Byte(entry.width);
    out.SignedByte(entry.leftBearing);
    out.SignedByte(entry.rightBearing);
    out.Byte(entry.flags);
  }
}

// The rows follow one another without filler, whatever the strike's own row padding.
void WriteStrikeRows(FieldWriter& out, const Bitmap& strike, std::size_t rowBytes) {
  for (int row = 0; row < strike.Height(); ++row) out.Bytes(strike.ScanLine(row), rowBytes);
}

}  // namespace

void SaveFont(const FontRecord& record, const std::string& fileName,
              const std::string& databaseName, const Bitmap& strike, const CodePage& codePage) {
  const std::size_t rowBytes = RowBytes(strike.Width());
  CheckHeight(record, strike);
  const std::size_t recordSize = RecordSize(record, strike);
  CheckRecordSize(recordSize);
  const std::string name = EncodeDatabaseName(databaseName, codePage);
  const std::uint32_t time = SaveTime();

  FileOutput file(fileName);
  FieldWriter out(file);
  WriteDatabaseHeader(out, name, time);
  WriteRecordEntry(out);
  WriteFontHeader(out, record.header, static_cast<std::uint16_t>(recordSize),
                  static_cast<std::uint16_t>(rowBytes));
  WriteGlyphTable(out, record);
  WriteStrikeRows(out, strike, rowBytes);
  file.Commit();
}

}  // namespace trichrome
