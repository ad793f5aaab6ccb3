// SPDX-License-Identifier: MIT
#include "pdb/DatabaseCheck.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "pdb/DatabaseLayout.h"

namespace trichrome {
namespace {

// "0x41", as codes and flag bits appear in messages.
std::string Hex(std::uint32_t value, int digits = 2) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

std::string Num(std::size_t value) { return std::to_string(value); }

// The four bytes of a type or creator code as text, for messages.
std::string CodeText(const char (&code)[4]) {
  std::string text;
  for (char c : code) {
    const auto byte = static_cast<unsigned char>(c);
    text += byte >= 0x20 && byte < 0x7F ? std::string(1, c) : "\\x" + Hex(byte).substr(2);
  }
  return text;
}

[[noreturn]] void Refuse(const std::string& message) { throw DatabaseRefusal(message); }

// Walks the bytes section by section: each section's length is checked against the bytes
// held before any field in it is decoded.
class Checker {
 public:
  // `recordAt`: the file byte where the record starts, kRecordFileOffset in a database and 0
  // in a bare record, which has no database header or record entry.
  Checker(std::span<const std::uint8_t> bytes, std::size_t recordAt)
      : bytes_(bytes), recordAt_(recordAt) {}

  CheckedDatabase Run() {
    if (recordAt_ != 0) {
      DatabaseHeaderFields();
      RecordEntryFields();
    }
    FontHeaderFields();
    Length();
    GlyphTable();
    StrikeRows();
    return std::move(out_);
  }

 private:
  // The file must reach `end`; `section` names what it would end inside.
  void Need(std::size_t end, std::size_t start, const char* section) {
    if (bytes_.size() >= end) return;
    Refuse("The file ends at byte " + Num(bytes_.size()) + ", inside the " + section + " (bytes " +
           Num(start) + " to " + Num(end - 1) + ").");
  }

  void Warn(std::string message) { out_.warnings.push_back(std::move(message)); }

  void DatabaseHeaderFields() {
    Need(kDatabaseHeaderSize, 0, "database header");
    if (std::memchr(bytes_.data(), 0, sizeof out_.database.name) == nullptr) {
      Refuse("name holds no zero byte in its 32 bytes; a database name has at most 31.");
    }
    ReadFields<DatabaseHeader>(kDatabaseHeaderFields, bytes_.data(), out_.database);
    const DatabaseHeader& d = out_.database;
    if (d.numRecords != 1) {
      Refuse("numRecords is " + Num(d.numRecords) + "; a font database holds 1 record.");
    }
    for (const auto& [field, name] : {std::pair{&d.type, "type"}, {&d.creator, "creator"}}) {
      if (std::memcmp(*field, kDatabaseTypeCreator, 4) != 0) {
        Refuse(std::string(name) + " is \"" + CodeText(*field) + "\"; it should be \"" +
               CodeText(kDatabaseTypeCreator) + "\".");
      }
    }
    if (d.attributes != 0) {
      Warn("attributes is " + Hex(d.attributes, 4) + "; this program sets no attribute bits.");
    }
    if (d.version != 0x0100) {
      Warn("version is " + Hex(d.version, 4) + "; this program writes 0x0100.");
    }
    if (d.appInfoID != 0 || d.sortInfoID != 0) {
      Warn("appInfoID " + Num(d.appInfoID) + " and sortInfoID " + Num(d.sortInfoID) +
           " point at blocks that a font database does not use; they are ignored.");
    }
  }

  void RecordEntryFields() {
    Need(kRecordFileOffset, kDatabaseHeaderSize, "record entry");
    ReadFields<RecordEntry>(kRecordEntryFields, bytes_.data() + kDatabaseHeaderSize, out_.entry);
    if (out_.entry.localChunkID != kRecordFileOffset) {
      Refuse("localChunkID is " + Num(out_.entry.localChunkID) + "; the record starts at byte " +
             Num(kRecordFileOffset) + ", right after its entry.");
    }
    if (out_.entry.attributes != 0 || out_.entry.uniqueID != 0) {
      Warn("the record's attributes " + Hex(out_.entry.attributes) + " and uniqueID " +
           Num(out_.entry.uniqueID) + " are not 0; this program sets neither.");
    }
  }

