// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/CodePage.h"

namespace trichrome {
namespace {

TEST(Windows1252, MapsCodesToCharacters) {
  const CodePage& cp = Windows1252();
  struct Case {
    std::uint8_t code;
    char32_t ch;
  };
  for (const Case& c : {Case{0x20, U' '}, Case{0x41, U'A'}, Case{0x80, U'\u20AC'}, Case{0x8C, U'\u0152'},
                        Case{0x9F, U'\u0178'}, Case{0xA0, U'\u00A0'}, Case{0xE9, U'\u00E9'}, Case{0xFF, U'\u00FF'}}) {
    EXPECT_EQ(cp.ToUnicode(c.code), c.ch) << int(c.code);
    EXPECT_EQ(cp.FromUnicode(c.ch), c.code) << int(c.code);
  }
  for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_FALSE(cp.ToUnicode(static_cast<std::uint8_t>(undefined)).has_value()) << undefined;
  }
}

TEST(Windows1252, EncodesUtf8TextOrSaysWhichCharacterIsMissing) {
  const CodePage& cp = Windows1252();
  EXPECT_EQ(cp.FromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"), std::string("Caf\xE9 \x80"));
  EXPECT_EQ(cp.FromUtf8(""), std::string());
  std::string bad;
  EXPECT_FALSE(cp.FromUtf8("Ab\xCE\xA9", &bad).has_value());  // Greek capital omega
  EXPECT_EQ(bad, "\"\xCE\xA9\" (U+03A9)");
  EXPECT_FALSE(cp.FromUtf8("\xC3", &bad).has_value());  // cut short
  EXPECT_FALSE(cp.FromUtf8("\xC0\xAF").has_value());    // overlong
  EXPECT_EQ(cp.FromUtf8Replacing("x\xCE\xA9y", '?'), "x?y");
  EXPECT_EQ(cp.ToUtf8(std::string("\xE9\x80")), "\xC3\xA9\xE2\x82\xAC");
}

}  // namespace
}  // namespace trichrome
