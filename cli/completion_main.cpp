// SPDX-License-Identifier: MIT
// Writes a program's bash completion from its option table, at build time:
//   trichrome-completion PROGRAM FILE
// PROGRAM is trichrome-convert or trichrome-inspect. Fails (status 1) when a word that the
// completion would offer is one that the program refuses.
#include <cstdio>
#include <fstream>
#include <string>

#include "cli/Completion.h"
#include "cli/ReaderOptions.h"
#include "cli/Options.h"

int main(int argc, char** argv) {
  using namespace trichrome::cli;
  if (argc != 3) {
    std::fprintf(stderr, "Usage: trichrome-completion trichrome-convert|trichrome-inspect FILE\n");
    return 2;
  }
  const std::string program = argv[1];
  std::string error;
  std::string script;
  if (program == kConvertProgram) {
    script = BashCompletionScript(program, CompletedOptions(OptionGroups(), error), false);
  } else if (program == kReaderProgram) {
    script = BashCompletionScript(program, CompletedOptions(ReaderOptionGroups(), error), true);
  } else {
    std::fprintf(stderr, "trichrome-completion: no program '%s'\n", argv[1]);
    return 2;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "trichrome-completion: %s\n", error.c_str());
    return 1;
  }
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << script;
  file.close();
  if (!file) {
    std::fprintf(stderr, "trichrome-completion: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
