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
#define TRICHROME_CODE_PAGE(name, iconvName, displayName) {name, iconvName, displayName},
#include "platform/OfferedCodePages.def"
#undef TRICHROME_CODE_PAGE
};
constexpr std::size_t kChoiceCount = std::size(kChoices);
static_assert(kChoiceCount == kOfferedCodePageCount);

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
