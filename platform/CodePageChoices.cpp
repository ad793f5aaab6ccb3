#include "platform/CodePageChoices.h"

#include <array>
#include <mutex>
#include <stdexcept>
#include <string_view>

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

bool SameTable(const CodePage& page, const std::array<char32_t, 256>& table) {
  for (int code = 0; code < 256; ++code) {
    const auto ch = page.ToUnicode(static_cast<std::uint8_t>(code));
    if (ch.value_or(CodePage::kUndefined) != table[static_cast<std::size_t>(code)]) return false;
  }
  return true;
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
  for (const CodePageChoice& choice : kChoices) {
    try {
      if (SameTable(*OfferedCodePage(choice), *table)) return &choice;
    } catch (const std::runtime_error&) {
      // A code page that iconv cannot build here can be named by its own name only.
    }
  }
  return nullptr;
}

const std::shared_ptr<const CodePage>& OfferedCodePage(const CodePageChoice& choice) {
  const auto index = static_cast<std::size_t>(&choice - kChoices);
  BuiltCodePages& built = Built();
  std::call_once(built.once[index], [&] {
    const auto table = IconvCodePageTable(choice.iconvName);
    if (!table) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + choice.iconvName +
                               "; its conversion module is not installed");
    }
    built.pages[index] = std::make_shared<const CodePage>(choice.name, *table);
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
