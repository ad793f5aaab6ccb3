#include "cli/ReadBackOptions.h"

#include <string_view>

namespace trichrome::cli {
namespace {

// The preview's options that take a value; each as "--name=value" or "--name value".
bool IsPreviewValueOption(std::string_view name) {
  return name == "preview" || name == "text" || name == "zoom" || name == "order";
}

// Reads the arguments in order; every argument that is not an option names a file.
class ReadBackParser {
 public:
  ReadBackParser(const std::vector<std::string>& args, ReadBackOptions& options, std::string& error)
      : args_(args), options_(options), error_(error) {}

  bool Run() {
    bool onlyFiles = false;  // after "--" every argument is a file, even "-x"
    for (i_ = 0; i_ < args_.size(); ++i_) {
      const std::string& arg = args_[i_];
      if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
        options_.files.push_back(arg);
      } else if (arg == "--") {
        onlyFiles = true;
      } else if (!Option(arg)) {
        return false;
      }
    }
    return CheckRequired();
  }

 private:
  bool Option(const std::string& arg) {
    if (arg == "-g" || arg == "--glyphs") return Set(options_.glyphs);
    if (arg == "-j" || arg == "--json") return Set(options_.json);
    if (arg == "-h" || arg == "--help") return Set(options_.help);
    if (arg == "--version") return Set(options_.version);
    if (arg == "--inverse") {
      sawPreviewCompanion_ = true;
      return Set(options_.preview.inverse);
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
    if (arg.rfind("--", 0) != 0 || !IsPreviewValueOption(name)) {
      return Fail("unknown option '" + arg.substr(0, equals) + "'");
    }
    if (name != "preview") sawPreviewCompanion_ = true;
    if (equals != std::string::npos) {
      return ParsePreviewOption(name, arg.substr(equals + 1), options_.preview, error_);
    }
    if (i_ + 1 >= args_.size()) return Fail("option '--" + name + "' needs a value");
    return ParsePreviewOption(name, args_[++i_], options_.preview, error_);
  }

  bool CheckRequired() {
    if (options_.help || options_.version) return true;
    if (options_.files.empty()) return Fail("no database given");
    if (sawPreviewCompanion_ && !options_.preview.path) {
      return Fail("--text, --zoom, --order and --inverse need --preview");
    }
    if (options_.preview.path && options_.files.size() != 1) {
      return Fail("--preview draws one database; give one file");
    }
    return true;
  }

  static bool Set(bool& flag) {
    flag = true;
    return true;
  }

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  const std::vector<std::string>& args_;
  ReadBackOptions& options_;
  std::string& error_;
  std::size_t i_ = 0;
  bool sawPreviewCompanion_ = false;
};

}  // namespace

bool ParseReadBackOptions(const std::vector<std::string>& args, ReadBackOptions& options,
                         std::string& error) {
  options = ReadBackOptions{};
  return ReadBackParser(args, options, error).Run();
}

const char* ReadBackUsageLine() { return "Usage: trichrome-inspect [options] FILE.pdb..."; }

const char* ReadBackHelpText() {
  return R"(Usage: trichrome-inspect [options] FILE.pdb...
Reads font databases (.pdb) and shows what each holds, after checking every field.

  -g, --glyphs         one line per code: code, character, offset, width, bearings, flags
  -j, --json           the same as JSON, keys named as the record's fields
  -h, --help           this text
      --version        the program's version

Preview (a PNG of sample text as the handheld draws it; one database only):
      --preview FILE.png   write the preview
      --text TEXT          the text to draw (default: a pangram, the digits and accented
                           letters); a newline starts a line, a tab is four spaces;
                           characters outside Windows-1252 become the default character
      --zoom N             1 (default) is true size; 2 to 12 magnifies each pixel N times,
                           its sub-pixels as stripes of red, green and blue
      --order rgb|bgr      the screen's sub-pixel order, left to right (default rgb)
      --inverse            white text on black instead of black on white

Exit status: 0 when every file is a valid font database, 1 when any is not (each with its
message on stderr) or the preview cannot be written, 2 on bad usage.
)";
}

}  // namespace trichrome::cli
