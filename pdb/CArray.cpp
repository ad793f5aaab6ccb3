// SPDX-License-Identifier: MIT
#include "pdb/CArray.h"

#include <algorithm>
#include <iterator>


namespace trichrome {
namespace {

bool IsIdentifierByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Every keyword of C from C89 to C23, sorted: none of them can name the array.
constexpr std::string_view kCKeywords[] = {
    "alignas",  "alignof",      "auto",          "bool",       "break",     "case",
    "char",     "const",        "constexpr",     "continue",   "default",   "do",
    "double",   "else",         "enum",          "extern",     "false",     "float",
    "for",      "goto",         "if",            "inline",     "int",       "long",
    "nullptr",  "register",     "restrict",      "return",     "short",     "signed",
    "sizeof",   "static",       "static_assert", "struct",     "switch",    "thread_local",
    "true",     "typedef",      "typeof",        "typeof_unqual", "union",  "unsigned",
    "void",     "volatile",     "while"};

bool IsKeyword(std::string_view id) {
  return std::binary_search(std::begin(kCKeywords), std::end(kCKeywords), id);
}

// "_Bool", "__x": an underscore and then a capital or another underscore is kept for the
// compiler and its library in every scope.
bool IsReserved(std::string_view id) {
  return id.size() >= 2 && id[0] == '_' && (id[1] == '_' || (id[1] >= 'A' && id[1] <= 'Z'));
}

}  // namespace

std::string CIdentifier(std::string_view name) {
  std::string id;
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) id += '_';
  for (char c : name) id += IsIdentifierByte(c) ? c : '_';
  if (IsKeyword(id)) return id + '_';
  if (IsReserved(id)) return "font" + id;
  return id;
}

std::string RecordAsCArray(std::string_view record, const std::string& identifier,
                           const std::string& comment) {
  static constexpr char kHex[] = "0123456789abcdef";
  // A "*/" of a database name would end the comment early.
  std::string safe;
  for (std::size_t i = 0; i < comment.size(); ++i) {
    safe += comment[i];
    if (comment[i] == '*' && i + 1 < comment.size() && comment[i + 1] == '/') safe += ' ';
  }
  std::string text = "/* " + safe + " */\nconst unsigned char " + identifier + "[" +
                     std::to_string(record.size()) + "]\n#ifdef __GNUC__\n    __attribute__((aligned(2)))\n#endif\n    = {";
  for (std::size_t i = 0; i < record.size(); ++i) {
    const auto byte = static_cast<unsigned char>(record[i]);
    text += i % 12 == 0 ? "\n  " : " ";
    text += "0x";
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
    if (i + 1 < record.size()) text += ',';
  }
  return text + "\n};\n";
}

std::string DatabaseCArray(std::string_view record, const std::string& databaseName) {
  return RecordAsCArray(record, CIdentifier(databaseName),
                        "Font record of the database \"" + databaseName + "\", " +
                            std::to_string(record.size()) + " bytes, as trichrome-convert wrote it");
}

}  // namespace trichrome
