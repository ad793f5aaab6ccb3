// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/Output.h"

namespace trichrome::cli {

// The whole trichrome-inspect command: reads the arguments that follow the program's
// name, then prints help or the version, or reads each database and reports on `out`
// (text, or with --json one JSON array of objects). A refused file's message goes to
// `err` as "trichrome-inspect: MESSAGE". Returns 0 when every file is valid, 1 when any is
// not, 2 on bad usage.
int RunReader(const std::vector<std::string>& args, Output& out, Output& err);

// The same for a caller that holds C++ streams (the tests), as cli::Run's (cli/Run.h).
int RunReader(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace trichrome::cli
