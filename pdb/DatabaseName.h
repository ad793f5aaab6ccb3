// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "platform/CodePage.h"

namespace trichrome {

// The bytes of the database's name field: the UTF-8 name re-encoded in the code page of the
// glyphs, at most 31 bytes. Otherwise raises, with a message that says why,
// FailureCode 3.
std::string EncodeDatabaseName(std::string_view utf8Name, const CodePage& codePage = Windows1252());

}  // namespace trichrome
