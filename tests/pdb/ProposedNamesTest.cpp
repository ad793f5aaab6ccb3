// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "pdb/ProposedNames.h"
#include "platform/Font.h"

namespace trichrome {
namespace {

TEST(StripSpaces, RemovesTheBlankOnly) {
  EXPECT_EQ(StripSpaces("Times New Roman"), "TimesNewRoman");
  EXPECT_EQ(StripSpaces("  a  b  "), "ab");
  EXPECT_EQ(StripSpaces("Tab\there\u00A0nbsp"), "Tab\there\u00A0nbsp");
  EXPECT_EQ(StripSpaces(""), "");
}

struct NameCase {
  std::string face;
  int size;
  std::uint8_t style;
  std::string base, database, file;
};

class ProposedNames : public testing::TestWithParam<NameCase> {};

TEST_P(ProposedNames, FollowTheFont) {
  const NameCase& c = GetParam();
  const std::string base = FontBaseName(c.face, c.size, c.style);
  EXPECT_EQ(base, c.base);
  EXPECT_EQ(DefaultDatabaseName(base), c.database);
  EXPECT_EQ(DefaultFileName(base), c.file);
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

const std::string k27(27, 'a');  // with two digits, a base name of 29 characters
const std::string k31(31, 'b');

INSTANTIATE_TEST_SUITE_P(
    Fonts, ProposedNames,
    testing::Values(
        NameCase{"Tahoma", 10, 0, "Tahoma10", "Tahoma10TRCH", "Tahoma10.pdb"},
        NameCase{"Times New Roman", 12, fsBold | fsItalic, "TimesNewRoman12BI",
                 "TimesNewRoman12BITRCH", "TimesNewRoman12BI.pdb"},
        NameCase{"Courier New", 9, fsItalic, "CourierNew9I", "CourierNew9ITRCH",
                 "CourierNew9I.pdb"},
        NameCase{"Courier New", 128, fsBold, "CourierNew128B", "CourierNew128BTRCH",
                 "CourierNew128B.pdb"},
        // A negative size, a cell height, stays as it was given.
        NameCase{"DejaVu Sans", -12, 0, "DejaVuSans-12", "DejaVuSans-12TRCH", "DejaVuSans-12.pdb"},
        // Underline and strike-out play no part.
        NameCase{"A", 1, fsUnderline | fsStrikeOut, "A1", "A1TRCH", "A1.pdb"},
        // 29 characters keep two of "TRCH"; 31 or more keep none; the file name is not cut.
        NameCase{k27, 10, 0, k27 + "10", k27 + "10TR", k27 + "10.pdb"},
        NameCase{k31, 10, fsBold, k31 + "10B", k31, k31 + "10B.pdb"},
        // Lengths count characters: 27 two-byte characters and "10" keep "TR".
        NameCase{Repeat("\xC3\xA9", 27), 10, 0, Repeat("\xC3\xA9", 27) + "10",
                 Repeat("\xC3\xA9", 27) + "10TR", Repeat("\xC3\xA9", 27) + "10.pdb"}));

}  // namespace
}  // namespace trichrome
