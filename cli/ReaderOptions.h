// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/OptionTable.h"
#include "cli/Options.h"

namespace trichrome::cli {

// The program's name, as it is installed: --version, the usage lines and every message that
// it prints start with it.
inline constexpr std::string_view kReaderProgram = "trichrome-inspect";

// What one run of trichrome-inspect asks for.
struct ReaderOptions {
  std::vector<std::string> files;  // databases to read, in order
  bool glyphs = false;             // one line (or JSON entry) per code
  bool json = false;               // JSON on stdout instead of text
  bool record = false;             // every file is a bare record, not a database
  bool help = false;
  bool version = false;
  PreviewOptions preview;  // as trichrome-convert reads it; only with one file
};

// Reads the arguments that follow the program's name. False, with `error` saying what is
// wrong in a few words ("unknown option '--x'"), for bad usage.
bool ParseReaderOptions(const std::vector<std::string>& args, ReaderOptions& options,
                         std::string& error);

// The options of trichrome-inspect, in the order of --help: the one description that the
// parser, --help and the documentation's test read.
std::span<const OptionGroup<ReaderOptions>> ReaderOptionGroups();

// The one-line synopsis that bad usage prints.
std::string ReaderUsageLine();
// What bad usage prints on stderr: the program's name and `error`, the synopsis, and where
// to find more.
std::string ReaderUsageFailure(const std::string& error);
// The full text of --help.
std::string ReaderHelpText();

}  // namespace trichrome::cli
