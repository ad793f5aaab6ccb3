#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "pdb/SaveFont.h"

namespace trichrome::cli {

// The whole command line: reads the arguments that follow the program's name, then
// prints help or the version, or converts. Returns the exit status (cli/Convert.h).
// `seams` reach every save: a test's full disk or change before --verify reads back.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const SaveSeams& seams = {});

}  // namespace trichrome::cli
