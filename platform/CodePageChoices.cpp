// SPDX-License-Identifier: MIT
#include "platform/CodePageChoices.h"

#include <array>
#include <mutex>
#include <string_view>

#include "platform/CodePageTables.h"
#include "platform/IconvCodePage.h"

namespace trichrome {
namespace {

constexpr CodePageChoice kChoices[] = {
    {"Windows-1252", "CP1252", "Windows-1252 (Western)"},
    {"Windows-1250", "CP1250", "Windows-1250 (Central European)"},
    {"Windows-1251", "CP1251", "Windows-1251 (Cyrillic)"},
    {"Windows-1253", "CP1253", "Windows-1253 (Greek)"},
    {"Windows-1254", "CP1254", "Windows-1254 (Turkish)"},
    {"Windows-1257", "CP1257", "Windows-1257 (Baltic)"},
    {"ISO-8859-1", "ISO-8859-1", "ISO-8859-1 (Latin-1, Western)"},
    {"ISO-8859-2", "ISO-8859-2", "ISO-8859-2 (Latin-2, Central European)"},
    {"ISO-8859-5", "ISO-8859-5", "ISO-8859-5 (Cyrillic)"},
    {"ISO-8859-7", "ISO-8859-7", "ISO-8859-7 (Greek)"},
    {"ISO-8859-9", "ISO-8859-9", "ISO-8859-9 (Latin-5, Turkish)"},
    {"ISO-8859-15", "ISO-8859-15", "ISO-8859-15 (Latin-9, Western)"},
    {"KOI8-R", "KOI8-R", "KOI8-R (Russian)"},
};
constexpr std::size_t kChoiceCount = std::size(kChoices);
static_assert(kChoiceCount == std::tuple_size_v<decltype(kCodePageTables)>,
              "one table of platform/CMakeLists.txt's TRICHROME_CODE_PAGES for each choice");

// The code pages built so far, one slot per choice, each filled once.
struct BuiltCodePages {
  std::array<std::once_flag, kChoiceCount> once;
  std::array<std::shared_ptr<const CodePage>, kChoiceCount> pages;
};

BuiltCodePages& Built() {
  static BuiltCodePages built;
  return built;
}

// The name without case and without the separators that spellings differ by:
// "ISO_8859-5", "iso8859-5" and "ISO-8859-5" all give "ISO88595".
std::string Squeezed(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '-' || c == '_') continue;
    out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

}  // namespace

std::span<const CodePageChoice> OfferedCodePages() { return kChoices; }

const CodePageChoice* FindCodePageChoice(const std::string& name) {
  const std::string squeezed = Squeezed(name);
  for (const CodePageChoice& choice : kChoices) {
    if (squeezed == Squeezed(choice.name) || squeezed == Squeezed(choice.iconvName)) {
      return &choice;
    }
  }
  // Any other spelling that iconv knows ("latin1", "cyrillic", "ms-ee") names the offered
  // code page whose every code it maps alike.
  const auto table = IconvCodePageTable(name);
  if (!table) return nullptr;
  for (std::size_t i = 0; i < kChoiceCount; ++i) {
    if (kCodePageTables[i] == *table) return &kChoices[i];
  }
  return nullptr;
}

const std::shared_ptr<const CodePage>& OfferedCodePage(const CodePageChoice& choice) {
  const auto index = static_cast<std::size_t>(&choice - kChoices);
  BuiltCodePages& built = Built();
  std::call_once(built.once[index], [&] {
    built.pages[index] = std::make_shared<const CodePage>(choice.name, kCodePageTables[index]);
  });
  return built.pages[index];
}

std::string OfferedCodePageNames() {
  std::string names;
  for (const CodePageChoice& choice : kChoices) {
    if (!names.empty()) names += ", ";
    names += choice.name;
  }
  return names;
}

}  // namespace trichrome
