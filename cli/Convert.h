#pragma once

#include <ostream>

#include "cli/Options.h"

namespace trichrome::cli {

// Exit statuses of the command line.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the font could not be converted or saved
inline constexpr int kExitUsage = 2;    // unknown option, missing value, size out of range

// Converts the font and saves the database, then, when asked, its preview (cli/Preview.h).
// Every message of the conversion and the writer goes to `err` as a line, then, on failure,
// a last line that says what failed; on success one summary line per file written goes to
// `out` unless quiet. Returns an exit status.
int Convert(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace trichrome::cli
