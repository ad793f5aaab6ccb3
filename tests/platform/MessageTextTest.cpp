// SPDX-License-Identifier: MIT
// How messages name what they are about: codes, names with control characters, and the
// families that a missing one might have meant.

#include <gtest/gtest.h>

#include <string>

#include "platform/CodePage.h"
#include "platform/FontLookup.h"
#include "platform/PrintableText.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

TEST(MessageText, CodesAreNamedByNumberAndCharacter) {
  struct Case {
    std::uint8_t code;
    const char* text;
  };
  for (const Case& c : {Case{0x25, "0x25 '%'"}, Case{0x41, "0x41 'A'"}, Case{0xC5, "0xC5 '\xC3\x85'"},
                        Case{0x80, "0x80 '\xE2\x82\xAC'"}, Case{0x20, "0x20"}, Case{0x81, "0x81"},
                        Case{0x0A, "0x0A"}, Case{0xA0, "0xA0"}}) {
    EXPECT_EQ(Windows1252().Describe(c.code), c.text);
  }
}

TEST(MessageText, ControlCharactersAreEscaped) {
  EXPECT_EQ(Printable("DejaVu Sans"), "DejaVu Sans");
  EXPECT_EQ(Printable("a\nb\tc\rd"), "a\\nb\\tc\\rd");
  EXPECT_EQ(Printable(std::string("x\x1B\x7F", 3)), "x\\x1B\\x7F");
  EXPECT_EQ(Printable("\xC3\x85ngstr\xC3\xB6m"), "\xC3\x85ngstr\xC3\xB6m");  // UTF-8 stays
  // What a terminal acts on or turns around without showing it, and bytes that are no UTF-8.
  const struct {
    std::string text, shown;
  } cases[] = {
      {"a\xC2\x9B" "31mb", "a\\xC2\\x9B31mb"},              // C1 CSI
      {"\xC2\x80\xC2\x9F\xC2\xA0", "\\xC2\\x80\\xC2\\x9F\xC2\xA0"},  // U+00A0 stays
      {"a\x9B" "b", "a\\x9Bb"},                                // a lone continuation byte
      {"\xFF\xFE", "\\xFF\\xFE"},
      {"\xC3", "\\xC3"},                                       // cut short
      {"\xC0\xAF\xED\xA0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"},  // overlong, surrogate
      {"x\xE2\x80\xAEy", "x\\xE2\\x80\\xAEy"},              // U+202E
      {"\xE2\x81\xA6\xE2\x81\xA9\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C",
       "\\xE2\\x81\\xA6\\xE2\\x81\\xA9\\xE2\\x80\\x8E\\xE2\\x80\\x8F\\xD8\\x9C"},
      {"\xE2\x80\xA6\xF0\x9F\x98\x80", "\xE2\x80\xA6\xF0\x9F\x98\x80"},  // an ellipsis, an emoji
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
    EXPECT_EQ(Printable(Printable(c.text)), c.shown) << c.shown;
  }
}

TEST(MessageText, AMissingFamilyGetsSuggestionsAndAnInstalledOneNone) {
  const auto suggestion = SuggestFamilies(test::MakeFont("Liberation Sanz", 10));
  ASSERT_TRUE(suggestion);
  EXPECT_EQ(suggestion->rfind("fontconfig would use ", 0), 0u) << *suggestion;
  // The nearest installed name, one letter away, comes first.
  EXPECT_NE(suggestion->find("installed families near that name: Liberation Sans"), std::string::npos)
      << *suggestion;
  EXPECT_EQ(suggestion->back(), '.');
  EXPECT_FALSE(SuggestFamilies(test::MakeFont("DejaVu Sans", 10)));
  EXPECT_FALSE(SuggestFamilies(test::MakeFont(test::kDejaVuSans, 10)));
}

}  // namespace
}  // namespace trichrome
