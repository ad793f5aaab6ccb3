// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/CodePageChoices.h"
#include "platform/IconvCodePage.h"

namespace trichrome {
namespace {

constexpr char32_t X = CodePage::kUndefined;

// Windows-1252 as its published chart gives it: Latin-1 but for 0x80-0x9F.
std::array<char32_t, 256> Windows1252Chart() {
  std::array<char32_t, 256> t{};
  for (char32_t c = 0; c < 256; ++c) t[c] = c;
  constexpr char32_t high[32] = {
      0x20AC, X,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, X,      0x017D, X,       // 88-8F
      X,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, X,      0x017E, 0x0178,  // 98-9F
  };
  for (int i = 0; i < 32; ++i) t[0x80 + i] = high[i];
  return t;
}

TEST(CodePageChoices, IconvGivesWindows1252CodeForCodeAsItsChart) {
  const auto chart = Windows1252Chart();
  const auto fromIconv = IconvCodePageTable("CP1252");
  ASSERT_TRUE(fromIconv.has_value());
  const CodePage& offered = *OfferedCodePage(OfferedCodePages()[0]);
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::size_t>(code);
    EXPECT_EQ((*fromIconv)[c], chart[c]) << code;
    EXPECT_EQ(offered.ToUnicode(static_cast<std::uint8_t>(code)).value_or(X), chart[c]) << code;
    EXPECT_EQ(Windows1252().ToUnicode(static_cast<std::uint8_t>(code)).value_or(X), chart[c]) << code;
  }
}

// The tables made at build time are what iconv gives here, code for code, for every page.
TEST(CodePageChoices, EveryBuiltTableIsIconvs) {
  for (const CodePageChoice& choice : OfferedCodePages()) {
    const auto fromIconv = IconvCodePageTable(choice.iconvName);
    ASSERT_TRUE(fromIconv.has_value()) << choice.iconvName;
    const CodePage& offered = *OfferedCodePage(choice);
    for (int code = 0; code < 256; ++code) {
      EXPECT_EQ(offered.ToUnicode(static_cast<std::uint8_t>(code)).value_or(X),
                (*fromIconv)[static_cast<std::size_t>(code)])
          << choice.name << " " << code;
    }
  }
}

TEST(CodePageChoices, OffersWindows1252FirstAndEachPageOnce) {
  const auto offered = OfferedCodePages();
  ASSERT_EQ(offered.size(), 13u);
  EXPECT_STREQ(offered[0].name, "Windows-1252");
  std::set<std::string> names;
  for (const CodePageChoice& choice : offered) {
    EXPECT_TRUE(names.insert(choice.name).second) << choice.name;
    EXPECT_EQ(OfferedCodePage(choice)->Name(), std::string(choice.name));
    EXPECT_EQ(std::string(choice.displayName).rfind(choice.name, 0), 0u) << choice.displayName;
  }
  EXPECT_EQ(OfferedCodePageNames(),
            "Windows-1252, Windows-1250, Windows-1251, Windows-1253, Windows-1254, Windows-1257, "
            "ISO-8859-1, ISO-8859-2, ISO-8859-5, ISO-8859-7, ISO-8859-9, ISO-8859-15, KOI8-R");
}

TEST(CodePageChoices, TakesTheNamesIconvTakesInAnyCase) {
  struct Case {
    const char* asked;
    const char* found;  // nullptr: refused
  };
  for (const Case& c : {
           Case{"cp1251", "Windows-1251"},      Case{"windows-1251", "Windows-1251"},
           Case{"CP1251", "Windows-1251"},      Case{"WINDOWS-1250", "Windows-1250"},
           Case{"ISO-8859-5", "ISO-8859-5"},    Case{"iso8859-5", "ISO-8859-5"},
           Case{"ISO_8859-7", "ISO-8859-7"},    Case{"KOI8-R", "KOI8-R"},
           Case{"koi8r", "KOI8-R"},             Case{"latin1", "ISO-8859-1"},
           Case{"iso-8859-15", "ISO-8859-15"},  Case{"Windows-1252", "Windows-1252"},
           Case{"cp1252", "Windows-1252"},      Case{"cp1257", "Windows-1257"},
           Case{"cp1255", nullptr},             // iconv knows it; not offered
           Case{"UTF-8", nullptr},              Case{"KOI8-U", nullptr},
           Case{"cp1251//TRANSLIT", nullptr},   Case{"", nullptr},
           Case{"no such code page", nullptr},
           Case{"cyrillic", "ISO-8859-5"},      Case{"MS-ANSI", "Windows-1252"},
       }) {
    const CodePageChoice* choice = FindCodePageChoice(c.asked);
    if (c.found) {
      ASSERT_NE(choice, nullptr) << c.asked;
      EXPECT_STREQ(choice->name, c.found) << c.asked;
    } else {
      EXPECT_EQ(choice, nullptr) << c.asked;
    }
  }
}

TEST(CodePageChoices, MapsCodesAsTheirChartsAndLeavesGapsUndefined) {
  struct Case {
    const char* name;
    std::uint8_t code;
    char32_t ch;  // X: undefined
  };
  for (const Case& c : {
           Case{"cp1250", 0x8D, 0x0164},     Case{"cp1250", 0xA3, 0x0141},  Case{"cp1250", 0x81, X},
           Case{"cp1251", 0xC0, 0x0410},     Case{"cp1251", 0xFF, 0x044F},  Case{"cp1251", 0x98, X},
           Case{"cp1253", 0xC1, 0x0391},     Case{"cp1253", 0xD2, X},       Case{"cp1253", 0xFF, X},
           Case{"cp1254", 0xD0, 0x011E},     Case{"cp1254", 0xFD, 0x0131},  Case{"cp1257", 0xC0, 0x0104},
           Case{"cp1257", 0xA1, X},          Case{"ISO-8859-1", 0x80, 0x0080},
           Case{"ISO-8859-2", 0xA1, 0x0104}, Case{"ISO-8859-5", 0xB0, 0x0410},
           Case{"ISO-8859-7", 0xC1, 0x0391}, Case{"ISO-8859-7", 0xAE, X},   Case{"ISO-8859-9", 0xDD, 0x0130},
           Case{"ISO-8859-15", 0xA4, 0x20AC}, Case{"KOI8-R", 0xE1, 0x0410}, Case{"KOI8-R", 0x41, U'A'},
       }) {
    const CodePageChoice* choice = FindCodePageChoice(c.name);
    ASSERT_NE(choice, nullptr) << c.name;
    EXPECT_EQ(OfferedCodePage(*choice)->ToUnicode(c.code).value_or(X), c.ch) << c.name << " " << int(c.code);
  }
}

TEST(CodePageChoices, BuildsEachPageOnceWhateverTheThreads) {
  const CodePageChoice& koi8 = *FindCodePageChoice("KOI8-R");
  std::vector<const CodePage*> seen(4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&, i] { seen[i] = OfferedCodePage(koi8).get(); });
  }
  for (std::thread& t : threads) t.join();
  for (const CodePage* page : seen) EXPECT_EQ(page, seen[0]);
}

}  // namespace
}  // namespace trichrome
