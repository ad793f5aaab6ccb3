// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Failure.h"
#include "platform/Font.h"

namespace trichrome {

// Where a font lives and what the platform must synthesize for it.
struct FontLocation {
  std::string file;          // path of the font file
  int faceIndex = 0;         // face within the file
  std::string faceName;      // family in the font's own spelling; empty: ask the file
  bool embolden = false;     // bold asked of a face that is not bold
  double shear = 0.0;        // x shift per unit of y for a synthetic oblique; 0: upright
  bool fromFile = false;     // given as a path, not looked up
};

// True when the font's Name is a path to a font file rather than a family.
bool NamesFontFile(const std::string& name);

// Finds the font. A path is taken as it stands without starting fontconfig; a family is
// matched through fontconfig and accepted only when one of the match's family names equals
// it (case-insensitive) or it is one of the generic names. Nothing, with `why` set to a
// message for the user, when the family is not installed.
std::optional<FontLocation> LocateFont(const Font& font, Problem& why);
// The same, keeping only the words of the reason.
std::optional<FontLocation> LocateFont(const Font& font, std::string& why);

// The family of every installed scalable font, each once, as fontconfig spells it first (a
// font's other names, often the same family in another language, are left out); in no
// particular order. One listing of fontconfig's fonts, none matched: the names are those
// the fonts carry, which LocateFont finds under their own name. Empty when fontconfig
// cannot be loaded.
std::vector<std::string> ScalableFamilyNames();

// For a family that is not installed, what the user might choose instead, as a sentence:
// "fontconfig would use Liberation Sans; installed families near that name: Liberation
// Mono, Liberation Serif, DejaVu Sans." (the substitute that fontconfig picks, then up to
// three installed families whose names are nearest, by edit distance ignoring case).
// Nothing for a path, for an installed family, or when fontconfig cannot be loaded. Only
// a suggestion: nothing is ever converted with a substitute unasked.
std::optional<std::string> SuggestFamilies(const Font& font);

}  // namespace trichrome
