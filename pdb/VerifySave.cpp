#include "pdb/VerifySave.h"

#include <utility>

#include "pdb/CompareFont.h"
#include "pdb/LoadFont.h"
#include "platform/Failure.h"

namespace trichrome {
namespace {

std::function<void(const std::string&)>& BeforeVerifyHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

}  // namespace

void SetBeforeVerifyHook(std::function<void(const std::string& path)> hook) {
  BeforeVerifyHook() = std::move(hook);
}

std::optional<std::string> VerifySavedFile(const std::string& path, const FontRecord& record,
                                           const Bitmap& strike, const std::string& databaseName,
                                           const CodePage& codePage) {
  if (BeforeVerifyHook()) BeforeVerifyHook()(path);
  LoadedFont loaded;
  try {
    loaded = LoadFont(path);
  } catch (const FailureCode&) {
    return "the file cannot be read back as a font database";
  }
  const std::string name = DatabaseNameText(loaded.database, codePage);
  if (name != databaseName) return "name: read \"" + name + "\", expected \"" + databaseName + "\"";
  return FirstDifference(record, strike, loaded.record, loaded.strike);
}

}  // namespace trichrome
