#include "cli/Options.h"

#include <charconv>
#include <string_view>

namespace trichrome::cli {
namespace {

// An option that the command takes, by both its names.
struct KnownOption {
  char shortName;  // 0: none
  const char* longName;
  bool takesValue;
};

constexpr KnownOption kOptions[] = {
    {'f', "font", true},   {'s', "size", true},   {'b', "bold", false}, {'i', "italic", false},
    {0, "dpi", true},      {0, "hinting", true},  {0, "face", true},    {'n', "name", true},
    {'o', "output", true}, {'q', "quiet", false}, {'h', "help", false}, {0, "version", false},
    {0, "verify", false},
    // The preview.
    {0, "preview", true},  {0, "text", true},     {0, "zoom", true},    {0, "order", true},
    {0, "inverse", false},
    {0, "c-array", true},
};

// --text, --zoom, --order and --inverse shape a preview; without --preview they are a mistake.
bool IsPreviewCompanion(std::string_view name) {
  return name == "text" || name == "zoom" || name == "order" || name == "inverse";
}

bool ParsePreviewValue(std::string_view name, const std::string& value, PreviewOptions& p,
                       std::string& error);

const KnownOption* FindLong(std::string_view name) {
  for (const KnownOption& option : kOptions) {
    if (name == option.longName) return &option;
  }
  return nullptr;
}

const KnownOption* FindShort(char name) {
  for (const KnownOption& option : kOptions) {
    if (option.shortName != 0 && name == option.shortName) return &option;
  }
  return nullptr;
}

// A whole decimal number, optionally negative, within min..max.
bool ParseInt(const std::string& text, int min, int max, int& value) {
  int parsed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, parsed);
  if (error != std::errc() || stop != end || parsed < min || parsed > max) return false;
  value = parsed;
  return true;
}

bool ParseSize(const std::string& text, int& size, std::string& error) {
  if (!ParseInt(text, -128, 128, size) || size == 0) {
    error = "--size must be 1 to 128 points, or -1 to -128 for the cell height, not '" + text + "'";
    return false;
  }
  return true;
}

// --c-array: the record as C source, to a file or, given "-", to standard output.
bool ParseCArray(const std::string& value, Options& o, std::string& error) {
  if (value.empty()) {
    error = "--c-array must not be empty";
    return false;
  }
  o.cArrayPath = value;
  return true;
}

bool ParseValue(const KnownOption& option, const std::string& value, Options& o,
                std::string& error) {
  const std::string_view name = option.longName;
  if (name == "c-array") return ParseCArray(value, o, error);
  if (name == "preview" || IsPreviewCompanion(name)) {
    return ParsePreviewValue(name, value, o.preview, error);
  }
  if (value.empty() && (name == "font" || name == "name" || name == "output")) {
    error = "--" + std::string(name) + " must not be empty";
    return false;
  }
  if (name == "font") o.font.Name = value;
  if (name == "name") o.databaseName = value;
  if (name == "output") o.outputPath = value;
  if (name == "size") return ParseSize(value, o.font.Size, error);
  if (name == "dpi" && !ParseInt(value, 1, 2400, o.font.PixelsPerInch)) {
    error = "--dpi must be 1 to 2400 pixels per inch, not '" + value + "'";
    return false;
  }
  if (name == "face" && !ParseInt(value, 0, 65535, o.font.FaceIndex)) {
    error = "--face must be a face number from 0, not '" + value + "'";
    return false;
  }
  if (name == "hinting" && !ParseHinting(value, o.font.hinting)) {
    error = "--hinting must be native, auto or none, not '" + value + "'";
    return false;
  }
  return true;
}

void ApplyFlag(const KnownOption& option, Options& o) {
  const std::string_view name = option.longName;
  if (name == "bold") o.font.Style |= fsBold;
  if (name == "italic") o.font.Style |= fsItalic;
  if (name == "quiet") o.quiet = true;
  if (name == "verify") o.verify = true;
  if (name == "help") o.help = true;
  if (name == "version") o.version = true;
  if (name == "inverse") o.preview.inverse = true;
}

bool ParsePreviewValue(std::string_view name, const std::string& value, PreviewOptions& p,
                       std::string& error) {
  if (name == "preview") {
    if (value.empty()) error = "--preview must not be empty";
    p.path = value;
  }
  if (name == "text") p.text = value;
  if (name == "zoom" && !ParseInt(value, 1, 12, p.zoom)) {
    error = "--zoom must be 1 to 12, not '" + value + "'";
  }
  if (name == "order") {
    if (value == "rgb") {
      p.order = preview::SubpixelOrder::rgb;
    } else if (value == "bgr") {
      p.order = preview::SubpixelOrder::bgr;
    } else {
      error = "--order must be rgb or bgr, not '" + value + "'";
    }
  }
  return error.empty();
}

// Reads the arguments in order. An option that takes a value finds it after "=", in the
// rest of a cluster of short options ("-s10", "-bis10") or in the next argument.
class Parser {
 public:
  Parser(const std::vector<std::string>& args, Options& options, std::string& error)
      : args_(args), options_(options), error_(error) {}

