#include "pdb/DatabaseName.h"

#include "pdb/DatabaseLayout.h"
#include "pdb/FailureCodes.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"

namespace trichrome {

std::string EncodeDatabaseName(std::string_view utf8Name, const CodePage& codePage) {
  std::string bad;
  const auto encoded = codePage.FromUtf8(utf8Name, &bad);
  if (!encoded) {
    ShowAndRaise("The database name cannot hold " + bad + "; it takes only characters of the " +
                     codePage.Name() + " code page.",
                 kSaveFontFailed);
  }
  if (encoded->size() > kMaxDatabaseNameBytes) {
    ShowAndRaise("The database name \"" + std::string(utf8Name) + "\" has " +
                     std::to_string(encoded->size()) + " characters; a database name holds at most " +
                     std::to_string(kMaxDatabaseNameBytes) + ".",
                 kSaveFontFailed);
  }
  return *encoded;
}

}  // namespace trichrome
