// SPDX-License-Identifier: MIT
#include "cli/InspectOptions.h"

#include "platform/PrintableText.h"

namespace trichrome::cli {
namespace {

// A flag that sets one member of InspectOptions.
template <bool InspectOptions::*flag>
bool Set(InspectOptions& o, const std::string&, std::string&) {
  o.*flag = true;
  return true;
}

// Every argument that is not an option names a file.
bool AddFile(InspectOptions& o, const std::string& file, std::string&) {
  o.files.push_back(file);
  return true;
}

constexpr OptionRow<InspectOptions> kMainOptions[] = {
    {'g', "glyphs", nullptr,
     "one line per code: code, character, offset, width, bearings, flags",
     Set<&InspectOptions::glyphs>},
    {'j', "json", nullptr, "the same as JSON, keys named as the record's fields",
     Set<&InspectOptions::json>},
    {0, "record", nullptr,
     "read every file as a bare record (what trichrome-convert --record\n"
     "writes); without it, a file whose size and header make it one is\n"
     "read as one, and any other file as a database",
     Set<&InspectOptions::record>},
    {'h', "help", nullptr, "this text", Set<&InspectOptions::help>},
    {0, "version", nullptr, "the program's version", Set<&InspectOptions::version>},
};

// A database's glyphs are in Windows-1252: the reader knows no other code page.
constexpr char kPreviewTextHelp[] =
    "the text to draw (default: a pangram, the digits and accented\n"
    "letters); a newline starts a line, a tab is four spaces;\n"
    "characters outside Windows-1252 become the default character";
constexpr const auto& kPreviewOptions = kPreviewOptionRows<InspectOptions, kPreviewTextHelp>;

constexpr OptionGroup<InspectOptions> kOptionGroups[] = {
    {nullptr, 23, kMainOptions},
    {"Preview (a PNG of sample text as the handheld draws it; one database only):", 27,
     kPreviewOptions},
};

constexpr const char* kSynopsis = "[options] FILE.pdb|FILE.bin...";
constexpr const char* kSummary =
    "Reads font databases (.pdb) or bare font records and shows what each holds, after\n"
    "checking every field.";
constexpr const char* kHelpEnd =
    "Exit status: 0 when every file is a valid font database, 1 when any is not (each with its\n"
    "message on stderr) or the preview cannot be written, 2 on bad usage.\n";

// What the options refuse together, once all are read: a few words on what is wrong, or
// nothing.
std::string RefusedTogether(const OptionParser<InspectOptions>& parser, const InspectOptions& o) {
  if (o.help || o.version) return {};
  if (o.files.empty()) return "no database given";
  if (std::string refused = RefusedWithoutPreview(parser, o); !refused.empty()) return refused;
  if (o.preview.path && o.files.size() != 1) return "--preview draws one database; give one file";
  return {};
}

}  // namespace

std::span<const OptionGroup<InspectOptions>> InspectOptionGroups() { return kOptionGroups; }

bool ParseInspectOptions(const std::vector<std::string>& args, InspectOptions& options,
                         std::string& error) {
  options = InspectOptions{};
  error.clear();
  OptionParser<InspectOptions> parser(kOptionGroups, AddFile);
  if (!parser.Run(args, options, error)) return false;
  error = RefusedTogether(parser, options);
  return error.empty();
}

std::string InspectUsageLine() {
  return "Usage: " + std::string(kInspectProgram) + " " + kSynopsis;
}

std::string InspectUsageFailure(const std::string& error) {
  return std::string(kInspectProgram) + ": " + Printable(error) + "\n" + InspectUsageLine() + "\nTry '" +
         std::string(kInspectProgram) + " --help' for more.\n";
}

std::string InspectHelpText() {
  return InspectUsageLine() + "\n" + kSummary + "\n\n" +
         OptionsHelp<InspectOptions>(kOptionGroups) + kHelpEnd;
}

}  // namespace trichrome::cli
