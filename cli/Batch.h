// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Output.h"

#include "cli/Options.h"

namespace trichrome::cli {

// Converts every size of a list (options.batch) on the processors it may use at once, each
// into its own database under its proposed name in the folder that --output names (made
// when missing; the current folder without it), and prints what each has to say in the
// order asked. A size that fails stops none of the others; a last line on stderr then
// names the sizes that failed. Returns kExitUsage, before any work, when --output names
// something that is not a folder; else kExitFailure when any size failed, and
// kExitSummaryLost when every database is saved but standard output could not take their
// summaries.
int ConvertBatch(const Options& options, Output& out, Output& err);

}  // namespace trichrome::cli
