// SPDX-License-Identifier: MIT
#include "cli/ReaderOptions.h"

#include "platform/PrintableText.h"

namespace trichrome::cli {
namespace {

// A flag that sets one member of ReaderOptions.
template <bool ReaderOptions::*flag>
bool Set(ReaderOptions& o, const std::string&, std::string&) {
  // The member is a template argument, so each instance is a plain function that a table row can
  // point to. The unnamed parameters keep the signature that handlers share with AddFile.
  o.*flag = true;
  return true;
}

// Every argument that is not an option names a file.
bool AddFile(ReaderOptions& o, const std::string& file, std::string&) {
  o.files.push_back(file);
  return true;
}

// A 0 in the first column means that the option has no short letter.
constexpr OptionRow<ReaderOptions> kMainOptions[] = {
    {'g', "glyphs", nullptr,
     "one line per code: code, character, offset, width, bearings, flags",
     Set<&ReaderOptions::glyphs>},
    {'j', "json", nullptr, "the same as JSON, keys named as the record's fields",
     Set<&ReaderOptions::json>},
    {0, "record", nullptr,
     "read every file as a bare record (what trichrome-convert --record\n"
     "writes); without it, a file whose size and header make it one is\n"
     "read as one, and any other file as a database",
     Set<&ReaderOptions::record>},
    {'h', "help", nullptr, "this text", Set<&ReaderOptions::help>},
    {0, "version", nullptr, "the program's version", Set<&ReaderOptions::version>},
};

// A database's glyphs are in Windows-1252: the reader knows no other code page.
constexpr char kPreviewTextHelp[] =
    "the text to draw (default: a pangram, the digits and accented\n"
    "letters); a newline starts a line, a tab is four spaces;\n"
    "characters outside Windows-1252 become the default character";
// The shared preview rows, made for this options type and this help text. The text has to be a
// named array because a string literal cannot be a template argument.
constexpr const auto& kPreviewOptions = kPreviewOptionRows<ReaderOptions, kPreviewTextHelp>;

// The same groups feed the parser and --help, so a row added to either table reaches both.
constexpr OptionGroup<ReaderOptions> kOptionGroups[] = {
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
std::string RefusedTogether(const OptionParser<ReaderOptions>& parser, const ReaderOptions& o) {
  // Help and version are accepted with anything else that parsed, even without a file.
  if (o.help || o.version) return {};
  if (o.files.empty()) return "no database given";
  if (std::string refused = RefusedWithoutPreview(parser, o); !refused.empty()) return refused;
  // Exactly one file: a second would write its preview to the same path.
  if (o.preview.path && o.files.size() != 1) return "--preview draws one database; give one file";
  return {};
}

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const OptionGroup<ReaderOptions>> ReaderOptionGroups() { return kOptionGroups; }

bool ParseReaderOptions(const std::vector<std::string>& args, ReaderOptions& options,
                         std::string& error) {
  // Starts from the defaults, so nothing carries over from an earlier use of the same object.
  options = ReaderOptions{};
  error.clear();
  OptionParser<ReaderOptions> parser(kOptionGroups, AddFile);
  if (!parser.Run(args, options, error)) return false;
  // Checked only after the last argument, when the number of files is final. An empty answer means
  // success.
  error = RefusedTogether(parser, options);
  return error.empty();
}

std::string ReaderUsageLine() {
  return "Usage: " + std::string(kReaderProgram) + " " + kSynopsis;
}

// Three lines, each ended by a newline. The error may quote an argument as typed, so it goes
// through Printable; kReaderProgram is a string_view and must become a string before + can join
// it.
std::string ReaderUsageFailure(const std::string& error) {
  return std::string(kReaderProgram) + ": " + Printable(error) + "\n" + ReaderUsageLine() + "\nTry '" +
         std::string(kReaderProgram) + " --help' for more.\n";
}

std::string ReaderHelpText() {
  return ReaderUsageLine() + "\n" + kSummary + "\n\n" +
         OptionsHelp<ReaderOptions>(kOptionGroups) + kHelpEnd;
}

}  // namespace trichrome::cli
