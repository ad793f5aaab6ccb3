// SPDX-License-Identifier: MIT
// Each program's options are described once, in its option table; --help is printed from it,
// and the README's copy of --help and the manual page's OPTIONS entries are held to it here.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/OptionTable.h"
#include "cli/Options.h"
#include "cli/ReaderOptions.h"
#include "platform/CodePageChoices.h"

namespace trichrome::cli {
namespace {

std::string ReadSourceFile(const std::string& path) {
  std::ifstream file(std::string(TRICHROME_SOURCE_DIR) + "/" + path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The README's fenced blocks whose first line starts with `start`, each without its fences.
std::vector<std::string> FencedBlocksStartingWith(const std::string& readme, const std::string& start) {
  std::vector<std::string> blocks;
  std::string block;
  bool inBlock = false;
  for (const std::string& line : Lines(readme)) {
    if (line.rfind("```", 0) == 0) {
      if (inBlock && block.rfind(start, 0) == 0) blocks.push_back(block);
      inBlock = !inBlock;
      block.clear();
    } else if (inBlock) {
      block += line + "\n";
    }
  }
  return blocks;
}

// A roff line as the reader sees it: the macro's arguments joined (without a blank for the
// alternating fonts .BR, .BI, ...), font escapes gone, "\-" a plain hyphen.
std::string PlainRoff(const std::string& line) {
  const std::size_t space = line.find(' ');
  const std::string macro = line.substr(1, space == std::string::npos ? space : space - 1);
  std::vector<std::string> args;
  std::string arg;
  bool quoted = false;
  for (std::size_t i = macro.size() + 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ' ' && !quoted) {
      if (!arg.empty()) args.push_back(arg);
      arg.clear();
    } else {
      arg += c;
    }
  }
  if (!arg.empty()) args.push_back(arg);
  const bool alternating = macro.size() == 2;
  std::string text;
  for (const std::string& a : args) text += (text.empty() || alternating ? "" : " ") + a;
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\\f") == 0) {
      i += 2;  // and the font's one letter
    } else if (text.compare(i, 2, "\\-") == 0) {
      plain += '-';
      ++i;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// The tags of the entries under the page's OPTIONS section ("-f, --font FAMILY|FILE").
std::set<std::string> ManPageOptionTags(const std::string& page) {
  std::set<std::string> tags;
  const std::vector<std::string> lines = Lines(page);
  bool inOptions = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].rfind(".SH", 0) == 0) inOptions = lines[i] == ".SH OPTIONS";
    if (inOptions && lines[i] == ".TP") tags.insert(PlainRoff(lines[i + 1]));
  }
  return tags;
}

template <class Target>
std::set<std::string> TableTags(std::span<const OptionGroup<Target>> groups) {
  std::set<std::string> tags;
  for (const OptionGroup<Target>& group : groups) {
    for (const OptionRow<Target>& row : group.rows) {
      std::string tag = row.shortName ? std::string("-") + row.shortName + ", " : "";
      tag += std::string("--") + row.longName;
      if (row.argument) tag += std::string(" ") + row.argument;
      tags.insert(tag);
    }
  }
  return tags;
}

TEST(OptionDocs, TheReadmeShowsTheHelpOfTheTableWordForWord) {
  const std::string readme = ReadSourceFile("README.md");
  const std::vector<std::string> convert = FencedBlocksStartingWith(readme, UsageLine() + "\n");
  ASSERT_EQ(convert.size(), 1u) << "the README shows trichrome-convert --help once";
  EXPECT_EQ(convert[0], HelpText());
  for (const std::string& block : FencedBlocksStartingWith(readme, ReaderUsageLine() + "\n")) {
    EXPECT_EQ(block, ReaderHelpText());
  }
}

// A row of --help that stops on a word that a sentence cannot end with ("... make it one
// is") was cut short.
template <class Target>
void ExpectWholeHelpRows(std::span<const OptionGroup<Target>> groups) {
  static const std::set<std::string> kNoEnd = {"a",  "an", "and", "are", "as",   "at",  "by",
                                               "for", "from", "in", "is",  "it", "of", "or",
                                               "than", "that", "the", "to", "with", "without"};
  for (const OptionGroup<Target>& group : groups) {
    for (const OptionRow<Target>& row : group.rows) {
      const std::string help = row.help;
      const std::size_t start = help.find_last_of(" \n") + 1;
      EXPECT_FALSE(kNoEnd.count(help.substr(start))) << "--" << row.longName << ": " << help;
    }
  }
}

// --charset's help, as --help prints it, lists the offered code pages, each after the first
// of its family by its number alone ("Windows-1250, -1251, ..."): all of them, and no other.
TEST(OptionDocs, TheCharsetHelpNamesTheOfferedCodePages) {
  const std::string help = HelpText();
  const std::size_t row = help.find("--charset NAME");
  ASSERT_NE(row, std::string::npos) << help;
  const std::size_t start = help.find("):\n", row), end = help.find(", as iconv", row);
  ASSERT_NE(start, std::string::npos) << help;
  ASSERT_NE(end, std::string::npos) << help;
  // The lines joined, without the column they start at.
  std::string list;
  for (const char c : help.substr(start + 3, end - start - 3)) {
    const char blank = c == '\n' ? ' ' : c;
    if (blank != ' ' || (!list.empty() && list.back() != ' ')) list += blank;
  }
  std::set<std::string> named;
  std::string family;
  for (std::size_t at = 0; at < list.size();) {
    std::size_t stop = std::min(list.find(", ", at), list.find(" or ", at));
    std::string item = list.substr(at, stop - at);
    if (item.front() == '-') {
      item = family + item;
    } else {
      family = item.substr(0, item.rfind('-'));
    }
    named.insert(item);
    if (stop == std::string::npos) break;
    at = stop + (list.compare(stop, 2, ", ") == 0 ? 2 : 4);
  }
  std::set<std::string> offered;
  for (const CodePageChoice& choice : OfferedCodePages()) offered.insert(choice.name);
  EXPECT_EQ(named, offered) << list;
}

TEST(OptionDocs, NoHelpRowStopsMidSentence) {
  ExpectWholeHelpRows(OptionGroups());
  ExpectWholeHelpRows(ReaderOptionGroups());
}

TEST(OptionDocs, TheManualPagesHaveAnEntryForEachOptionOfTheTableAndNoOther) {
  EXPECT_EQ(ManPageOptionTags(ReadSourceFile("man/trichrome-convert.1")), TableTags(OptionGroups()));
  EXPECT_EQ(ManPageOptionTags(ReadSourceFile("man/trichrome-inspect.1")),
            TableTags(ReaderOptionGroups()));
}

}  // namespace
}  // namespace trichrome::cli
