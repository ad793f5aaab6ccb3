// SPDX-License-Identifier: MIT
#include "platform/FontconfigLibrary.h"

#include <dlfcn.h>

namespace trichrome {
namespace {

// Each function by its name; false when one is missing.
template <class Function>
bool Take(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

const FontconfigApi* Load() {
  // The soname that the development package links against: version 1 of the interface.
  void* library = ::dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static FontconfigApi api;
  const bool all =
      Take(library, "FcInit", api.Init) &&
      Take(library, "FcConfigGetCurrent", api.ConfigGetCurrent) &&
      Take(library, "FcConfigSubstitute", api.ConfigSubstitute) &&
      Take(library, "FcDefaultSubstitute", api.DefaultSubstitute) &&
      Take(library, "FcFontMatch", api.FontMatch) && Take(library, "FcFontList", api.FontList) &&
      Take(library, "FcFontSetDestroy", api.FontSetDestroy) &&
      Take(library, "FcObjectSetBuild", api.ObjectSetBuild) &&
      Take(library, "FcObjectSetDestroy", api.ObjectSetDestroy) &&
      Take(library, "FcPatternCreate", api.PatternCreate) &&
      Take(library, "FcPatternDestroy", api.PatternDestroy) &&
      Take(library, "FcPatternAddString", api.PatternAddString) &&
      Take(library, "FcPatternAddInteger", api.PatternAddInteger) &&
      Take(library, "FcPatternAddBool", api.PatternAddBool) &&
      Take(library, "FcPatternGetString", api.PatternGetString) &&
      Take(library, "FcPatternGetInteger", api.PatternGetInteger) &&
      Take(library, "FcPatternGetBool", api.PatternGetBool) &&
      Take(library, "FcPatternGetMatrix", api.PatternGetMatrix);
  // The library stays loaded: fontconfig's configuration lives until the process ends.
  return all ? &api : nullptr;
}

}  // namespace

const FontconfigApi* Fontconfig() {
  static const FontconfigApi* const api = Load();
  return api;
}

}  // namespace trichrome
