#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace trichrome::cli {

// The whole command line: reads the arguments that follow the program's name, then
// prints help or the version, or converts. Returns the exit status (cli/Convert.h).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace trichrome::cli
