// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/Output.h"
#include "pdb/SaveFont.h"

namespace trichrome::cli {

// The whole command line: reads the arguments that follow the program's name, then
// prints help or the version, or converts. Returns the exit status (cli/Convert.h).
// `seams` reach every save: a test's full disk or change before --verify reads back.
int Run(const std::vector<std::string>& args, Output& out, Output& err,
        const SaveSeams& seams = {});

// The same for a caller that holds C++ streams (the tests): what the command prints is
// collected, then put on `out` and `err`. In its own file, so that the programs, which
// print through C stdio, link no stream.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const SaveSeams& seams = {});

}  // namespace trichrome::cli