  void FontHeaderFields() {
    Need(recordAt_ + kFontHeaderBytes, recordAt_, "font header");
    FontHeader& h = out_.record.header;
    ReadFields<FontHeader>(kFontHeaderFields, bytes_.data() + recordAt_, h);
    if (std::memchr(h.faceName, 0, sizeof h.faceName) == nullptr) {
      Refuse("faceName holds no zero byte in its 32 bytes; a face name has at most 31.");
    }
    if (h.glyphTableOffset != kGlyphTableOffset) {
      Refuse("glyphTableOffset is " + Num(h.glyphTableOffset) + "; it should be " +
             Num(kGlyphTableOffset) + ", right after the font header.");
    }
    if (h.firstChar > h.lastChar) {
      Refuse("firstChar " + Hex(h.firstChar) + " lies after lastChar " + Hex(h.lastChar) + ".");
    }
    const std::size_t count = std::size_t{h.lastChar} - h.firstChar + 1;
    const std::size_t strikeOffset = kGlyphTableOffset + kGlyphEntryBytes * count;
    if (h.strikeOffset != strikeOffset) {
      Refuse("strikeOffset is " + Num(h.strikeOffset) + "; it should be 60 + 6 x " + Num(count) +
             " codes = " + Num(strikeOffset) + ".");
    }
    if (h.rowBytes != RowBytes(h.strikeWidth)) {
      Refuse("rowBytes is " + Num(h.rowBytes) + "; it should be (strikeWidth " +
             Num(h.strikeWidth) + " + 7) / 8 = " + Num(RowBytes(h.strikeWidth)) + ".");
    }
    if (h.height != h.ascent + h.descent) {
      Refuse("height is " + Num(h.height) + "; it should be ascent " + Num(h.ascent) +
             " + descent " + Num(h.descent) + " = " + Num(h.ascent + h.descent) + ".");
    }
    const std::size_t recordSize = strikeOffset + std::size_t{h.height} * h.rowBytes;
    if (h.recordSize != recordSize) {
      Refuse("recordSize is " + Num(h.recordSize) + "; it should be strikeOffset " +
             Num(strikeOffset) + " + height " + Num(h.height) + " x rowBytes " + Num(h.rowBytes) +
             " = " + Num(recordSize) + ".");
    }
    if (h.defaultChar < h.firstChar || h.defaultChar > h.lastChar) {
      Refuse("defaultChar " + Hex(h.defaultChar) + " lies outside firstChar " + Hex(h.firstChar) +
             " to lastChar " + Hex(h.lastChar) + ".");
    }
    if (h.fontFlags & ~(ffItalic | ffBold | ffOverhang)) {
      Warn("fontFlags is " + Hex(h.fontFlags) + "; bits past 0x04 mean nothing to this program.");
    }
    if (h.reserved != 0) Warn("reserved is " + Hex(h.reserved, 8) + "; this program writes 0.");
    out_.record.entries.resize(count);
  }

  // The file is the header, the entry and the record, nothing less and nothing more.
  void Length() {
    const FontHeader& h = out_.record.header;
    const std::size_t tableEnd = recordAt_ + h.strikeOffset;
    const std::size_t end = recordAt_ + h.recordSize;
    Need(tableEnd, recordAt_ + kGlyphTableOffset, "glyph table");
    Need(end, tableEnd, "strike");
    if (bytes_.size() > end) {
      Refuse("The file is " + Num(bytes_.size()) + " bytes; it should end after the record, at " +
             (recordAt_ ? Num(recordAt_) + " + recordSize " : "recordSize ") +
             Num(h.recordSize) + (recordAt_ ? " = " + Num(end) : "") + " bytes.");
    }
  }

  void GlyphTable() {
    FontRecord& record = out_.record;
    const FontHeader& h = record.header;
    const std::uint8_t* table = bytes_.data() + recordAt_ + kGlyphTableOffset;
    for (std::size_t i = 0; i < record.entries.size(); ++i) {
      ReadFields<GlyphEntry>(kGlyphEntryFields, table + kGlyphEntryBytes * i, record.entries[i]);
      const GlyphEntry& e = record.entries[i];
      const std::string glyph = "glyph " + Hex(static_cast<std::uint32_t>(h.firstChar + i));
      if (std::size_t{e.offset} + e.width > h.strikeWidth) {
        Refuse(glyph + ": offset " + Num(e.offset) + " + width " + Num(e.width) +
               " passes the strike width " + Num(h.strikeWidth));
      }
      if (e.flags & ~gfMissing) {
        Warn(glyph + ": flags is " + Hex(e.flags) +
             "; bits past 0x01 mean nothing to this program.");
      }
    }
    // Codes without a glyph show the default character's image; checked once every entry,
    // the default's included, is known.
    const GlyphEntry& standIn = record.Entry(h.defaultChar);
    for (int code = h.firstChar; code <= h.lastChar; ++code) {
      const GlyphEntry& e = record.Entry(code);
      if (!(e.flags & gfMissing) || (e.offset == standIn.offset && e.width == standIn.width)) {
        continue;
      }
      Refuse("glyph " + Hex(static_cast<std::uint32_t>(code)) + " is missing, so its offset " +
             Num(e.offset) + " and width " + Num(e.width) + " should be those of defaultChar " +
             Hex(h.defaultChar) + ", " + Num(standIn.offset) + " and " + Num(standIn.width) + ".");
    }
  }

  // Bits past strikeWidth in a row's last byte are 0, as the writer's bitmap keeps them.
  void StrikeRows() {
    const FontHeader& h = out_.record.header;
    out_.strikeRows =
        bytes_.subspan(recordAt_ + h.strikeOffset, std::size_t{h.height} * h.rowBytes);
    if (h.strikeWidth % 8 == 0) return;
    const auto unused = static_cast<std::uint8_t>(0xFF >> (h.strikeWidth % 8));
    for (std::size_t row = 0; row < h.height; ++row) {
      const std::uint8_t last = out_.strikeRows[row * h.rowBytes + h.rowBytes - 1];
      if (last & unused) {
        Refuse("strike row " + Num(row) + ": bits past strikeWidth " + Num(h.strikeWidth) +
               " are set (last byte " + Hex(last) + ").");
      }
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t recordAt_;
  CheckedDatabase out_;
};

}  // namespace

CheckedDatabase CheckDatabase(std::span<const std::uint8_t> bytes) {
  return Checker(bytes, kRecordFileOffset).Run();
}

CheckedDatabase CheckRecord(std::span<const std::uint8_t> bytes) { return Checker(bytes, 0).Run(); }

bool LooksLikeRecord(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFontHeaderBytes) return false;
  const std::size_t recordSize = std::size_t{bytes[0]} << 8 | bytes[1];
  const std::size_t tableOffset = std::size_t{bytes[2]} << 8 | bytes[3];
  return recordSize == bytes.size() && tableOffset == kGlyphTableOffset;
}

}  // namespace trichrome
