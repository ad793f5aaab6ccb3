// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "font/WriteFont.h"
#include "pdb/SaveFont.h"
#include "platform/Bitmap.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome::test {

// File byte where a font database's one record starts.
inline constexpr std::size_t kRecordInFile = 86;

// The bytes of the record that the real conversion and the database writer give for a font.
// The record's bytes as the database writer gives them: SaveFont into a temporary file,
// and the file's bytes from its record on.
inline std::string RecordBytes(const FontRecord& record, const Bitmap& strike) {
  TempFolder folder;
  const std::string path = folder.File("font.pdb");
  SaveFont(record, path, "DeviceTestTRCH", strike);
  return ReadFile(path).substr(kRecordInFile);
}

inline std::string ConvertedRecord(const Font& font) {
  Bitmap strike;
  FontRecordPtr record = WriteFont(font, strike);
  return RecordBytes(*record, strike);
}

// The real fonts and sizes that the renderer's tests draw with.
struct RealFont {
  const char* file;   // kDejaVuSans or kLiberationSerif
  const char* label;  // for names of files and traces
  int points;
};

inline const RealFont kRealFonts[] = {
    {kDejaVuSans, "DejaVuSans", 8},         {kDejaVuSans, "DejaVuSans", 10},
    {kDejaVuSans, "DejaVuSans", 16},        {kLiberationSerif, "LiberationSerif", 9},
    {kLiberationSerif, "LiberationSerif", 12}, {kLiberationSerif, "LiberationSerif", 24},
};

}  // namespace trichrome::test
