// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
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

// The one failure of the tree: every routine that fails throws it, and every front end
// answers it. It carries its kind and its data as fields and the chain of the routines'
// messages in words, the cause first and the message of the routine that raised it last,
// with that routine's own integer failure code in `value` (a code identifies a failure
// within its own routine only). Nothing reads the kind or the data back out of the text.
struct Failure : std::exception {
  Failure() = default;
  // A routine's own failure: its kind, its failure code and its message, the whole chain.
  Failure(FailureKind kind, int code, std::string message);

  // The cause in words: the chain's first message.
  const char* what() const noexcept override;

  // For a routine that fails because of this failure: its own code, and its message after
  // the chain; the kind and the data stay.
  Failure Then(int code, std::string message) &&;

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
  // A file that could not be created, written, put in place or read (platform/FileOutput.h):
  // the cause in the system's words ("No space left on device"); empty for any other failure.
  std::string reason;
  // Filled by the conversion service (convert/Conversion.h) for the front end to offer:
  // FormatLimit: the largest size that fits, when one does, and the face name it converts to;
  // FontNotInstalled: the installed families near the name, as a sentence.
  std::optional<int> largestFit;
  std::string largestFitFace;
  std::optional<std::string> suggestion;
  // What the conversion had to warn about before it failed (a glyph clipped to the cell of
  // a record then refused for its size), to be said before the failure.
  std::vector<std::string> warnings;
};

// A refusal for one of the format's limits, which a smaller size may cure.
Failure LimitFailure(FormatLimit limit, long long value, int code, std::string message);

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

}  // namespace trichrome
