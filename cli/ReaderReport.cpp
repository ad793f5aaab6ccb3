// SPDX-License-Identifier: MIT
#include "cli/ReaderReport.h"

#include <cstdio>
#include <ctime>
#include <span>
#include <string_view>
#include <vector>

#include "pdb/DatabaseFormat.h"
#include "pdb/DatabaseLayout.h"
#include "platform/CodePage.h"
#include "platform/PrintableText.h"

namespace trichrome::cli {
namespace {

// At least two digits: 10 gives "0x0A" and 65 gives "0x41". WriteGlyphLine counts on the four
// characters.
std::string Hex(int code) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", code);
  return text;
}

// A database date (seconds since 1904) as "2001-09-09 01:46:40 UTC".
std::string DateText(std::uint32_t palmSeconds) {
  // Widened to signed 64 bits before the subtraction: a date before 1970 is smaller than the
  // offset and would wrap round as unsigned. A date of 0 thus comes out negative and prints as a
  // day in 1904.
  const auto unixSeconds = static_cast<std::time_t>(std::int64_t{palmSeconds} - kPalmEpochOffset);
  std::tm utc{};
  // A time that cannot be broken down is shown as its raw number of seconds.
  if (!::gmtime_r(&unixSeconds, &utc)) return std::to_string(palmSeconds);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

// The character of a code as UTF-8; empty for a control code or one the code page lacks.
std::string CharacterText(int code) {
  const auto ch = Windows1252().ToUnicode(static_cast<std::uint8_t>(code));
  // The test is on the Unicode value, not the code: code 0x80 is the euro sign, U+20AC, in
  // Windows-1252 and is kept, though 0x80 itself lies in the control range.
  if (!ch || *ch < 0x20 || (*ch >= 0x7F && *ch < 0xA0)) return {};
  return Windows1252().ToUtf8(std::string(1, static_cast<char>(code)));
}

// Each word brings a leading space and substr drops the first: both flags give " bold italic",
// then "bold italic". Other flag bits are ignored.
std::string StyleText(std::uint8_t flags) {
  std::string style;
  if (flags & ffBold) style += " bold";
  if (flags & ffItalic) style += " italic";
  return style.empty() ? "regular" : style.substr(1);
}

// The codes flagged gfMissing, in ascending order, from firstChar to lastChar inclusive. The
// counter is an int, so a last code of 255 still ends the loop.
std::vector<int> MissingCodes(const FontRecord& record) {
  std::vector<int> missing;
  for (int code = record.header.firstChar; code <= record.header.lastChar; ++code) {
    if (record.Entry(code).flags & gfMissing) missing.push_back(code);
  }
  return missing;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not
// one (a stray continuation byte, a cut sequence, an overlong form, a surrogate, a value
// above U+10FFFF).
std::size_t Utf8Length(std::string_view text) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads the first byte unchecked, so `text` must not be empty; Json calls it only while text
  // remains.
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // 0xC0 and 0xC1 are left out because they could only start overlong forms; like stray
  // continuation bytes, they end in the last branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would be a
    // surrogate.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would pass
    // U+10FFFF.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size is tested first, so a cut sequence is never read past its end.
  if (text.size() < length || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  }
  return length;
}

// A JSON string: quotes, backslashes and control characters escaped. A byte that is not
// part of well-formed UTF-8 (a file name is whatever bytes the file system holds) becomes
// \uFFFD, the replacement character, so that the output is always valid JSON.
std::string Json(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const char c = text[0];
    const auto byte = static_cast<unsigned char>(c);
    // Each round removes at least one byte, so the loop ends. A malformed sequence is replaced
    // byte by byte: E2 82 cut off before its third byte gives two replacement characters.
    std::size_t used = 1;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else if (const std::size_t length = Utf8Length(text); length == 0) {
      out += "\\ufffd";
    } else {
      out.append(text.substr(0, length));
      used = length;
    }
    text.remove_prefix(used);
  }
  return out + "\"";
}

void WriteGlyphLine(Output& out, int code, const GlyphEntry& e) {
  char line[96];
  std::snprintf(line, sizeof line, "  %s %-2s offset %5u  width %3u  left %4d  right %4d%s\n",
                Hex(code).c_str(), "", e.offset, e.width, e.leftBearing, e.rightBearing,
                e.flags & gfMissing ? "  missing" : "");
  // The character goes in by hand: printf pads by bytes, and it may be two or three.
  std::string text = line;
  const std::string ch = CharacterText(code);
  // Index 7 follows two spaces, the four characters of the code and a space. The empty %-2s left
  // two blanks there; the character replaces one of them, and without a character both stay, so
  // the columns line up.
  text.replace(7, ch.empty() ? 0 : 1, ch);
  out << text;
}

// The header's numbers as JSON members, named and ordered by the one field table.
void WriteHeaderMembers(Output& out, const FontHeader& h) {
  // Every member starts with a comma, so the caller must already have written one in the same
  // object.
  for (const Field<FontHeader>& field : kFontHeaderFields) {
    out << ", " << Json(field.name) << ": ";
    if (field.kind == FieldKind::kNumber) {
      out << field.number(h);
    } else {
      // Any kind other than a number is written as the face name, so a new kind of field needs its
      // own branch here.
      out << Json(RecordFaceName(h.faceName));
    }
  }
}

void WriteJsonGlyphs(Output& out, const FontRecord& record) {
  out << ", \"glyphs\": [";
  for (int code = record.header.firstChar; code <= record.header.lastChar; ++code) {
    // Output's number operator excludes signed char and unsigned char, so a byte-sized field has
    // to be widened with int{} first.
    const GlyphEntry& e = record.Entry(code);
    out << (code == record.header.firstChar ? "" : ", ") << "{\"code\": " << code
        << ", \"character\": " << Json(CharacterText(code)) << ", \"offset\": " << e.offset
        << ", \"width\": " << int{e.width} << ", \"leftBearing\": " << int{e.leftBearing}
        << ", \"rightBearing\": " << int{e.rightBearing} << ", \"flags\": " << int{e.flags} << "}";
  }
  out << "]";
}

}  // namespace

