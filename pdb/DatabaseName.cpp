// SPDX-License-Identifier: MIT
#include "pdb/DatabaseName.h"

#include "pdb/DatabaseLayout.h"
#include "pdb/FailureCodes.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/PrintableText.h"

#include <cstdio>

namespace trichrome {

std::string EncodeDatabaseName(std::string_view utf8Name, const CodePage& codePage) {
  std::string bad;
  const auto encoded = codePage.FromUtf8(utf8Name, &bad);
  if (!encoded) {
    throw Failure(FailureKind::BadUsage, kSaveFontFailed,
                  "The database name cannot hold " + bad + "; it takes only characters of the " + codePage.Name() +
                      " code page.");
  }
  // A control character would show as nothing, or break the line, wherever the name shows.
  for (char c : *encoded) {
    const char32_t ch = codePage.ToUnicode(static_cast<std::uint8_t>(c)).value_or(0);
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) {
      char code[12];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
      throw Failure(FailureKind::BadUsage, kSaveFontFailed,
                    "The database name \"" + Printable(utf8Name) + "\" holds a control character (" + code +
                        "); a database name takes only printable characters.");
    }
  }
  if (encoded->size() > kMaxDatabaseNameBytes) {
    throw Failure(FailureKind::BadUsage, kSaveFontFailed,
                  "The database name \"" + Printable(utf8Name) + "\" has " + std::to_string(encoded->size()) +
                      " characters; a database name holds at most " + std::to_string(kMaxDatabaseNameBytes) + ".");
  }
  return *encoded;
}

}  // namespace trichrome
