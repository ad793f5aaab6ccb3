#include "cli/InspectOptions.h"

namespace trichrome::cli {

bool ParseInspectOptions(const std::vector<std::string>& args, InspectOptions& options,
                         std::string& error) {
  options = InspectOptions{};
  bool onlyFiles = false;  // after "--" every argument is a file, even "-x"
  for (const std::string& arg : args) {
    if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
      options.files.push_back(arg);
    } else if (arg == "--") {
      onlyFiles = true;
    } else if (arg == "-g" || arg == "--glyphs") {
      options.glyphs = true;
    } else if (arg == "-j" || arg == "--json") {
      options.json = true;
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  if (options.files.empty() && !options.help && !options.version) {
    error = "no database given";
    return false;
  }
  return true;
}

const char* InspectUsageLine() { return "Usage: trichrome-inspect [options] FILE.pdb..."; }

const char* InspectHelpText() {
  return R"(Usage: trichrome-inspect [options] FILE.pdb...
Reads font databases (.pdb) and shows what each holds, after checking every field.

  -g, --glyphs   one line per code: code, character, offset, width, bearings, flags
  -j, --json     the same as JSON, keys named as the record's fields
  -h, --help     this text
      --version  the program's version

Exit status: 0 when every file is a valid font database, 1 when any is not (each with its
message on stderr), 2 on bad usage.
)";
}

}  // namespace trichrome::cli
