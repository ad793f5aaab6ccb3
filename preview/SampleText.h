// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/CodePage.h"

namespace trichrome::preview {

// The text that a preview shows unless told otherwise, UTF-8: a pangram, the digits, and
// accented letters with the punctuation of Windows-1252's 0x80-0x9F block.
extern const char* const kDefaultSampleText;

// The sample for a font in `codePage`, UTF-8: kDefaultSampleText for Windows-1252; for any
// other, its pangram and digits, then twelve of the code page's own characters from 0xC0
// and twelve from 0xE0 (its capitals and small letters in most), so that every character
// of the sample is one the code page holds.
std::string SampleTextFor(const CodePage& codePage);

// Text re-encoded for a font, one byte per character.
struct EncodedText {
  std::string codes;  // in the code page; a character it cannot hold is `replacement`
  int unheld = 0;     // characters (or malformed UTF-8 bytes) that the code page cannot hold
};

// Re-encodes UTF-8 text into a code page. Characters that it lacks become `replacement`,
// usually the font's default character, and are counted.
EncodedText EncodeText(std::string_view utf8, const CodePage& codePage, std::uint8_t replacement);

}  // namespace trichrome::preview
