// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/OptionTable.h"
#include "convert/Limits.h"
#include "platform/FileOutput.h"
#include "platform/CodePageChoices.h"
#include "platform/Font.h"
#include "preview/Colours.h"
#include "quality/Panel.h"
#include "quality/Rendering.h"

namespace trichrome::cli {

// The program's name, as it is installed: --version, the usage lines and every message that
// it prints start with it.
inline constexpr std::string_view kConvertProgram = "trichrome-convert";

// The preview that --preview asks for, drawn after the database is saved.
struct PreviewOptions {
  std::optional<std::string> path;  // PNG file to write; none: no preview
  std::optional<std::string> text;  // UTF-8; none: the default sample text
  int zoom = 1;                     // 1: true size; 2 to 12: the magnified view
  preview::SubpixelOrder order = preview::SubpixelOrder::rgb;
  bool inverse = false;             // white ink on black paper
  bool filtered = false;            // softened as the handheld's TcDrawFilteredRun draws
};

// The range of --dpi, in pixels per inch.
inline constexpr int kMinDpi = static_cast<int>(kLimits.pixelsPerInch.least);
inline constexpr int kMaxDpi = static_cast<int>(kLimits.pixelsPerInch.most);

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
  bool verify = false;  // read the saved file back and compare it with what was saved
  PreviewOptions preview;
  // --c-array: where the record also goes as C source; "-" is standard output.
  std::optional<std::string> cArrayPath;
  // --record: where the bare record (no database header) also goes.
  std::optional<std::string> recordPath;
  bool verbose = false;  // on failure, the whole chain of messages, not only the cause
  bool help = false;
  bool version = false;

  // Code pages, coverage, the largest size that fits and many sizes at once.
  // Every size asked for, in order, each once; font.Size is the first.
  std::vector<int> sizes;
  // --size was a list or a range: one database per size, and outputPath names a folder.
  bool batch = false;
  // The code page asked for with --charset, also in font.codePage; nullptr without it
  // (Windows-1252).
  const CodePageChoice* charset = nullptr;
  bool coverage = false;  // one line per code after each summary
  bool fit = false;       // convert at the largest size that fits when the one asked does not

  // The eye model: --quality scores each conversion; --pitch and --distance set the panel.
  bool score = false;
  quality::Panel panel;
  // --render: FreeType's bits, or the bits chosen for the eye.
  quality::Rendering rendering = quality::Rendering::FreeType;

  // Where every file of the command is written (null: the file system); no option sets it.
  FileDevice* device = nullptr;
};

// Reads the arguments that follow the program's name. False, with `error` saying what
// is wrong in a few words ("unknown option '--x'"), for bad usage.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// Reads one value option of the preview ("preview", "text", "zoom" or "order", by its long
// name) into `preview`, as trichrome-convert does; trichrome-inspect takes the same. False,
// with `error` saying what is wrong, for a bad value.
bool ParsePreviewOption(const std::string& name, const std::string& value,
                        PreviewOptions& preview, std::string& error);

// The preview's options as actions of an option table, for each program whose options hold
// a `preview`: both programs read them alike.
template <class Target>
struct PreviewSetters {
  static bool Preview(Target& o, const std::string& value, std::string& error) {
    return ParsePreviewOption("preview", value, o.preview, error);
  }
  static bool Text(Target& o, const std::string& value, std::string& error) {
    return ParsePreviewOption("text", value, o.preview, error);
  }
  static bool Zoom(Target& o, const std::string& value, std::string& error) {
    return ParsePreviewOption("zoom", value, o.preview, error);
  }
  static bool Order(Target& o, const std::string& value, std::string& error) {
    return ParsePreviewOption("order", value, o.preview, error);
  }
  static bool Inverse(Target& o, const std::string&, std::string&) {
    o.preview.inverse = true;
    return true;
  }
  static bool Filtered(Target& o, const std::string&, std::string&) {
    o.preview.filtered = true;
    return true;
  }
};

// The preview's options as one group of rows for both programs' tables; `textHelp` is
// --text's help, which says what becomes of the characters the code page cannot hold.
template <class Target, const char* textHelp>
inline constexpr OptionRow<Target> kPreviewOptionRows[] = {
    {0, "preview", "FILE.png", "write the preview to this file (\"-\" is refused: the PNG is put\n"
     "in place with the database, which standard output cannot do)", PreviewSetters<Target>::Preview},
    {0, "text", "TEXT", textHelp, PreviewSetters<Target>::Text},
    {0, "zoom", "N",
     "1 (default) is true size; 2 to 12 magnifies each pixel N times,\n"
     "its sub-pixels as stripes of red, green and blue",
     PreviewSetters<Target>::Zoom},
    {0, "order", "rgb|bgr", "the screen's sub-pixel order, left to right (default rgb)",
     PreviewSetters<Target>::Order},
    {0, "inverse", nullptr, "white text on black instead of black on white", PreviewSetters<Target>::Inverse},
    {0, "filtered", nullptr,
     "soften the sub-pixels as the handheld's TcDrawFilteredRun does:\n"
     "each blends its own ink and its two neighbours' (1/4, 1/2, 1/4)",
     PreviewSetters<Target>::Filtered},
};

// The options that only shape a preview, given without --preview: the words that refuse
// them, or nothing. Both programs refuse them alike.
template <class Target>
std::string RefusedWithoutPreview(const OptionParser<Target>& parser, const Target& o) {
  const bool shapesPreview = parser.Saw("text") || parser.Saw("zoom") || parser.Saw("order") ||
                             parser.Saw("inverse") || parser.Saw("filtered");
  if (shapesPreview && !o.preview.path) return "--text, --zoom, --order, --inverse and --filtered need --preview";
  return {};
}

// The options of trichrome-convert, in the order of --help: the one description that the
// parser, --help and the documentation's test read.
std::span<const OptionGroup<Options>> OptionGroups();

// The one-line synopsis that bad usage prints.
std::string UsageLine();
// What bad usage prints on stderr: the program's name and `error`, the synopsis, and where
// to find more.
std::string UsageFailure(const std::string& error);
// The full text of --help.
std::string HelpText();

}  // namespace trichrome::cli
