// SPDX-License-Identifier: MIT
#include "pdb/LoadFont.h"

#include <cstring>

#include "font/StrikeBits.h"
#include "pdb/DatabaseCheck.h"
#include "pdb/NumberText.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/FileInput.h"

namespace trichrome {
namespace {

[[noreturn]] void Refuse(const std::string& source, const std::string& message) {
  Failure failure(FailureKind::ReadFailure, kLoadFontFailed, source.empty() ? message : source + ": " + message);
  failure.path = source;
  throw failure;
}

// The strike from its checked rows: rowBytes bytes each, the bits past the width already
// known to be 0.
Bitmap MakeStrike(const CheckedDatabase& checked) {
  const FontHeader& h = checked.record.header;
  Bitmap strike;
  strike.SetWidth(h.strikeWidth);
  strike.SetHeight(h.height);
  if (h.rowBytes == 0) return strike;
  for (int row = 0; row < h.height; ++row) {
    std::memcpy(strike.ScanLine(row), checked.strikeRows.data() + std::size_t{h.rowBytes} * row,
                h.rowBytes);
  }
  return strike;
}

}  // namespace

LoadedFont LoadFontFromMemory(std::span<const std::uint8_t> bytes, const std::string& source,
                              FontFileKind kind) {
  const bool bare = kind == FontFileKind::record ||
                    (kind == FontFileKind::either && LooksLikeRecord(bytes));
  CheckedDatabase checked;
  try {
    checked = bare ? CheckRecord(bytes) : CheckDatabase(bytes);
  } catch (const DatabaseRefusal& refusal) {
    Refuse(source, refusal.what());
  }
  LoadedFont font;
  font.strike = MakeStrike(checked);
  font.database = checked.database;
  font.record = std::move(checked.record);
  font.warnings = std::move(checked.warnings);
  font.bareRecord = bare;
  return font;
}

LoadedFont LoadFont(const std::string& fileName) {
  return LoadFontFile(fileName, FontFileKind::database);
}

LoadedFont LoadFontFile(const std::string& fileName, FontFileKind kind) {
  FileContents contents;
  try {
    contents = ReadRegularFile(fileName, kMaxDatabaseFileBytes);
  } catch (Failure& error) {
    // The file's own failure, "Cannot read ...", raised as this routine's.
    error.value = kLoadFontFailed;
    throw;
  }
  if (contents.tooLarge) {
    Refuse(fileName, "the file is " + WithThousands(contents.size) +
                         " bytes; a font database read here has at most " +
                         WithThousands(kMaxDatabaseFileBytes) + ".");
  }
  return LoadFontFromMemory(contents.bytes, fileName, kind);
}

std::string DatabaseNameText(const DatabaseHeader& database, const CodePage& codePage) {
  return codePage.ToUtf8({database.name, ::strnlen(database.name, sizeof database.name)});
}

}  // namespace trichrome
