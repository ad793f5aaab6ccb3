// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/InOrderJobs.h"
#include "cli/Output.h"
#include "cli/Options.h"
#include "platform/FontFace.h"

namespace trichrome::cli {

// Exit statuses of the command line.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the font could not be converted or saved
inline constexpr int kExitUsage = 2;    // unknown option, missing value, size out of range
// Every file was written and put in place, but what the command prints on standard output
// (the summary) could not be: the files are sound, the report of them is lost.
inline constexpr int kExitSummaryLost = 3;

// Where one conversion's database goes.
struct Destination {
  std::optional<std::string> file;  // this file, as --output gives it for one size
  std::string folder;               // else the proposed name in this folder ("": the current one)
};

// When a conversion puts its database in place and reports: before ConvertOne returns, or
// later, in the finish of its output (cli/InOrderJobs.h), which needs the face no more: a
// batch's worker converts its next size with the face while the delivering thread waits
// for the disk to take this database.
enum class FinishAt { Here, Later };

// Converts `font` (the options' font at one of its sizes) and saves the database, then
// returns what is to be printed instead of printing it: every message of the conversion
// and the writer as a line for stderr, then, on failure, a last line that says what
// failed; on success the summary line for stdout unless quiet, and the per-code lines of
// --coverage; then, when asked, the preview (cli/Preview.h). `face`, when given, is the
// font's face already open, used on this thread only; else the face is opened here. Safe
// to run beside other conversions, each with a face of its own.
// `printArray`, for --c-array -: prints the C array and flushes it, false when it could not;
// it is called before the database is put in place, which a lost array then leaves as it was.
JobOutput ConvertOne(const Options& options, const Font& font, const Destination& where,
                     FontFacePtr face = nullptr, FinishAt finishAt = FinishAt::Here,
                     std::function<bool(std::string_view)> printArray = {});

// FlushedStandardOutput (cli/Output.h), trichrome-convert's by default.
bool FlushedStandardOutput(Output& out, Output& err,
                           std::string_view program = kConvertProgram);

// Flushes standard output after every database of the command was saved (`saved` names
// them: "x.pdb", "3 databases"). False, after saying on `err` that they are saved but their
// summary could not be written, and why, when standard output could not take it.
bool SummaryWritten(Output& out, Output& err, const std::string& saved, bool plural);

// Converts the one size of the options and prints what ConvertOne returns. Returns an exit
// status.
int Convert(const Options& options, Output& out, Output& err);

}  // namespace trichrome::cli
