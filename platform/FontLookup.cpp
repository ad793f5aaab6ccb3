#include "platform/FontLookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace trichrome {
namespace {

bool EndsWithNoCase(const std::string& s, const char* suffix) {
  const std::string_view suf(suffix);
  return s.size() >= suf.size() && strcasecmp(s.c_str() + s.size() - suf.size(), suffix) == 0;
}

bool IsGenericFamily(const std::string& name) {
  static constexpr std::array<const char*, 3> kGeneric = {"sans-serif", "serif", "monospace"};
  return std::any_of(kGeneric.begin(), kGeneric.end(),
                     [&](const char* g) { return strcasecmp(name.c_str(), g) == 0; });
}

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The family of the match that the user asked for, in the font's own spelling.
std::optional<std::string> MatchedFamily(FcPattern* match, const std::string& asked) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    const auto* name = reinterpret_cast<const char*>(family);
    if (strcasecmp(name, asked.c_str()) == 0) return std::string(name);
  }
  if (IsGenericFamily(asked) && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
    return std::string(reinterpret_cast<const char*>(family));
  }
  return std::nullopt;
}

}  // namespace

bool NamesFontFile(const std::string& name) {
  if (name.find('/') != std::string::npos) return true;
  for (const char* ext : {".ttf", ".otf", ".ttc", ".otc"}) {
    if (EndsWithNoCase(name, ext)) return true;
  }
  struct stat st {};
  return stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<FontLocation> LocateFont(const Font& font, std::string& why) {
  if (NamesFontFile(font.Name)) {
    FontLocation loc;
    loc.file = font.Name;
    loc.faceIndex = font.FaceIndex;
    loc.fromFile = true;
    return loc;
  }
  if (font.Name.empty()) {
    why = "No font name was given.";
    return std::nullopt;
  }
  // One configuration for the whole process: loading it is the costly part of a lookup.
  if (!FcInit()) {
    why = "The font configuration could not be loaded.";
    return std::nullopt;
  }
  FcConfig* config = FcConfigGetCurrent();
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(font.Name.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, (font.Style & fsBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, (font.Style & fsItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  std::optional<std::string> family;
  FcChar8* file = nullptr;
  if (match) family = MatchedFamily(match.get(), font.Name);
  if (!family || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    why = "The font \"" + font.Name + "\" is not installed.";
    return std::nullopt;
  }
  FontLocation loc;
  loc.file = reinterpret_cast<const char*>(file);
  loc.faceName = *family;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &loc.faceIndex);
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch) loc.embolden = embolden;
  FcMatrix* matrix = nullptr;
  if (FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch) loc.shear = matrix->xy;
  return loc;
}

}  // namespace trichrome
