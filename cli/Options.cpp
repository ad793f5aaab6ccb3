// SPDX-License-Identifier: MIT
#include "cli/Options.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/OptionTable.h"
#include "cli/SizeList.h"
#include "platform/PrintableText.h"
#include "preview/Magnify.h"

namespace trichrome::cli {
namespace {

// A whole decimal number, optionally negative, within min..max.
bool ParseInt(const std::string& text, int min, int max, int& value) {
  int parsed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, parsed);
  if (error != std::errc() || stop != end || parsed < min || parsed > max) return false;
  value = parsed;
  return true;
}

bool NotEmpty(const char* option, const std::string& value, std::string& error) {
  if (value.empty()) error = std::string("--") + option + " must not be empty";
  return !value.empty();
}

// --- The actions of the options, in the order of --help ---

bool SetFont(Options& o, const std::string& value, std::string& error) {
  if (!NotEmpty("font", value, error)) return false;
  o.font.Name = value;
  return true;
}

bool SetSizes(Options& o, const std::string& value, std::string& error) {
  SizeList list;
  if (!ParseSizeList(value, list, error)) return false;
  o.sizes = std::move(list.sizes);
  o.batch = list.isList;
  o.font.Size = o.sizes.front();
  return true;
}

bool SetBold(Options& o, const std::string&, std::string&) {
  o.font.Style |= fsBold;
  return true;
}

bool SetItalic(Options& o, const std::string&, std::string&) {
  o.font.Style |= fsItalic;
  return true;
}

bool SetDpi(Options& o, const std::string& value, std::string& error) {
  if (ParseInt(value, kMinDpi, kMaxDpi, o.font.PixelsPerInch)) return true;
  error = "--dpi must be " + RangeText(kLimits.pixelsPerInch) + " pixels per inch, not '" + value + "'";
  return false;
}

bool SetHinting(Options& o, const std::string& value, std::string& error) {
  if (ParseHinting(value, o.font.hinting)) return true;
  error = "--hinting must be native, auto or none, not '" + value + "'";
  return false;
}

bool SetFace(Options& o, const std::string& value, std::string& error) {
  if (ParseInt(value, 0, 65535, o.font.FaceIndex)) return true;
  error = "--face must be a face number from 0, not '" + value + "'";
  return false;
}

bool SetCharset(Options& o, const std::string& name, std::string& error) {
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

// A decimal number within [min, max]: "0.17", "30".
bool ParseDecimal(const std::string& text, double min, double max, double& value) {
  double parsed = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, parsed);
  if (text.empty() || error != std::errc() || stop != end || !(parsed >= min && parsed <= max)) return false;
  value = parsed;
  return true;
}

bool SetPitch(Options& o, const std::string& value, std::string& error) {
  if (ParseDecimal(value, kLimits.pitchMm.least, kLimits.pitchMm.most, o.panel.pitchMm)) return true;
  error = "--pitch must be a pixel pitch of " + RangeText(kLimits.pitchMm) + " millimetres, not '" + value + "'";
  return false;
}

bool SetDistance(Options& o, const std::string& value, std::string& error) {
  if (ParseDecimal(value, kLimits.distanceCm.least, kLimits.distanceCm.most, o.panel.distanceCm)) return true;
  error = "--distance must be a viewing distance of " + RangeText(kLimits.distanceCm) + " centimetres, not '" +
          value + "'";
  return false;
}

bool SetRender(Options& o, const std::string& value, std::string& error) {
  if (quality::ParseRendering(value, o.rendering)) return true;
  error = "--render must be freetype or eye, not '" + value + "'";
  return false;
}

bool SetName(Options& o, const std::string& value, std::string& error) {
  if (!NotEmpty("name", value, error)) return false;
  o.databaseName = value;
  return true;
}

bool SetOutput(Options& o, const std::string& value, std::string& error) {
  if (!NotEmpty("output", value, error)) return false;
  o.outputPath = value;
  return true;
}

// A flag that sets one member of Options.
template <bool Options::*flag>
bool Set(Options& o, const std::string&, std::string&) {
  o.*flag = true;
  return true;
}

// --c-array: the record as C source, to a file or, given "-", to standard output.
bool SetCArray(Options& o, const std::string& value, std::string& error) {
  if (!NotEmpty("c-array", value, error)) return false;
  o.cArrayPath = value;
  return true;
}

// --record: the bare record, to a file.
bool SetRecord(Options& o, const std::string& value, std::string& error) {
  if (!NotEmpty("record", value, error)) return false;
  if (value == "-") {
    error = "--record writes a file, not standard output";
    return false;
  }
  o.recordPath = value;
  return true;
}

constexpr OptionRow<Options> kMainOptions[] = {
    {'f', "font", "FAMILY|FILE", "an installed family (looked up through fontconfig) or a font file",
     SetFont},
    {'s', "size", "POINTS",
     "the font's size: {points} points; negative counts the whole cell height;\n"
     "a list or ranges (\"8,9,10,12\", \"8-14\") make one database per size",
     SetSizes},
    {'b', "bold", nullptr, "bold", SetBold},
    {'i', "italic", nullptr, "italic", SetItalic},
    {0, "dpi", "N", "pixels per inch, {dpi} (default 96; 72 makes points equal\npixels)",
     SetDpi},
    {0, "hinting", "MODE", "native, auto or none (default native)", SetHinting},
    {0, "face", "N", "face index within a font collection file (default 0)", SetFace},
    {0, "render", "MODE",
     "freetype (default): FreeType's 1-bit sub-pixels as they are; eye: the\n"
     "bits that the eye model (--pitch, --distance) sees closest to the\n"
     "outline at every pen phase: stems of one weight per class and heights\n"
     "decided for the whole font, marks as FreeType drew them, no new specks",
     SetRender},
    {0, "charset", "NAME",
     "the 8-bit code page of the glyph table (default Windows-1252):\n{charsets}",
     SetCharset},
    {'n', "name", "NAME",
     "database name, at most 31 characters of Windows-1252\n"
     "(default: face name without blanks, size, B, I, then TRCH)",
     SetName},
    {'o', "output", "FILE",
     "file to write (default: the same base name with .pdb, in the\n"
     "current folder); an existing file is replaced only when the new\n"
     "one is complete; with a list of sizes, the folder to write them to\n"
     "(made if missing), each file under its proposed name",
     SetOutput},
    {0, "fit", nullptr,
     "when the size does not fit a font database, convert at the\nlargest size that does",
     Set<&Options::fit>},
    {0, "coverage", nullptr,
     "after the summary, one line per code: drawn, missing or undefined",
     Set<&Options::coverage>},
    {0, "quality", nullptr,
     "after the summary, the eye model's score of the sample text: total,\n"
     "luminance and colour of its glyphs, where plain 1-bit text in whole\n"
     "pixels is 100, and of its lines as laid out, over the pen's three\n"
     "phases; then the type measures: stem spread across i l n h m u in\n"
     "sub-pixels, letters off the x-height, cap or baseline row, marks\n"
     "changed from FreeType's bits",
     Set<&Options::score>},
    {0, "pitch", "MM", "the screen's pixel pitch for the eye model, {pitch} mm\n(default 0.17)",
     SetPitch},
    {0, "distance", "CM", "the eye's distance from the screen, {distance} cm (default 30)",
     SetDistance},
    {'q', "quiet", nullptr, "no summary lines", Set<&Options::quiet>},
    {0, "verify", nullptr,
     "read the written file back and compare it field by field and\n"
     "bit by bit with the converted font before it replaces the\n"
     "old one; a difference fails (exit 1) and keeps the old file",
     Set<&Options::verify>},
    {0, "c-array", "FILE",
     "also write the record as a C array, to compile the font into\n"
     "an application; - writes it to standard output (and no summary)",
     SetCArray},
    {0, "record", "FILE.bin",
     "also write the bare record (the database's one record, without\n"
     "its headers), for a resource compiler to link into an application",
     SetRecord},
    {'v', "verbose", nullptr,
     "on failure, every message of the failed routines, not only the\ncause",
     Set<&Options::verbose>},
    {'h', "help", nullptr, "this text", Set<&Options::help>},
    {0, "version", nullptr, "the program's version", Set<&Options::version>},
};

constexpr char kPreviewTextHelp[] =
    "the text to draw (default: a pangram, the digits and accented\n"
    "letters); a newline starts a line, a tab is four spaces;\n"
    "characters outside the code page (--charset) become the\n"
    "default character";
constexpr const auto& kPreviewOptions = kPreviewOptionRows<Options, kPreviewTextHelp>;

constexpr OptionGroup<Options> kOptionGroups[] = {
    {nullptr, 27, kMainOptions},
    {"Preview (a PNG of sample text as the handheld draws it, written after the database):", 27,
     kPreviewOptions},
};

constexpr const char* kSynopsis = "[options] --font FAMILY|FILE --size POINTS";
constexpr const char* kSummary = "Converts a scalable font into a Palm OS font database (.pdb).";
constexpr const char* kHelpEnd =
    "Exit status: 0 on success, 1 when the font cannot be converted or saved, 2 on bad usage,\n"
    "3 when every file is saved but the summary could not be written to standard output.\n"
    "SOURCE_DATE_EPOCH, when set, gives the database's dates, for reproducible files.\n";

// The widest line of a help text that is filled by the program, from the text's column.
constexpr std::size_t kHelpTextWidth = 65;

// "Windows-1250, -1251, ..., ISO-8859-1, -2, ... or KOI8-R": the offered code pages, each
// family in the order it is first offered and by number within it, every name after the
// family's first by what follows its last hyphen.
std::vector<std::string> CodePageListItems() {
  const auto family = [](std::string_view name) { return name.substr(0, name.rfind('-') + 1); };
  const auto byNumber = [](std::string_view a, std::string_view b) {
    a.remove_prefix(a.rfind('-') + 1);
    b.remove_prefix(b.rfind('-') + 1);
    return a.size() != b.size() ? a.size() < b.size() : a < b;  // 9 before 15
  };
  std::vector<std::string_view> families;
  for (const CodePageChoice& choice : OfferedCodePages()) {
    if (std::find(families.begin(), families.end(), family(choice.name)) == families.end()) {
      families.push_back(family(choice.name));
    }
  }
  std::vector<std::string> items;
  for (const std::string_view f : families) {
    std::vector<std::string_view> names;
    for (const CodePageChoice& choice : OfferedCodePages()) {
      if (family(choice.name) == f) names.emplace_back(choice.name);
    }
    std::sort(names.begin(), names.end(), byNumber);
    for (std::size_t i = 0; i < names.size(); ++i) {
      items.emplace_back(i == 0 ? names[i] : names[i].substr(f.size() - 1));
    }
  }
  return items;
}

// --charset's list of code pages with the words after it, filled into lines of at most
// kHelpTextWidth characters, each line after the first from `column`.
std::string CharsetHelp(std::size_t column) {
  std::vector<std::string> words;
  const std::vector<std::string> items = CodePageListItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i + 1 == items.size() && i > 0) words.emplace_back("or");
    words.push_back(items[i] + (i + 2 < items.size() || i + 1 == items.size() ? "," : ""));
  }
  for (const char* word : {"as", "iconv", "spells", "them", "(cp1251,", "...)"}) words.emplace_back(word);
  std::string text, line;
  for (const std::string& word : words) {
    if (!line.empty() && line.size() + 1 + word.size() > kHelpTextWidth) {
      text += line + "\n" + std::string(column, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return text + line;
}

// What the options refuse together, once all are read: a few words on what is wrong, or
// nothing.
std::string RefusedTogether(const OptionParser<Options>& parser, const Options& o) {
  if (o.help || o.version) return {};
  if (o.font.Name.empty()) return "--font is required";
  if (!parser.Saw("size")) return "--size is required";
  if (std::string refused = RefusedWithoutPreview(parser, o); !refused.empty()) return refused;
  if (!o.batch) return {};
  if (o.databaseName) return "--name names one database; a list of sizes gets the proposed names";
  if (o.fit) return "--fit takes one size, not a list";
  if (o.preview.path) return "--preview draws one size, not a list";
  if (o.cArrayPath) return "--c-array writes one record, not a list";
  if (o.recordPath) return "--record writes one record, not a list";
  return {};
}

}  // namespace

std::span<const OptionGroup<Options>> OptionGroups() { return kOptionGroups; }

bool ParsePreviewOption(const std::string& name, const std::string& value,
                        PreviewOptions& p, std::string& error) {
  if (name == "preview") {
    // The PNG is put in place with the database, or not at all, which a pipe cannot do;
    // and a binary picture on a terminal is noise. A file called "-" is still "./-".
    if (value.empty()) error = "--preview must not be empty";
    if (value == "-") error = "--preview writes a file, not standard output (./- names a file called -)";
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

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  options = Options{};
  error.clear();
  OptionParser<Options> parser(kOptionGroups, nullptr);
  if (!parser.Run(args, options, error)) return false;
  error = RefusedTogether(parser, options);
  return error.empty();
}

std::string UsageLine() { return "Usage: " + std::string(kConvertProgram) + " " + kSynopsis; }

std::string UsageFailure(const std::string& error) {
  // The error quotes what was typed: its control characters are shown as escapes, as a
  // file name's are, so that an option's value cannot move the terminal's cursor.
  return std::string(kConvertProgram) + ": " + Printable(error) + "\n" + UsageLine() + "\nTry '" +
         std::string(kConvertProgram) + " --help' for more.\n";
}

std::string HelpText() {
  std::string options = OptionsHelp<Options>(kOptionGroups);
  // The ranges, as the parser takes them.
  for (const auto& [name, limit] : {std::pair{"{points}", kLimits.points}, std::pair{"{dpi}", kLimits.pixelsPerInch},
                                    std::pair{"{pitch}", kLimits.pitchMm}, std::pair{"{distance}", kLimits.distanceCm}}) {
    options.replace(options.find(name), std::string_view(name).size(), RangeText(limit));
  }
  // The code pages, as the parser and the completion know them.
  const std::string_view charsets = "{charsets}";
  options.replace(options.find(charsets), charsets.size(), CharsetHelp(kOptionGroups[0].column));
  return UsageLine() + "\n" + kSummary + "\n\n" + options + kHelpEnd;
}

}  // namespace trichrome::cli
