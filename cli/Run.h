// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/Output.h"
#include "platform/FileOutput.h"

namespace trichrome::cli {

// The whole command line: reads the arguments that follow the program's name, then
// prints help or the version, or converts. Returns the exit status (cli/Convert.h).
// Every save writes through `device` (null: the file system; platform/FileOutput.h).
int Run(const std::vector<std::string>& args, Output& out, Output& err, FileDevice* device = nullptr);

// The same for a caller that holds C++ streams (the tests): what the command prints is
// collected, then put on `out` and `err`. In its own file, so that the programs, which
// print through C stdio, link no stream.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        FileDevice* device = nullptr);

}  // namespace trichrome::cli
