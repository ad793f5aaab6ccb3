// SPDX-License-Identifier: MIT
// The handheld library's text measures on hand-built records whose answers are known:
// metrics, advances and widths, how much fits, line breaking and truncation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckedFont.h"
#include "HandRecord.h"
#include "TriChromeDraw.h"

namespace trichrome::test {
namespace {

unsigned Length(const std::string& s) { return static_cast<unsigned>(s.size()); }

TEST(DeviceText, MetricsComeFromTheHeader) {
  std::string record = HandRecord('a', 'a', 'a', {{'a', 0, 1, 0, 0}},
                                  {"#", "#", "#", "#", "#", "#", "#"});
  record[49] = 2;  // externalLeading
  const TcFont font = CheckedFont(record);
  EXPECT_EQ(font.height, 7);
  EXPECT_EQ(font.ascent, 5);
  EXPECT_EQ(font.descent, 2);
  EXPECT_EQ(font.leading, 2);
}

TEST(DeviceText, AdvancesInSubpixelColumnsAndWholePixels) {
  const std::string letters = LettersRecord();
  const TcFont font = CheckedFont(letters);
  const struct {
    unsigned code;
    int columns;
    long pixels;
  } chars[] = {
      {'A', 5, 2}, {'B', 4, 2}, {'C', 4, 2},   // C is missing: B's entry
      {'D', 19, 7}, {0x01, 4, 2}, {0xFF, 4, 2}, // outside the range: the default, B
      {0x141, 4, 2},                            // beyond 8 bits: the default too
  };
  for (const auto& c : chars) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(TcCharColumns(&font, c.code), c.columns);
    EXPECT_EQ(TcCharWidth(&font, c.code), c.pixels);
  }
  const struct {
    std::string text;
    long columns;
    long pixels;
  } texts[] = {
      {"", 0, 0}, {"A", 5, 2}, {"AB", 9, 3}, {"ABC", 13, 5}, {"AAA", 15, 5}, {"DDD", 57, 19},
  };
  for (const auto& t : texts) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(TcTextColumns(&font, Bytes(t.text), Length(t.text)), t.columns);
    EXPECT_EQ(TcTextWidth(&font, Bytes(t.text), Length(t.text)), t.pixels);
  }
  // A pen that moves left: negative columns, no pixels.
  const std::string back = HandRecord('a', 'a', 'a', {{'a', 0, 1, -5, -3}}, {"#"});
  const TcFont left = CheckedFont(back);
  EXPECT_EQ(TcCharColumns(&left, 'a'), -7);
  EXPECT_EQ(TcCharWidth(&left, 'a'), 0);
  EXPECT_EQ(TcTextColumns(&left, Bytes("aaa"), 3), -21);
  EXPECT_EQ(TcTextWidth(&left, Bytes("aaa"), 3), 0);
  EXPECT_EQ(TcCharColumns(nullptr, 'A'), 0);
  EXPECT_EQ(TcTextColumns(&font, nullptr, 3), 0);
}

TEST(DeviceText, FitCountsCodesWhosePenStaysWithinTheColumns) {
  const std::string letters = LettersRecord();
  const TcFont font = CheckedFont(letters);
  // "ABDA": the pen reaches 5, 9, 28, 33.
  const struct {
    long columns;
    unsigned fit;
  } cases[] = {{-1, 0}, {0, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {27, 2}, {28, 3}, {33, 4},
               {1000, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    EXPECT_EQ(TcTextFit(&font, Bytes("ABDA"), 4, c.columns), c.fit);
  }
  EXPECT_EQ(TcTextFit(&font, nullptr, 4, 100), 0u);
}

// The lines TcWrapLine gives for the whole text, drawn parts joined by '|'.
std::string Wrapped(const TcFont& font, const std::string& text, long columns) {
  std::string lines;
  std::size_t at = 0;
  while (at < text.size()) {
    unsigned drawn = 99;
    const unsigned used = TcWrapLine(&font, Bytes(text) + at,
                                     static_cast<unsigned>(text.size() - at), columns, &drawn);
    if (used == 0 || drawn > used) return "stuck at " + std::to_string(at);
    if (at > 0) lines += '|';
    lines += text.substr(at, drawn);
    at += used;
  }
  return lines;
}

TEST(DeviceText, LinesBreakAtSpacesWithinTheWidth) {
  const std::string words = WordsRecord();
  const TcFont font = CheckedFont(words);
  // Advances: a 3, b 6, space 3; "ab" 9, "ab ab" 21, "ab ab ab" 33.
  const struct {
    std::string text;
    long columns;
    std::string lines;
  } cases[] = {
      {"ab ab ab", 33, "ab ab ab"},
      {"ab ab ab", 32, "ab ab|ab"},
      {"ab ab ab", 21, "ab ab|ab"},
      {"ab ab ab", 20, "ab|ab|ab"},
      {"ab ab ab", 9, "ab|ab|ab"},
      {"ab   ab", 12, "ab|ab"},             // every space at the break is used up
      {"ab ab ab", 8, "a|b|a|b|a|b"},       // a word too long breaks where it stops fitting
      {"ba", 2, "b|a"},                     // nothing fits: one code a line
      {"ab\nab", 100, "ab|ab"},
      {"ab\r\nab\rab", 100, "ab|ab|ab"},
      {"ab\n\nab", 100, "ab||ab"},
      {"ab  \nab", 9, "ab|ab"},             // the line end after the spaces goes with them
      {"ab ", 100, "ab"},                   // spaces at the end are not drawn
      {"ab ab", 0, "a|b|a|b"},            // spaces after a forced break go with it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.columns));
    EXPECT_EQ(Wrapped(font, c.text, c.columns), c.lines);
  }
  unsigned drawn = 7;
  EXPECT_EQ(TcWrapLine(&font, Bytes(""), 0, 10, &drawn), 0u);
  EXPECT_EQ(drawn, 0u);
  EXPECT_EQ(TcWrapLine(&font, nullptr, 5, 10, &drawn), 0u);
}

TEST(DeviceText, TruncationEndsWithTheEllipsisWhenTheFontHasOne) {
  const std::string words = WordsRecord();
  const std::string noEllipsis = WordsRecord(false);
  const std::string letters = LettersRecord();
  const TcFont withIt = CheckedFont(words);
  const TcFont missing = CheckedFont(noEllipsis);
  const TcFont outside = CheckedFont(letters);
  const struct {
    const char* name;
    const TcFont* font;
    std::string text;
    long columns;
    unsigned kept;
    int ellipsis;
  } cases[] = {
      {"fits", &withIt, "ab ab ab", 33, 8, 0},
      {"space before the ellipsis dropped", &withIt, "ab ab ab", 32, 5, 1},
      {"room for the ellipsis alone", &withIt, "ab ab ab", 6, 0, 1},
      {"one code and the ellipsis", &withIt, "ab ab ab", 9, 1, 1},
      {"no room for the ellipsis", &withIt, "ab ab ab", 5, 1, 0},
      {"ellipsis code missing from the font", &missing, "ab ab ab", 32, 7, 0},
      {"ellipsis code outside the range", &outside, "ABDA", 10, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int ellipsis = 7;
    EXPECT_EQ(TcTruncate(c.font, Bytes(c.text), Length(c.text), c.columns, &ellipsis), c.kept);
    EXPECT_EQ(ellipsis, c.ellipsis);
  }
}

}  // namespace
}  // namespace trichrome::test
