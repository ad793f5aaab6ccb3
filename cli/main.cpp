#include <iostream>

#include "cli/Run.h"
#include "platform/TemporaryFiles.h"

int main(int argc, char** argv) {
  // Before any thread starts: an interrupted run leaves no temporary file behind.
  trichrome::RemoveTemporaryFilesOnSignals();
  return trichrome::cli::Run({argv + 1, argv + argc}, std::cout, std::cerr);
}