void WriteTextReport(Output& out, const std::string& file, const LoadedFont& font,
                     bool glyphs) {
  const FontHeader& h = font.record.header;
  const DatabaseHeader& d = font.database;
  const std::vector<int> missing = MissingCodes(font.record);
  out << Printable(file) << '\n';
  // A bare record has no database header, so its name and dates are not printed.
  if (font.bareRecord) {
    out << "  record    a bare font record, without database header\n";
  } else {
    out << "  database  \"" << Printable(DatabaseNameText(d)) << "\", created "
        << DateText(d.creationDate) << ", modified " << DateText(d.modificationDate)
        << ", backed up " << DateText(d.lastBackupDate) << '\n';
  }
  // The drawn codes are the record's count less the missing ones: 224 codes with 5 missing print
  // "219 drawn, 5 missing". The size is cast to int to keep the subtraction signed.
  out << "  face      \"" << Printable(RecordFaceName(h.faceName)) << "\", " << int{h.pointSize} << " points, "
      << StyleText(h.fontFlags) << '\n'
      << "  metrics   height " << int{h.height} << ", ascent " << int{h.ascent} << ", descent "
      << int{h.descent} << ", internal leading " << int{h.internalLeading} << ", external leading "
      << int{h.externalLeading} << '\n'
      << "  codes     " << Hex(h.firstChar) << "-" << Hex(h.lastChar) << " (" << font.record.Count()
      << "), default " << Hex(h.defaultChar) << ", "
      << font.record.Count() - static_cast<int>(missing.size()) << " drawn, " << missing.size()
      << " missing";
  // Continues the same line: ": " before the first code, a space before the rest, nothing when
  // none is missing.
  for (std::size_t i = 0; i < missing.size(); ++i) out << (i == 0 ? ": " : " ") << Hex(missing[i]);
  out << '\n'
      << "  strike    " << h.strikeWidth << " columns x " << int{h.height} << " rows, record "
      << h.recordSize << " bytes\n";
  for (const std::string& warning : font.warnings) out << "  warning   " << warning << '\n';
  if (!glyphs) return;
  for (int code = h.firstChar; code <= h.lastChar; ++code) {
    WriteGlyphLine(out, code, font.record.Entry(code));
  }
}

// Writes one object with no newline or comma after it; the caller places the separators between
// files.
void WriteJsonReport(Output& out, const std::string& file, const LoadedFont& font,
                     bool glyphs) {
  const DatabaseHeader& d = font.database;
  out << "{\"file\": " << Json(file) << ", \"valid\": true";
  if (font.bareRecord) {
    out << ", \"bareRecord\": true";
  } else {
    // Dates stay raw seconds since 1904 here, where the text report spells them out.
    out << ", \"name\": " << Json(DatabaseNameText(d)) << ", \"creationDate\": " << d.creationDate
        << ", \"modificationDate\": " << d.modificationDate
        << ", \"lastBackupDate\": " << d.lastBackupDate;
  }
  WriteHeaderMembers(out, font.record.header);
  out << ", \"missing\": [";
  const std::vector<int> missing = MissingCodes(font.record);
  // Codes are decimal numbers, since JSON has no hexadecimal form.
  for (std::size_t i = 0; i < missing.size(); ++i) out << (i == 0 ? "" : ", ") << missing[i];
  out << "], \"warnings\": [";
  for (std::size_t i = 0; i < font.warnings.size(); ++i) {
    out << (i == 0 ? "" : ", ") << Json(font.warnings[i]);
  }
  out << "]";
  if (glyphs) WriteJsonGlyphs(out, font.record);
  out << "}";
}

// A refused file still gets an object, so the array keeps one entry per file in the order given;
// "valid" tells the two shapes apart.
void WriteJsonRefusal(Output& out, const std::string& file, const std::string& message) {
  out << "{\"file\": " << Json(file) << ", \"valid\": false, \"error\": " << Json(message) << "}";
}

}  // namespace trichrome::cli
