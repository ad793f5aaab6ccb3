// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trichrome {

// What kind of thing went wrong: what a front end needs to answer a failure (offer a
// smaller size, suggest a family, name a file) without reading its text.
enum class FailureKind {
  BadUsage,          // a value the user gave cannot be used: a size, a name, SOURCE_DATE_EPOCH
  FontNotInstalled,  // no installed family answers to the name
  NotAFont,          // the file or face is no font that can be converted
  FormatLimit,       // the font does not fit a font database at this size; a smaller one may
  WriteFailure,      // a file could not be created, written or put in place
  ReadFailure,       // a file could not be read, or is not what it should be
  OutOfMemory,
  Internal,          // a step failed that should not fail
};

// Which of the font database's limits a FormatLimit failure passed.
enum class FormatLimit {
  None,
  RecordBytes,    // the record over 65,535 bytes
  StrikeColumns,  // the strike over 65,535 columns
  ImageColumns,   // one glyph's image over 255 columns
  ImageRows,      // one glyph's image over 255 rows
  HeaderField,    // a metric of the font header outside 0 to 255
  Bearing,        // a glyph's bearing outside -128 to 127
  PixelsPerEm,    // an em larger than the renderer takes
};

// The one failure of the conversion and writing routines. A routine shows its message
// through the message hook, then throws this with its own integer failure code in `value`;
// a code identifies a failure within the routine that raised it only. `messages` holds the
// texts shown on the way to it, the cause first and the raising routine's own last, so that
// a caller without a message sink can still tell the user why. Kind and data are fields:
// nothing reads them back out of the text.
struct Failure {
  int value = 0;
  std::vector<std::string> messages;
  FailureKind kind = FailureKind::Internal;
  // FormatLimit: which limit, and the value that passed it.
  FormatLimit limit = FormatLimit::None;
  long long limitValue = 0;
  // WriteFailure, ReadFailure: the file as the caller named it, and the system's error
  // number (0 when the cause is not the system's).
  std::string path;
  int systemError = 0;
  // Filled by the conversion service (convert/Conversion.h) for the front end to offer:
  // FormatLimit: the largest size that fits, when one does, and the face name it converts to;
  // FontNotInstalled: the installed families near the name, as a sentence.
  std::optional<int> largestFit;
  std::string largestFitFace;
  std::optional<std::string> suggestion;
  // FormatLimit raised while a font was measured or drawn: the bytes of the strike that its
  // glyphs, all measured by then, would have made (0: not measured). Where the search for
  // the largest size that fits starts when the refusal came before any strike.
  long long strikeBytes = 0;
};

// The name the routines' descriptions use: a failure raised with its failure code.
using FailureCode = Failure;

// Why something cannot be used yet, kept until a routine raises it: the message for the
// user, and the kind and limit the failure will carry. Empty text: nothing wrong.
struct Problem {
  std::string text;
  FailureKind kind = FailureKind::Internal;
  FormatLimit limit = FormatLimit::None;
  long long limitValue = 0;
  bool empty() const { return text.empty(); }
};

// Shows the message through the message hook (caption "Error"), then raises the code
// with the message as its whole chain, of the given kind.
[[noreturn]] void ShowAndRaise(const std::string& message, int code,
                               FailureKind kind = FailureKind::Internal);

// The same for a refusal for one of the format's limits, which a smaller size may cure.
[[noreturn]] void ShowAndRaiseLimit(const std::string& message, int code, FormatLimit limit,
                                    long long value);

// For a routine that fails because of what came before: shows its own message, then raises
// the code with `earlier`'s kind and data and its chain (already shown) followed by the
// message.
[[noreturn]] void ShowAndRaise(const std::string& message, int code, Failure earlier);

}  // namespace trichrome
