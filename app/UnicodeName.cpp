// SPDX-License-Identifier: MIT
#include "app/UnicodeName.h"

#include <unicode/uchar.h>

namespace trichrome {
namespace {

std::string NameOfChoice(char32_t ch, UCharNameChoice choice) {
  char name[128];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      u_charName(static_cast<UChar32>(ch), choice, name, static_cast<int32_t>(sizeof name), &status);
  if (U_FAILURE(status) || length <= 0) return {};
  return std::string(name, static_cast<std::size_t>(length));
}

}  // namespace

std::string UnicodeName(char32_t ch) {
  std::string name = NameOfChoice(ch, U_UNICODE_CHAR_NAME);
  // Control characters have no name of their own, only an alias.
  if (name.empty()) name = NameOfChoice(ch, U_CHAR_NAME_ALIAS);
  return name;
}

}  // namespace trichrome
