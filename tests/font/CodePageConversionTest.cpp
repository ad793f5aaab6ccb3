// SPDX-License-Identifier: MIT
// Every offered code page through a whole conversion: a code's glyph image is the image of
// the character that the code page maps it to, and codes it leaves undefined are missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "font/WriteFont.h"
#include "platform/CodePageChoices.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

constexpr char32_t X = CodePage::kUndefined;

struct CharsetCase {
  const char* charset;
  std::uint8_t code;
  char32_t ch;  // X: the code page leaves the code undefined
};

// From the code pages' published charts.
const CharsetCase kCharsetCases[] = {
    {"cp1252", 0x80, 0x20AC},     {"cp1252", 0xE9, 0x00E9},     {"cp1252", 0x81, X},
    {"cp1250", 0x8D, 0x0164},     {"cp1250", 0xA3, 0x0141},     {"cp1250", 0xE8, 0x010D},
    {"cp1250", 0x81, X},          {"cp1250", 0x83, X},          {"cp1251", 0xC0, 0x0410},
    {"cp1251", 0xFF, 0x044F},     {"cp1251", 0xA8, 0x0401},     {"cp1251", 0x98, X},
    {"cp1253", 0xC1, 0x0391},     {"cp1253", 0xF9, 0x03C9},     {"cp1253", 0xA2, 0x0386},
    {"cp1253", 0xAA, X},          {"cp1253", 0xD2, X},          {"cp1254", 0xD0, 0x011E},
    {"cp1254", 0xFD, 0x0131},     {"cp1254", 0xDE, 0x015E},     {"cp1254", 0x8E, X},
    {"cp1257", 0xC0, 0x0104},     {"cp1257", 0xE8, 0x010D},     {"cp1257", 0xDB, 0x016A},
    {"cp1257", 0xA1, X},          {"ISO-8859-1", 0xE9, 0x00E9}, {"ISO-8859-1", 0xA4, 0x00A4},
    {"ISO-8859-2", 0xA1, 0x0104}, {"ISO-8859-2", 0xA9, 0x0160}, {"ISO-8859-2", 0xF8, 0x0159},
    {"ISO-8859-5", 0xB0, 0x0410}, {"ISO-8859-5", 0xEF, 0x044F}, {"ISO-8859-5", 0xF0, 0x2116},
    {"ISO-8859-7", 0xC1, 0x0391}, {"ISO-8859-7", 0xA4, 0x20AC}, {"ISO-8859-7", 0xAE, X},
    {"ISO-8859-7", 0xD2, X},      {"ISO-8859-9", 0xDD, 0x0130}, {"ISO-8859-9", 0xFE, 0x015F},
    {"ISO-8859-15", 0xA4, 0x20AC}, {"ISO-8859-15", 0xBC, 0x0152}, {"KOI8-R", 0xE1, 0x0410},
    {"KOI8-R", 0xC1, 0x0430},     {"KOI8-R", 0xB3, 0x0401},     {"KOI8-R", 0x80, 0x2500},
};

// A code's image as the record and strike hold it: its box, bearings and inked rows, placed
// against the baseline, since the code page's other characters can make one strike taller
// than another.
struct Image {
  int width, leftBearing, rightBearing;
  int top;                        // the first inked row, counted from the baseline upwards
  std::vector<std::string> rows;  // '#' or '.' per column, from the first inked row to the last
  bool operator==(const Image&) const = default;
  friend void PrintTo(const Image& i, std::ostream* os) {
    *os << i.width << " columns, bearings " << i.leftBearing << " and " << i.rightBearing << ", top "
        << i.top << ":";
    for (const std::string& row : i.rows) *os << "\n" << row;
  }
};

Image ImageOf(const FontRecord& record, const Bitmap& strike, int code) {
  const GlyphEntry& e = record.Entry(code);
  Image image{e.width, e.leftBearing, e.rightBearing, 0, {}};
  std::vector<std::string> rows;
  for (int row = 0; row < strike.Height(); ++row) {
    const std::uint8_t* bits = strike.ScanLine(row);
    std::string line;
    for (int x = e.offset; x < e.offset + e.width; ++x) line += (bits[x / 8] >> (7 - x % 8)) & 1 ? '#' : '.';
    rows.push_back(line);
  }
  const auto inked = [](const std::string& row) { return row.find('#') != std::string::npos; };
  const auto first = std::find_if(rows.begin(), rows.end(), inked);
  const auto last = std::find_if(rows.rbegin(), rows.rend(), inked).base();
  if (first < last) {
    image.top = record.header.ascent - static_cast<int>(first - rows.begin());
    image.rows.assign(first, last);
  }
  return image;
}

// DejaVu Sans at 10 points in the given code page.
Font InCodePage(std::shared_ptr<const CodePage> codePage) {
  Font font = test::MakeFont(test::kDejaVuSans, 10);
  font.codePage = std::move(codePage);
  return font;
}

// A code page of the Windows-1252 chart but for codes 0xA0 on, each standing for one of
// `chars`: the font's own images of those characters, whatever the code page under test.
std::shared_ptr<const CodePage> Reference(const std::vector<char32_t>& chars) {
  std::array<char32_t, 256> table{};
  const CodePage& western = Windows1252();
  for (int code = 0; code < 256; ++code) {
    table[static_cast<std::size_t>(code)] =
        western.ToUnicode(static_cast<std::uint8_t>(code)).value_or(X);
  }
  for (std::size_t i = 0; i < chars.size(); ++i) table[0xA0 + i] = chars[i];
  return std::make_shared<const CodePage>("reference", table);
}

TEST(CodePageConversion, EachCodeShowsTheCharacterItsCodePageGivesIt) {
  std::map<std::string, std::vector<CharsetCase>> byCharset;
  for (const CharsetCase& c : kCharsetCases) byCharset[c.charset].push_back(c);
  ASSERT_EQ(byCharset.size(), OfferedCodePages().size());

  for (const auto& [charset, cases] : byCharset) {
    SCOPED_TRACE(charset);
    const CodePageChoice* choice = FindCodePageChoice(charset);
    ASSERT_NE(choice, nullptr);
    Bitmap strike;
    const FontRecordPtr record = WriteFont(InCodePage(OfferedCodePage(*choice)), strike);

    std::vector<char32_t> defined;
    for (const CharsetCase& c : cases) {
      if (c.ch != X) defined.push_back(c.ch);
    }
    Bitmap referenceStrike;
    const FontRecordPtr reference = WriteFont(InCodePage(Reference(defined)), referenceStrike);

    std::size_t next = 0;
    for (const CharsetCase& c : cases) {
      const int flags = record->Entry(c.code).flags;
      if (c.ch == X) {
        EXPECT_EQ(flags & gfMissing, gfMissing) << int(c.code);
        continue;
      }
      EXPECT_EQ(flags & gfMissing, 0) << int(c.code);
      const int referenceCode = 0xA0 + static_cast<int>(next++);
      EXPECT_EQ(reference->Entry(referenceCode).flags & gfMissing, 0);
      EXPECT_EQ(ImageOf(*record, strike, c.code), ImageOf(*reference, referenceStrike, referenceCode))
          << int(c.code);
    }
  }
}

}  // namespace
}  // namespace trichrome
