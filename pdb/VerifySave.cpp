// SPDX-License-Identifier: MIT
#include "pdb/VerifySave.h"

#include "pdb/CompareFont.h"
#include "pdb/LoadFont.h"
#include "platform/Failure.h"

namespace trichrome {

std::optional<std::string> VerifySavedFile(const std::string& path, const FontRecord& record,
                                           const Bitmap& strike, const std::string& databaseName) {
  LoadedFont loaded;
  try {
    loaded = LoadFont(path);
  } catch (const Failure&) {
    return "the file cannot be read back as a font database";
  }
  // The name is held in Windows-1252 whatever the code page of the glyphs.
  const std::string name = DatabaseNameText(loaded.database);
  if (name != databaseName) return "name: read \"" + name + "\", expected \"" + databaseName + "\"";
  return FirstDifference(record, strike, loaded.record, loaded.strike);
}

}  // namespace trichrome
