// SPDX-License-Identifier: MIT
// The commands for callers that hold C++ streams. Kept apart from the commands themselves:
// the programs never refer to this file, so the static library leaves it, and the streams,
// out of them.
#include <ostream>

#include "cli/Reader.h"
#include "cli/Run.h"

namespace trichrome::cli {

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        FileDevice* device) {
  StringOutput printed, said;
  const int status = Run(args, printed, said, device);
  out << printed.Text() << std::flush;
  err << said.Text() << std::flush;
  return status;
}

int RunReader(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  StringOutput printed, said;
  const int status = RunReader(args, printed, said);
  out << printed.Text() << std::flush;
  err << said.Text() << std::flush;
  return status;
}

}  // namespace trichrome::cli
