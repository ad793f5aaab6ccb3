// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "font/WriteFont.h"
#include "platform/Failure.h"
#include "platform/FontFace.h"

namespace trichrome::test {

// A conversion by WriteFont and what it said, one line each as "caption|text", as the window
// shows them: the warnings of a conversion that succeeded as "Warning|...", the chain of one
// that failed as "Error|...", the cause first.
struct Said {
  FontRecordPtr record;  // null after a failure
  int failure = 0;       // the failure code, 0 when converted
  std::vector<std::string> lines;
};

inline std::vector<std::string> Lines(const char* caption, const std::vector<std::string>& texts) {
  std::vector<std::string> lines;
  for (const std::string& text : texts) lines.push_back(std::string(caption) + "|" + text);
  return lines;
}

inline Said ConvertSaying(const FontFacePtr& face, const Font& font, Bitmap& strike) {
  Said said;
  WriteFontNotes notes;
  try {
    said.record = WriteFont(face, font, strike, nullptr, &notes);
    said.lines = Lines("Warning", notes.warnings);
  } catch (const FailureCode& failure) {
    said.failure = failure.value;
    said.lines = Lines("Error", failure.messages);
  }
  return said;
}

inline Said ConvertSaying(const Font& font, Bitmap& strike) { return ConvertSaying(OpenFontFace(font), font, strike); }

}  // namespace trichrome::test