  bool Run() {
    for (i_ = 0; i_ < args_.size(); ++i_) {
      const std::string& arg = args_[i_];
      if (arg.rfind("--", 0) == 0 && arg.size() > 2) {
        if (!Long(arg.substr(2))) return false;
      } else if (arg.size() > 1 && arg[0] == '-') {
        if (!ShortCluster(arg)) return false;
      } else {
        error_ = "unexpected argument '" + arg + "'";
        return false;
      }
    }
    return CheckRequired();
  }

 private:
  bool Long(const std::string& body) {
    const std::size_t equals = body.find('=');
    const std::string name = body.substr(0, equals);
    const KnownOption* option = FindLong(name);
    if (!option) return Fail("unknown option '--" + name + "'");
    if (!option->takesValue) {
      if (equals != std::string::npos) return Fail("option '--" + name + "' takes no value");
      ApplyFlag(*option, options_);
      return true;
    }
    if (equals != std::string::npos) return Value(*option, body.substr(equals + 1));
    if (i_ + 1 >= args_.size()) return Fail("option '--" + name + "' needs a value");
    return Value(*option, args_[++i_]);
  }

  bool ShortCluster(const std::string& arg) {
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const KnownOption* option = FindShort(arg[k]);
      if (!option) return Fail(std::string("unknown option '-") + arg[k] + "'");
      if (!option->takesValue) {
        ApplyFlag(*option, options_);
        continue;
      }
      if (k + 1 < arg.size()) return Value(*option, arg.substr(k + 1));
      if (i_ + 1 >= args_.size())
        return Fail(std::string("option '-") + arg[k] + "' needs a value");
      return Value(*option, args_[++i_]);
    }
    return true;
  }

  bool Value(const KnownOption& option, const std::string& value) {
    if (std::string_view(option.longName) == "size") sawSize_ = true;
    if (IsPreviewCompanion(option.longName)) sawPreviewCompanion_ = true;
    return ParseValue(option, value, options_, error_);
  }

  bool CheckRequired() {
    if (options_.help || options_.version) return true;
    if (options_.font.Name.empty()) return Fail("--font is required");
    if (!sawSize_) return Fail("--size is required");
    if ((sawPreviewCompanion_ || options_.preview.inverse) && !options_.preview.path) {
      return Fail("--text, --zoom, --order and --inverse need --preview");
    }
    return true;
  }

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  const std::vector<std::string>& args_;
  Options& options_;
  std::string& error_;
  std::size_t i_ = 0;     // the argument being read
  bool sawSize_ = false;  // --size has no default
  bool sawPreviewCompanion_ = false;
};

}  // namespace

bool ParsePreviewOption(const std::string& name, const std::string& value,
                        PreviewOptions& preview, std::string& error) {
  return ParsePreviewValue(name, value, preview, error);
}

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  options = Options{};
  return Parser(args, options, error).Run();
}

const char* UsageLine() {
  return "Usage: trichrome-convert [options] --font FAMILY|FILE --size POINTS";
}

const char* HelpText() {
  return R"(Usage: trichrome-convert [options] --font FAMILY|FILE --size POINTS
Converts a scalable font into a Palm OS font database (.pdb).

  -f, --font FAMILY|FILE   an installed family (looked up through fontconfig) or a font file
  -s, --size POINTS        the font's size: 1 to 128 points; negative counts the whole cell height
  -b, --bold               bold
  -i, --italic             italic
      --dpi N              pixels per inch (default 96; 72 makes points equal pixels)
      --hinting MODE       native, auto or none (default native)
      --face N             face index within a font collection file (default 0)
  -n, --name NAME          database name, at most 31 characters of Windows-1252
                           (default: face name without blanks, size, B, I, then TRCH)
  -o, --output FILE        file to write (default: the same base name with .pdb, in the
                           current folder); an existing file is replaced only when the new
                           one is complete
  -q, --quiet              no summary lines
      --verify             read the saved file back and compare it field by field and
                           bit by bit with the converted font; a difference fails (exit 1)
      --c-array FILE       also write the record as a C array, to compile the font into
                           an application; - writes it to standard output (and no summary)
  -h, --help               this text
      --version            the program's version

Preview (a PNG of sample text as the handheld draws it, written after the database):
      --preview FILE.png   write the preview
      --text TEXT          the text to draw (default: a pangram, the digits and accented
                           letters); a newline starts a line, a tab is four spaces;
                           characters outside Windows-1252 become the default character
      --zoom N             1 (default) is true size; 2 to 12 magnifies each pixel N times,
                           its sub-pixels as stripes of red, green and blue
      --order rgb|bgr      the screen's sub-pixel order, left to right (default rgb)
      --inverse            white text on black instead of black on white

Exit status: 0 on success, 1 when the font cannot be converted or saved, 2 on bad usage.
SOURCE_DATE_EPOCH, when set, gives the database's dates, for reproducible files.
)";
}

}  // namespace trichrome::cli
