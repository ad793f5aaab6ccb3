#include "cli/Options.h"

#include <charconv>
#include <string>
#include <stdexcept>
#include <string_view>

#include "cli/SizeList.h"
#include "preview/Magnify.h"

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
    {'v', "verbose", false},
    // Code pages, coverage, the largest size that fits and many sizes at once.
    {0, "charset", true},  {0, "coverage", false}, {0, "fit", false},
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

// --- Code pages, coverage, the largest size that fits and many sizes at once ---

bool ParseSizes(const std::string& text, Options& o, std::string& error) {
  SizeList list;
  if (!ParseSizeList(text, list, error)) return false;
  o.sizes = std::move(list.sizes);
  o.batch = list.isList;
  o.font.Size = o.sizes.front();
  return true;
}

bool ParseCharset(const std::string& name, Options& o, std::string& error) {
  o.charset = FindCodePageChoice(name);
  if (!o.charset) {
    error = "--charset must name one of " + OfferedCodePageNames() +
            " (as iconv spells it, in any case), not '" + name + "'";
    return false;
  }
  try {
    o.font.codePage = OfferedCodePage(*o.charset);
  } catch (const std::runtime_error& missing) {
    error = std::string("--charset ") + o.charset->name + ": " + missing.what();
    return false;
  }
  return true;
}

// What the new options refuse together with the others.
bool CheckBatchUse(const Options& o, std::string& error) {
  if (o.batch && o.databaseName) {
    error = "--name names one database; a list of sizes gets the proposed names";
    return false;
  }
  if (o.batch && o.fit) {
    error = "--fit takes one size, not a list";
    return false;
  }
  if (o.batch && o.preview.path) {
    error = "--preview draws one size, not a list";
    return false;
  }
  if (o.batch && o.cArrayPath) {
    error = "--c-array writes one record, not a list";
    return false;
  }
  return true;
}

// --- end of the block ---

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
  if (name == "size") return ParseSizes(value, o, error);
  if (name == "charset") return ParseCharset(value, o, error);
  // Beyond these a screen does not exist, and a large size at a huge resolution only asks
  // for an em that no font database can hold.
  if (name == "dpi" && !ParseInt(value, kMinDpi, kMaxDpi, o.font.PixelsPerInch)) {
    error = "--dpi must be " + std::to_string(kMinDpi) + " to " + std::to_string(kMaxDpi) +
            " pixels per inch, not '" + value + "'";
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
  if (name == "verbose") o.verbose = true;
  if (name == "help") o.help = true;
  if (name == "version") o.version = true;
  if (name == "coverage") o.coverage = true;
  if (name == "fit") o.fit = true;
  if (name == "inverse") o.preview.inverse = true;
}

bool ParsePreviewValue(std::string_view name, const std::string& value, PreviewOptions& p,
                       std::string& error) {
  if (name == "preview") {
    if (value.empty()) error = "--preview must not be empty";
    p.path = value;
  }
  if (name == "text") p.text = value;
  if (name == "zoom" && !ParseInt(value, preview::kMinZoom, preview::kMaxZoom, p.zoom)) {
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
    return CheckBatchUse(options_, error_);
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
  -s, --size POINTS        the font's size: 1 to 128 points; negative counts the whole cell height;
                           a list or ranges ("8,9,10,12", "8-14") make one database per size
  -b, --bold               bold
  -i, --italic             italic
      --dpi N              pixels per inch, 36 to 1200 (default 96; 72 makes points equal
                           pixels)
      --hinting MODE       native, auto or none (default native)
      --face N             face index within a font collection file (default 0)
      --charset NAME       the 8-bit code page of the glyph table (default Windows-1252):
                           Windows-1250, -1251, -1252, -1253, -1254, -1257, ISO-8859-1, -2,
                           -5, -7, -9, -15 or KOI8-R, as iconv spells them (cp1251, ...)
  -n, --name NAME          database name, at most 31 characters of Windows-1252
                           (default: face name without blanks, size, B, I, then TRCH)
  -o, --output FILE        file to write (default: the same base name with .pdb, in the
                           current folder); an existing file is replaced only when the new
                           one is complete; with a list of sizes, the folder to write them to
                           (made if missing), each file under its proposed name
      --fit                when the size does not fit a font database, convert at the
                           largest size that does
      --coverage           after the summary, one line per code: drawn, missing or undefined
  -q, --quiet              no summary lines
      --verify             read the written file back and compare it field by field and
                           bit by bit with the converted font before it replaces the
                           old one; a difference fails (exit 1) and keeps the old file
      --c-array FILE       also write the record as a C array, to compile the font into
                           an application; - writes it to standard output (and no summary)
  -v, --verbose            on failure, every message of the failed routines, not only the
                           cause
  -h, --help               this text
      --version            the program's version

Preview (a PNG of sample text as the handheld draws it, written after the database):
      --preview FILE.png   write the preview
      --text TEXT          the text to draw (default: a pangram, the digits and accented
                           letters); a newline starts a line, a tab is four spaces;
                           characters outside the code page (--charset) become the
                           default character
      --zoom N             1 (default) is true size; 2 to 12 magnifies each pixel N times,
                           its sub-pixels as stripes of red, green and blue
      --order rgb|bgr      the screen's sub-pixel order, left to right (default rgb)
      --inverse            white text on black instead of black on white

Exit status: 0 on success, 1 when the font cannot be converted or saved, 2 on bad usage.
SOURCE_DATE_EPOCH, when set, gives the database's dates, for reproducible files.
)";
}

}  // namespace trichrome::cli
