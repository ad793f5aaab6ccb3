// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "font/FontRecord.h"
#include "platform/CodePage.h"

namespace trichrome {

// What a conversion made of one code.
enum class CodeState : std::uint8_t {
  Drawn,      // the font has a glyph for the code's character; the strike holds its image
  Missing,    // the code page gives a character that the font lacks
  Undefined,  // the code page leaves the code without a character
};

// One code of a converted record and the character it stands for.
struct CodeCoverage {
  std::uint8_t code;
  CodeState state;
  std::optional<char32_t> character;  // nothing for an undefined code
};

// Every code of the record's range, firstChar to lastChar in order, as the code page that
// the record was converted with reads it.
std::vector<CodeCoverage> MeasureCoverage(const FontRecord& record, const CodePage& codePage);

// The report on one line, as the command line's summary and the window's panel give it:
// "218 drawn, 6 missing: 0x7F U+007F, 0x81 undefined, 0x8D U+0164 Ť" (UTF-8; control
// characters are not printed), or "224 drawn, none missing".
std::string CoverageSummary(const std::vector<CodeCoverage>& coverage);

// One code as a line for scripts, the state second: "0x41 drawn U+0041 A",
// "0x7F missing U+007F", "0x81 undefined".
std::string CoverageLine(const CodeCoverage& code);

}  // namespace trichrome
