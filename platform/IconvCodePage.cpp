// SPDX-License-Identifier: MIT
#include "platform/IconvCodePage.h"

#include <iconv.h>

#include "platform/CodePage.h"

namespace trichrome {
namespace {

// One iconv conversion from the code page to big-endian UCS-4, closed on every path.
class IconvToUcs4 {
 public:
  explicit IconvToUcs4(const std::string& from) : cd_(::iconv_open("UCS-4BE", from.c_str())) {}
  ~IconvToUcs4() {
    if (Opened()) ::iconv_close(cd_);
  }
  IconvToUcs4(const IconvToUcs4&) = delete;
  IconvToUcs4& operator=(const IconvToUcs4&) = delete;

  bool Opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The one character that the code stands for; kUndefined for an invalid or incomplete
  // byte, or for a code that iconv spells with several characters (a base and a combining
  // mark), which no single glyph of the strike could show.
  char32_t Character(std::uint8_t code) {
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
    char in = static_cast<char>(code);
    unsigned char out[8] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    if (::iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0 || sizeof out - outLeft != 4) {
      return CodePage::kUndefined;
    }
    const char32_t ch = (char32_t{out[0]} << 24) | (char32_t{out[1]} << 16) |
                        (char32_t{out[2]} << 8) | char32_t{out[3]};
    return ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF) ? CodePage::kUndefined : ch;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::optional<std::array<char32_t, 256>> IconvCodePageTable(const std::string& name) {
  // "//TRANSLIT" and the like would change what a code means; a name holds none of them.
  if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
  IconvToUcs4 iconv(name);
  if (!iconv.Opened()) return std::nullopt;
  std::array<char32_t, 256> table{};
  for (int code = 0; code < 256; ++code) {
    table[static_cast<std::size_t>(code)] = iconv.Character(static_cast<std::uint8_t>(code));
  }
  return table;
}

}  // namespace trichrome
