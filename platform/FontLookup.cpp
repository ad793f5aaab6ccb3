// SPDX-License-Identifier: MIT
#include "platform/FontLookup.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <set>
#include <vector>

#include "platform/FontconfigLibrary.h"
#include "platform/PrintableText.h"

namespace trichrome {
namespace {

// The loaded library's functions; called only once LoadedFontconfig() has said yes.
const FontconfigApi& Fc() { return *Fontconfig(); }

// Whether fontconfig is there and its configuration loaded: once per process, the costly
// part of a lookup.
bool LoadedFontconfig() { return Fontconfig() != nullptr && Fontconfig()->Init(); }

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
  void operator()(FcPattern* p) const { Fc().PatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The family of the match that the user asked for, in the font's own spelling.
std::optional<std::string> MatchedFamily(FcPattern* match, const std::string& asked) {
  FcChar8* family = nullptr;
  for (int i = 0; Fc().PatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    const auto* name = reinterpret_cast<const char*>(family);
    if (strcasecmp(name, asked.c_str()) == 0) return std::string(name);
  }
  if (IsGenericFamily(asked) &&
      Fc().PatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
    return std::string(reinterpret_cast<const char*>(family));
  }
  return std::nullopt;
}

struct FontSetDeleter {
  void operator()(FcFontSet* s) const { Fc().FontSetDestroy(s); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { Fc().ObjectSetDestroy(s); }
};

// Levenshtein distance between two names, ignoring ASCII case.
std::size_t NameDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = row[j];
      row[j] = next;
    }
  }
  return row[b.size()];
}

// Every family name that an installed scalable font answers to.
std::set<std::string> InstalledFamilies(FcConfig* config) {
  PatternPtr pattern(Fc().PatternCreate());
  Fc().PatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(Fc().ObjectSetBuild(FC_FAMILY, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
      Fc().FontList(config, pattern.get(), objects.get()));
  std::set<std::string> families;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    for (int k = 0;
         Fc().PatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k) {
      families.insert(reinterpret_cast<const char*>(family));
    }
  }
  return families;
}

// The match of a family through fontconfig, with the asked style.
PatternPtr Match(FcConfig* config, const Font& font) {
  PatternPtr pattern(Fc().PatternCreate());
  Fc().PatternAddString(pattern.get(), FC_FAMILY,
                        reinterpret_cast<const FcChar8*>(font.Name.c_str()));
  Fc().PatternAddInteger(pattern.get(), FC_WEIGHT,
                         (font.Style & fsBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  Fc().PatternAddInteger(pattern.get(), FC_SLANT,
                         (font.Style & fsItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  Fc().PatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  Fc().ConfigSubstitute(config, pattern.get(), FcMatchPattern);
  Fc().DefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return PatternPtr(Fc().FontMatch(config, pattern.get(), &result));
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

std::optional<FontLocation> LocateFont(const Font& font, Problem& why) {
  if (NamesFontFile(font.Name)) {
    FontLocation loc;
    loc.file = font.Name;
    loc.faceIndex = font.FaceIndex;
    loc.fromFile = true;
    return loc;
  }
  if (font.Name.empty()) {
    why = {"No font name was given.", FailureKind::BadUsage};
    return std::nullopt;
  }
  if (!LoadedFontconfig()) {
    why = {"The font configuration could not be loaded.", FailureKind::Internal};
    return std::nullopt;
  }
  FcConfig* config = Fc().ConfigGetCurrent();
  PatternPtr match = Match(config, font);
  std::optional<std::string> family;
  FcChar8* file = nullptr;
  if (match) family = MatchedFamily(match.get(), font.Name);
  if (!family || Fc().PatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
    why = {"The font \"" + Printable(font.Name) + "\" is not installed.", FailureKind::FontNotInstalled};
    return std::nullopt;
  }
  FontLocation loc;
  loc.file = reinterpret_cast<const char*>(file);
  loc.faceName = *family;
  Fc().PatternGetInteger(match.get(), FC_INDEX, 0, &loc.faceIndex);
  FcBool embolden = FcFalse;
  if (Fc().PatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch) {
    loc.embolden = embolden;
  }
  FcMatrix* matrix = nullptr;
  if (Fc().PatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch) {
    loc.shear = matrix->xy;
  }
  return loc;
}

std::optional<FontLocation> LocateFont(const Font& font, std::string& why) {
  Problem problem;
  auto location = LocateFont(font, problem);
  if (!location) why = std::move(problem.text);
  return location;
}

std::vector<std::string> ScalableFamilyNames() {
  if (!LoadedFontconfig()) return {};
  PatternPtr pattern(Fc().PatternCreate());
  Fc().PatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(Fc().ObjectSetBuild(FC_FAMILY, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
      Fc().FontList(Fc().ConfigGetCurrent(), pattern.get(), objects.get()));
  std::set<std::string> families;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    if (Fc().PatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) {
      families.insert(reinterpret_cast<const char*>(family));
    }
  }
  return {families.begin(), families.end()};
}

std::optional<std::string> SuggestFamilies(const Font& font) {
  if (font.Name.empty() || NamesFontFile(font.Name) || !LoadedFontconfig()) return std::nullopt;
  FcConfig* config = Fc().ConfigGetCurrent();
  PatternPtr match = Match(config, font);
  if (match && MatchedFamily(match.get(), font.Name)) return std::nullopt;  // installed after all
  FcChar8* first = nullptr;
  std::string substitute;
  if (match && Fc().PatternGetString(match.get(), FC_FAMILY, 0, &first) == FcResultMatch) {
    substitute = reinterpret_cast<const char*>(first);
  }
  std::vector<std::pair<std::size_t, std::string>> near;
  for (const std::string& family : InstalledFamilies(config)) {
    if (family != substitute) near.emplace_back(NameDistance(font.Name, family), family);
  }
  const std::size_t count = std::min<std::size_t>(3, near.size());
  std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(count), near.end());
  std::string text;
  if (!substitute.empty()) text = "fontconfig would use " + substitute;
  if (count > 0) {
    text += text.empty() ? "Installed families near that name: " : "; installed families near that name: ";
    for (std::size_t i = 0; i < count; ++i) text += (i ? ", " : "") + near[i].second;
  }
  if (text.empty()) return std::nullopt;
  return text + ".";
}

}  // namespace trichrome
