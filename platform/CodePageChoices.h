// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/CodePage.h"

namespace trichrome {

// One of the code pages that the converter offers.
struct CodePageChoice {
  const char* name;         // its own name, as CodePage::Name gives it: "Windows-1251"
  const char* iconvName;    // the name iconv is asked for: "CP1251"
  const char* displayName;  // for a list in the window: "Windows-1251 (Cyrillic)"
};

// The offered code pages, Windows-1252 (the default) first; static storage.
std::span<const CodePageChoice> OfferedCodePages();

// The offered code page that `name` names, in any spelling that iconv accepts for it and in
// any case ("cp1251", "windows-1251", "ISO-8859-5", "iso8859-5", "koi8-r"); nullptr for a
// name that iconv does not know or that names a code page not offered.
const CodePageChoice* FindCodePageChoice(const std::string& name);

// The code page of an offered choice (an entry of OfferedCodePages), made on its first use
// from the table that iconv gave when the program was built (platform/CodePageTables.h) and
// then kept for the life of the process, shared as Font::codePage takes it; safe from
// several threads at once. No run loads a converter module for it.
const std::shared_ptr<const CodePage>& OfferedCodePage(const CodePageChoice& choice);

// The offered names in order, for a usage error: "Windows-1252, Windows-1250, ... KOI8-R".
std::string OfferedCodePageNames();

}  // namespace trichrome
