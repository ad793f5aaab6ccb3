#pragma once

#include <string>
#include <vector>

#include "cli/Options.h"

namespace trichrome::cli {

// What one run of trichrome-inspect asks for.
struct ReadBackOptions {
  std::vector<std::string> files;  // databases to read, in order
  bool glyphs = false;             // one line (or JSON entry) per code
  bool json = false;               // JSON on stdout instead of text
  bool help = false;
  bool version = false;
  PreviewOptions preview;  // as trichrome-convert reads it; only with one file
};

// Reads the arguments that follow the program's name. False, with `error` saying what is
// wrong in a few words ("unknown option '--x'"), for bad usage.
bool ParseReadBackOptions(const std::vector<std::string>& args, ReadBackOptions& options,
                         std::string& error);

// The one-line synopsis that bad usage prints.
const char* ReadBackUsageLine();
// The full text of --help.
const char* ReadBackHelpText();

}  // namespace trichrome::cli
