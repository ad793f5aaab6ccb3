// SPDX-License-Identifier: MIT
#include "cli/Convert.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/Preview.h"
#include "font/Coverage.h"
#include "convert/Conversion.h"
#include "pdb/DatabaseLayout.h"
#include "convert/LargestFit.h"
#include "pdb/ProposedNames.h"
#include "pdb/SaveFont.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/FileOutput.h"
#include "platform/OutputGuard.h"
#include "platform/PrintableText.h"
#include "preview/RgbImage.h"

namespace trichrome::cli {
namespace {

const std::string kProgram = std::string(kConvertProgram) + ": ";

// "at 10 points", "at a cell height of 12 points": which conversion of a batch it is.
std::string SizeText(const Font& font) {
  const int points = font.Size < 0 ? -font.Size : font.Size;
  const std::string size = std::to_string(points) + (points == 1 ? " point" : " points");
  return (font.Size < 0 ? "at a cell height of " : "at ") + size;
}

// "DejaVu Sans bold at 10 points", for the line that says a conversion failed.
std::string Describe(const Font& font) {
  std::string text = Printable(font.Name);
  if (font.Style & fsBold) text += " bold";
  if (font.Style & fsItalic) text += " italic";
  return text + " " + SizeText(font);
}

int CountMissing(const FontRecord& record) {
  int missing = 0;
  for (int code = record.header.firstChar; code <= record.header.lastChar; ++code) {
    if (record.Entry(code).flags & gfMissing) ++missing;
  }
  return missing;
}

// "DejaVuSans10.pdb: codes 32-255 (224), 6 missing, strike 3972 columns x 15 rows,
// record 8859 bytes"
std::string Summary(const std::string& path, const FontRecord& record, const Bitmap& strike) {
  const FontHeader& h = record.header;
  return path + ": codes " + std::to_string(h.firstChar) + "-" + std::to_string(h.lastChar) + " (" +
         std::to_string(record.Count()) + "), " + std::to_string(CountMissing(record)) +
         " missing, strike " + std::to_string(strike.Width()) + " columns x " +
         std::to_string(strike.Height()) + " rows, record " +
         std::to_string(RecordSize(record, strike)) + " bytes";
}

// What stands in place of a score when the sample has no ink: 0.0 would read as perfect.
const std::string kNoScore = "quality cannot be given: none of the sample's characters has ink";

// "quality 78.6 (luminance 28.6, colour 50.0)": the eye model's figures, whole-pixel 1-bit
// text being 100.
std::string QualitySummary(const quality::QualityScore& score) {
  if (!score.given) return kNoScore;
  char text[96];
  std::snprintf(text, sizeof text, "quality %.1f (luminance %.1f, colour %.1f)", score.total, score.luminance,
                score.colour);
  return text;
}

// "lines 80.1; stem spread 0, alignment breaks 0, marks changed 0": the sample's lines laid
// out (over the pen's three phases) in the same unit, and the type measures; for bits other
// than FreeType's, FreeType's beside each, and the measures where they are worse.
std::string TextSummary(const quality::TextQuality& t, bool freetype) {
  const auto beside = [freetype](const std::string& own, const std::string& theirs) {
    return freetype ? own : own + " (FreeType's bits " + theirs + ")";
  };
  char lines[32], theirs[32];
  std::snprintf(lines, sizeof lines, "%.1f", t.lines.total);
  std::snprintf(theirs, sizeof theirs, "%.1f", t.freetypeLines.total);
  std::string text = (t.lines.given ? "lines " + beside(lines, theirs) : "lines cannot be given") + "; stem spread " +
                     beside(std::to_string(t.type.stemSpread), std::to_string(t.freetype.stemSpread)) +
                     ", alignment breaks " +
                     beside(std::to_string(t.type.alignmentBreaks), std::to_string(t.freetype.alignmentBreaks)) +
                     ", marks changed " + std::to_string(t.type.marksChanged);
  const std::vector<std::string> worse = quality::WorseThanFreeType(t);
  for (std::size_t i = 0; i < worse.size(); ++i) text += (i ? ", " : "; worse than FreeType's bits: ") + worse[i];
  return text;
}

// The file name that the window proposes, kept in its folder even when the face name
// holds a slash.
std::string ProposedFile(const std::string& base) {
  std::string name = DefaultFileName(base);
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

// A failure as the command line reports it: the cause (the first message of the chain),
// then a hint for the user when there is one, with --verbose the rest of the chain, then
// the last line that says what failed.
std::string FailureReport(const std::vector<std::string>& messages, bool verbose,
                          const std::optional<std::string>& hint, const std::string& lastLine) {
  std::string text;
  if (!messages.empty()) text += messages.front() + '\n';
  if (hint) text += *hint + '\n';
  for (std::size_t i = 1; verbose && i < messages.size(); ++i) text += messages[i] + '\n';
  return text + lastLine + '\n';
}

// The coverage report joins the summary when one of the options that bring it is given,
// so that a plain conversion prints what it always has.
bool ReportsCoverage(const Options& options) {
  return options.charset || options.fit || options.batch || options.coverage;
}

// Adds what a later step of a job had to say to what the job said before it.
void Append(JobOutput& output, JobOutput more) {
  output.failed = output.failed || more.failed;
  output.out += more.out;
  output.err += more.err;
  if (!more.saved.empty()) output.saved = std::move(more.saved);
}

// One conversion in progress: its messages, its font, its record.
class Job : public std::enable_shared_from_this<Job> {
 public:
  Job(const Options& options, const Font& font, Destination where, FontFacePtr face,
      std::function<bool(std::string_view)> printArray)
      : options_(options),
        font_(font),
        where_(std::move(where)),
        face_(std::move(face)),
        printArray_(std::move(printArray)) {}

  // Converts and writes the database beside its target, then, here or left to the
  // output's finish, puts it in place and reports.
  JobOutput Run(FinishAt finishAt) {
    if (!Stage()) {
      output_.failed = true;
      return std::move(output_);
    }
    if (finishAt == FinishAt::Here) {
      Finish();
      return std::move(output_);
    }
    JobOutput staged = std::move(output_);
    output_ = {};
    staged.finish = [job = shared_from_this()](JobOutput& output) {
      job->Finish();
      Append(output, std::move(job->output_));
    };
    return staged;
  }

 private:
  // The texts that the window shows in its boxes, one line each: a conversion's warnings
  // as soon as it is made, in a batch with the size they are about; of a failure only its
  // cause unless --verbose asks for the whole chain.
  void Warn(const std::vector<std::string>& warnings) {
    for (const std::string& text : warnings) {
      output_.err += kProgram + std::string("warning: ") + (options_.batch ? SizeText(font_) + ": " : "") + text + '\n';
    }
  }

  // Everything that needs the face: the conversion, the refusals that name the largest
  // size that fits, and the database written to its temporary file.
  bool Stage() {
    if (!face_) face_ = OpenFontFace(font_);
    // The outputs named outright are checked against the font file and one another
    // before any work; a proposed database name, once known, before it is written.
    const bool staged = !RefuseSharedFile(where_.file) && Write() && WriteFile();
    // What is left needs only the record, the strike and the file: the face may go on to
    // another conversion on its own thread.
    face_.reset();
    conversion_.face.reset();
    return staged;
  }

  // Verifies and puts the files in place, then reports.
  void Finish() {
    if (!Commit()) output_.failed = true;
  }

  // The conversion at the font's size, or with --fit at the largest that fits.
  bool Write() {
    const std::string failed = ConvertFailed();
    ConversionRequest request;
    request.font = font_;
    request.face = face_;
    // --fit looks for a size whose record a database takes.
    request.refuseOversizeRecord = request.useLargestFit = options_.fit;
    request.score = options_.score;
    request.rendering = options_.rendering;
    request.panel = options_.panel;
    request.panel.order = StripeOrderOf(options_.preview.order);
    try {
      conversion_ = ConvertFont(request);
    } catch (const Failure& failure) {
      Warn(failure.warnings);
      return Refused(failure, failed);
    } catch (const BitmapError& error) {
      output_.err += failed + ": " + error.what() + '\n';
      return false;
    }
    Warn(conversion_.warnings);
    return true;
  }

  // No output may replace the font file or another output of this run: the database, the
  // C array, the record and the preview, the database where known.
  bool RefuseSharedFile(const std::optional<std::string>& database) {
    std::vector<NamedFile> inputs, outputs;
    if (std::string font = FontFaceFile(*face_); !font.empty()) inputs.push_back({std::move(font), "the font file"});
    if (database) outputs.push_back({*database, "the database"});
    if (options_.cArrayPath && *options_.cArrayPath != "-") outputs.push_back({*options_.cArrayPath, "the C array"});
    if (options_.recordPath) outputs.push_back({*options_.recordPath, "the record file"});
    if (options_.preview.path) outputs.push_back({*options_.preview.path, "the preview"});
    const std::optional<SharedFile> shared = FindSharedFile(inputs, outputs);
    if (!shared) return false;
    // The database over the font file keeps the words it has always had.
    const bool databaseOverFont = shared->output.role == "the database" && shared->other.role == "the font file";
    output_.err += kProgram + (databaseOverFont ? "will not write " + Printable(shared->output.path) +
                                                      ": it is the font file being converted"
                                                : SharedFileRefusal(*shared)) +
                   '\n';
    return true;
  }

  // A failed conversion or save: the cause, then the largest size that fits when the
  // format's limits refused this one, or the families near a name that is not installed.
  bool Refused(const Failure& failure, const std::string& failed) {
    std::optional<std::string> hint;
    if (failure.largestFit) hint = LargestFitSentence(failure.largestFitFace, *failure.largestFit);
    if (failure.kind == FailureKind::FontNotInstalled) hint = failure.suggestion;
    output_.err += FailureReport(failure.messages, options_.verbose, hint, failed);
    return false;
  }

  std::string ConvertFailed() const { return kProgram + std::string("could not convert ") + Describe(font_); }

  std::string SaveFailed() const { return kProgram + std::string("could not save ") + Printable(path_); }

  // A file that could not be written or put in place, named as the option that asked for
  // it, with the system's reason.
  bool FileFailed(const Failure& error) {
    const std::string& file = error.path;
    if (options_.preview.path && file == *options_.preview.path) {
      output_.err += PreviewUnheld() + kProgram + "could not save the preview " + Printable(file) + ": " + error.reason + '\n';
    } else if ((options_.cArrayPath && file == *options_.cArrayPath) || (options_.recordPath && file == *options_.recordPath)) {
      output_.err += kProgram + "could not save " + Printable(file) + ": " + error.reason + '\n';
    } else {
      output_.err += SaveFailed() + ": " + error.reason + '\n';
    }
    return false;
  }

  // The line that counts the characters of the preview text that the code page cannot
  // hold, said once the preview is drawn or fails to be.
  std::string PreviewUnheld() const {
    const int unheld =
        staged_ ? staged_->PreviewUnheld() : ::trichrome::PreviewUnheld(conversion_, PreviewRequestOf(options_.preview));
    return UnheldLine(unheld, CodePageOf(font_), kConvertProgram);
  }

  // The database, complete in a temporary file beside its target, which stays untouched.
  bool WriteFile() {
    const FontRecord& record = *conversion_.record;
    const std::string base = FontBaseName(RecordFaceName(record.header.faceName), conversion_.font.Size, conversion_.font.Style);
    const std::string file = ProposedFile(base);
    path_ = where_.file.value_or(where_.folder.empty() ? file : where_.folder + "/" + file);
    databaseName_ = options_.databaseName.value_or(DefaultDatabaseName(base));
    if (!where_.file && RefuseSharedFile(path_)) return false;
    try {
      // A record too large is refused before a byte is written. The database name stays
      // Windows-1252 whatever the code page of the glyphs.
      DatabaseRequest request;
      request.path = path_;
      request.databaseName = databaseName_;
      request.verify = options_.verify;
      // The C array on standard output is printed here; every other file is the service's.
      if (options_.cArrayPath == "-") request.cArrayText = true;
      else request.cArrayPath = options_.cArrayPath;
      request.recordPath = options_.recordPath;
      if (options_.preview.path) request.preview = PreviewRequestOf(options_.preview);
      staged_ = StageDatabase(conversion_, request, options_.device);
    } catch (const ::trichrome::preview::PreviewTooLarge& error) {
      output_.err += PreviewUnheld() + kProgram + "could not draw the preview: " + error.what() + '\n';
      return false;
    } catch (const Failure& failure) {
      // A file that could not be made is named as the option that asked for it.
      if (!failure.reason.empty()) return FileFailed(failure);
      // A record too large is the conversion's limit, said as a width beyond it is: nothing
      // was saved.
      if (failure.kind == FailureKind::FormatLimit) return Refused(failure, ConvertFailed());
      return Refused(failure, SaveFailed());
    }
    return true;
  }

  bool Commit() {
    // The C array on standard output goes first: an array that cannot be written (a full
    // disk) fails the command, and the database is then not put in place either.
    if (printArray_ && !printArray_(staged_->CArrayText())) {
      staged_.reset();
      output_.err += kProgram + std::string("could not write to standard output\n");
      return false;
    }
    // The database is read back where it lies before it replaces anything: one that does
    // not read back as written leaves the old file as it was.
    try {
      staged_->Commit();
    } catch (const Failure& failure) {
      if (!failure.reason.empty()) return FileFailed(failure);
      output_.err += kProgram + Printable(path_) + " does not hold what was saved: " + failure.messages.front() + '\n';
      return false;
    }
    output_.saved = Printable(path_);
    Report(path_);
    if (!printArray_) output_.out += staged_->CArrayText();  // the command checks its standard output at the end
    if (options_.preview.path) {
      output_.err += PreviewUnheld();
      if (!Quiet()) {
        output_.out += Printable(*options_.preview.path) + ": preview " + std::to_string(staged_->PreviewWidth()) + " x " +
                       std::to_string(staged_->PreviewHeight()) + " pixels\n";
      }
    }
    return true;
  }

  // A C array on standard output keeps it to itself.
  bool Quiet() const { return options_.quiet || options_.cArrayPath == "-"; }

  void Report(const std::string& path) {
    const FontRecord& record = *conversion_.record;
    const std::vector<CodeCoverage> coverage = MeasureCoverage(record, CodePageOf(font_));
    if (!Quiet()) {
      std::string line = Summary(Printable(path), record, conversion_.strike);
      if (conversion_.fittedFrom) {
        line += "; converted at " + std::to_string(conversion_.font.Size) +
                " points, the largest size that fits (" + std::to_string(*conversion_.fittedFrom) + " does not)";
      }
      if (conversion_.eyeKeptGlyphs > 0) {
        const int n = conversion_.eyeKeptGlyphs;
        line += "; " + std::to_string(n) + (n == 1 ? " glyph" : " glyphs") +
                " past the eye search's bound kept FreeType's bits";
      }
      if (ReportsCoverage(options_)) line += "; " + CoverageSummary(coverage);
      if (conversion_.quality) line += "; " + QualitySummary(*conversion_.quality);
      if (conversion_.text) {
        line += "; " + TextSummary(*conversion_.text, options_.rendering == quality::Rendering::FreeType);
      }
      output_.out += line + '\n';
    }
    if (options_.coverage && options_.cArrayPath != "-") {
      for (const CodeCoverage& code : coverage) output_.out += CoverageLine(code) + '\n';
    }
  }

  const Options& options_;
  Font font_;
  const Destination where_;
  FontFacePtr face_;  // until the database is written
  JobOutput output_;
  Conversion conversion_;  // the record, the strike and the size converted at
  std::string path_;          // where the database goes
  std::string databaseName_;  // the name inside it
  std::optional<StagedDatabase> staged_;  // written, not yet in place
  std::function<bool(std::string_view)> printArray_;  // --c-array - of one conversion
};

}  // namespace

JobOutput ConvertOne(const Options& options, const Font& font, const Destination& where,
                     FontFacePtr face, FinishAt finishAt, std::function<bool(std::string_view)> printArray) {
  return std::make_shared<Job>(options, font, where, std::move(face), std::move(printArray))->Run(finishAt);
}

int Convert(const Options& options, Output& out, Output& err) {
  bool arrayLost = false;
  std::function<bool(std::string_view)> printArray;
  if (options.cArrayPath == "-") {
    printArray = [&](std::string_view text) {
      out << text;
      arrayLost = !out.Flush();
      return !arrayLost;
    };
  }
  const JobOutput output = ConvertOne(options, options.font, {options.outputPath, {}}, nullptr, FinishAt::Here,
                                      std::move(printArray));
  out << output.out;
  err << output.err;
  // A lost array has said so already, and left no database.
  if (arrayLost) return kExitFailure;
  if (output.failed) {
    FlushedStandardOutput(out, err);
    return kExitFailure;
  }
  return SummaryWritten(out, err, output.saved, false) ? kExitSuccess : kExitSummaryLost;
}

bool SummaryWritten(Output& out, Output& err, const std::string& saved, bool plural) {
  if (out.Flush()) return true;
  const std::string reason = out.FailureReason();
  err << kProgram << saved << (plural ? " are saved, but their summaries" : " is saved, but its summary")
      << " could not be written to standard output" << (reason.empty() ? "" : ": " + reason) << '\n';
  return false;
}

}  // namespace trichrome::cli
