// SPDX-License-Identifier: MIT
#include "pdb/VerifySave.h"

#include "pdb/CompareFont.h"
#include "pdb/LoadFont.h"
#include "platform/Failure.h"

namespace trichrome {

// Loads a saved file again and reports the first thing that differs from what was to be saved. The
// stages run in order and a failing one ends the check: reading the file, the database name, then
// record and strike through FirstDifference. Agreement is an empty optional, so callers test for a
// value, not for an empty list.
std::optional<std::vector<std::string>> VerifySavedFile(const std::string& path, const FontRecord& record,
                                                        const Bitmap& strike, const std::string& databaseName) {
  LoadedFont loaded;
  try {
    loaded = LoadFont(path);
  } catch (const Failure& unread) {
    std::vector<std::string> why = {"the file cannot be read back as a font database"};
    why.insert(why.end(), unread.messages.begin(), unread.messages.end());
    return why;
  }
  // The name is held in Windows-1252 whatever the code page of the glyphs.
  const std::string name = DatabaseNameText(loaded.database);
  if (name != databaseName) {
    return std::vector<std::string>{"name: read \"" + name + "\", expected \"" + databaseName + "\""};
  }
  if (std::optional<std::string> difference = FirstDifference(record, strike, loaded.record, loaded.strike)) {
    return std::vector<std::string>{std::move(*difference)};
  }
  return std::nullopt;
}

}  // namespace trichrome
