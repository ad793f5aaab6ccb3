// SPDX-License-Identifier: MIT
#pragma once

#include <fontconfig/fontconfig.h>

namespace trichrome {

// The fontconfig functions that the font lookup calls, taken from the library when a family
// is first looked up: a program that is given font files never loads fontconfig at all.
struct FontconfigApi {
  decltype(&::FcInit) Init;
  decltype(&::FcConfigGetCurrent) ConfigGetCurrent;
  decltype(&::FcConfigSubstitute) ConfigSubstitute;
  decltype(&::FcDefaultSubstitute) DefaultSubstitute;
  decltype(&::FcFontMatch) FontMatch;
  decltype(&::FcFontList) FontList;
  decltype(&::FcFontSetDestroy) FontSetDestroy;
  decltype(&::FcObjectSetBuild) ObjectSetBuild;
  decltype(&::FcObjectSetDestroy) ObjectSetDestroy;
  decltype(&::FcPatternCreate) PatternCreate;
  decltype(&::FcPatternDestroy) PatternDestroy;
  decltype(&::FcPatternAddString) PatternAddString;
  decltype(&::FcPatternAddInteger) PatternAddInteger;
  decltype(&::FcPatternAddBool) PatternAddBool;
  decltype(&::FcPatternGetString) PatternGetString;
  decltype(&::FcPatternGetInteger) PatternGetInteger;
  decltype(&::FcPatternGetBool) PatternGetBool;
  decltype(&::FcPatternGetMatrix) PatternGetMatrix;
};

// The library's functions, loaded on the first call (safe from several threads); nullptr
// when the library or one of them cannot be loaded. Kept for the life of the process.
const FontconfigApi* Fontconfig();

}  // namespace trichrome
