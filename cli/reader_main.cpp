// SPDX-License-Identifier: MIT
#include <cstdio>

#include "cli/Output.h"
#include "cli/Reader.h"
#include "platform/TemporaryFiles.h"

int main(int argc, char** argv) {
  // Before any thread starts: an interrupted run leaves no temporary file behind.
  trichrome::RemoveTemporaryFilesOnSignals();
  trichrome::cli::StdioOutput out(stdout), err(stderr);
  return trichrome::cli::RunReader({argv + 1, argv + argc}, out, err);
}
