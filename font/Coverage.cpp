// SPDX-License-Identifier: MIT
#include "font/Coverage.h"

#include <cstdio>

namespace trichrome {
namespace {

// A printable character in UTF-8; nothing for C0 and C1 controls and DEL, which would
// move a terminal's cursor instead of showing.
std::string Printable(char32_t ch) {
  if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return {};
  std::string out;
  AppendUtf8(out, ch);
  return out;
}

std::string Hex(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "U+0164 Ť", or "U+007F" for a control character.
std::string Character(char32_t ch) {
  std::string text = Hex("U+%04X", static_cast<unsigned>(ch));
  const std::string shown = Printable(ch);
  if (!shown.empty()) text.append(1, ' ').append(shown);
  return text;
}

const char* StateName(CodeState state) {
  switch (state) {
    case CodeState::Drawn: return "drawn";
    case CodeState::Missing: return "missing";
    case CodeState::Undefined: return "undefined";
  }
  return "";
}

}  // namespace

std::vector<CodeCoverage> MeasureCoverage(const FontRecord& record, const CodePage& codePage) {
  std::vector<CodeCoverage> coverage;
  for (int code = record.header.firstChar; record.HasEntry(code); ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const auto ch = codePage.ToUnicode(byte);
    const CodeState state = !ch                                     ? CodeState::Undefined
                            : (record.Entry(code).flags & gfMissing) ? CodeState::Missing
                                                                     : CodeState::Drawn;
    coverage.push_back({byte, state, ch});
  }
  return coverage;
}

std::string CoverageSummary(const std::vector<CodeCoverage>& coverage) {
  int drawn = 0;
  std::string missing;
  for (const CodeCoverage& c : coverage) {
    if (c.state == CodeState::Drawn) {
      ++drawn;
      continue;
    }
    missing += missing.empty() ? ": " : ", ";
    missing += Hex("0x%02X", c.code) + " " +
               (c.character ? Character(*c.character) : std::string("undefined"));
  }
  const auto notDrawn = coverage.size() - static_cast<std::size_t>(drawn);
  return std::to_string(drawn) + " drawn, " +
         (notDrawn == 0 ? "none missing" : std::to_string(notDrawn) + " missing" + missing);
}

std::string CoverageLine(const CodeCoverage& code) {
  std::string line = Hex("0x%02X", code.code);
  line.append(1, ' ').append(StateName(code.state));
  if (code.character) line.append(1, ' ').append(Character(*code.character));
  return line;
}

}  // namespace trichrome
