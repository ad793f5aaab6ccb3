#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Font.h"

namespace trichrome::cli {

// The range of --dpi, in pixels per inch.
inline constexpr int kMinDpi = 36;
inline constexpr int kMaxDpi = 1200;

// What one run of the command line asks for.
struct Options {
  // Name: an installed family or a font file's path; Size in points, negative for the
  // whole cell height; Style, PixelsPerInch, hinting and FaceIndex as given.
  Font font;
  // Database name, UTF-8; without it, the name that the window proposes.
  std::optional<std::string> databaseName;
  // File to write; without it, the proposed file name in the current folder.
  std::optional<std::string> outputPath;
  bool quiet = false;  // no summary line on success
  bool verbose = false;  // on failure, the whole chain of messages, not only the cause
  bool help = false;
  bool version = false;
};

// Reads the arguments that follow the program's name. False, with `error` saying what
// is wrong in a few words ("unknown option '--x'"), for bad usage.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// The one-line synopsis that bad usage prints.
const char* UsageLine();
// The full text of --help.
const char* HelpText();

}  // namespace trichrome::cli
