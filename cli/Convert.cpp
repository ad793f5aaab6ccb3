#include "cli/Convert.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <sstream>
#include <string>

#include "cli/CArray.h"
#include "cli/Preview.h"
#include "font/Coverage.h"
#include "font/WriteFont.h"
#include "pdb/DatabaseLayout.h"
#include "pdb/LargestFit.h"
#include "pdb/ProposedNames.h"
#include "pdb/SaveFont.h"
#include "pdb/VerifySave.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/FileOutput.h"
#include "platform/MessageHook.h"

namespace trichrome::cli {
namespace {

constexpr const char* kProgram = "trichrome-convert: ";

// "DejaVu Sans bold at 10 points", for the line that says a conversion failed.
std::string Describe(const Font& font) {
  std::string text = font.Name;
  if (font.Style & fsBold) text += " bold";
  if (font.Style & fsItalic) text += " italic";
  if (font.Size < 0) return text + " at a cell height of " + std::to_string(-font.Size) + " points";
  return text + " at " + std::to_string(font.Size) + " points";
}

// The record's face name, held in Windows-1252 whatever the code page of the glyph table,
// as UTF-8.
std::string FaceName(const FontRecord& record) {
  const char* name = record.header.faceName;
  return Windows1252().ToUtf8({name, ::strnlen(name, sizeof record.header.faceName)});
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

// The file name that the window proposes, kept in its folder even when the face name
// holds a slash.
std::string ProposedFile(const std::string& base) {
  std::string name = DefaultFileName(base);
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

// The coverage report joins the summary when one of the options that bring it is given,
// so that a plain conversion prints what it always has.
bool ReportsCoverage(const Options& options) {
  return options.charset || options.fit || options.batch || options.coverage;
}

// One conversion in progress: its messages, its font, its record.
class Job {
 public:
  Job(const Options& options, const Font& font, const Destination& where, FontFacePtr face)
      : options_(options), font_(font), where_(where), face_(std::move(face)) {}

  JobOutput Run() {
    // The texts that the window shows in its boxes, one line each.
    ScopedMessageSink sink(
        [this](const std::string&, const std::string& text) { output_.err += text + '\n'; });
    if (!face_) face_ = OpenFontFace(font_);
    if (!Write() || !Save() || !Preview()) output_.failed = true;
    return std::move(output_);
  }

 private:
  // WriteFont at the font's size, or with --fit at the largest that fits.
  bool Write() {
    const std::string failed = kProgram + std::string("could not convert ") + Describe(font_);
    try {
      record_ = WriteFont(face_, font_, strike_);
    } catch (const FailureCode& failure) {
      return Refused(RefusedForLimits(failure), failed);
    } catch (const BitmapError& error) {
      output_.err += failed + ": " + error.what() + '\n';
      return false;
    }
    // SaveFont would refuse the record; --fit looks for a size whose record it takes.
    if (options_.fit && RecordSize(*record_, strike_) > kMaxRecordSize) return Refused(true, failed);
    return true;
  }

  // A size refused (`forLimits`: for the format's limits, which a smaller size cures): with
  // --fit, converted again at the largest size that fits; else the refusal names that size
  // and ends with `failed`.
  bool Refused(bool forLimits, const std::string& failed) {
    const auto largest = forLimits ? LargestSizeThatFits(face_, font_) : std::nullopt;
    if (largest && options_.fit) {
      fittedFrom_ = font_.Size;
      font_.Size = *largest;
      output_.err.clear();  // the summary says what became of the size asked for
      try {
        record_ = WriteFont(face_, font_, strike_);
        return true;
      } catch (const std::exception&) {
        // It converted a moment ago; a failure now is reported as the refusal it follows.
      } catch (const FailureCode&) {
      }
      output_.err += failed + '\n';
      return false;
    }
    if (largest) output_.err += LargestFitSentence(FaceAt(*largest), *largest) + '\n';
    output_.err += failed + '\n';
    return false;
  }

  // The face name, from the record when there is one, else from a conversion at a size
  // that converts.
  std::string FaceAt(int size) {
    if (record_) return FaceName(*record_);
    Font font = font_;
    font.Size = size;
    ScopedMessageSink quiet([](const std::string&, const std::string&) {});
    try {
      Bitmap strike;
      return FaceName(*WriteFont(face_, font, strike));
    } catch (const FailureCode&) {
    } catch (const std::exception&) {
    }
    return font_.Name;  // as the user gave it, should that conversion fail after all
  }

  bool Save() {
    // The record goes out as the window's Save command sends it.
    record_->header.reserved = 0;
    const std::string base = FontBaseName(FaceName(*record_), font_.Size, font_.Style);
    const std::string file = ProposedFile(base);
    const std::string path = where_.file.value_or(where_.folder.empty() ? file : where_.folder + "/" + file);
    const std::string failed = kProgram + std::string("could not save ") + path;
    const std::string databaseName = options_.databaseName.value_or(DefaultDatabaseName(base));
    try {
      // The database name stays Windows-1252 whatever the code page of the glyphs.
      SaveFont(*record_, path, databaseName, strike_);
    } catch (const FailureCode& failure) {
      return Refused(RefusedForLimits(failure), failed);
    } catch (const FileError& error) {
      output_.err += failed + ": " + error.Reason() + '\n';
      return false;
    }
    if (options_.verify) {
      if (const auto difference = VerifySavedFile(path, *record_, strike_, databaseName)) {
        output_.err += kProgram + path + " does not hold what was saved: " + *difference + '\n';
        return false;
      }
    }
    Report(path);
    if (!options_.cArrayPath) return true;
    std::ostringstream out, err;
    const int status = WriteCArray(path, databaseName, *options_.cArrayPath, out, err);
    output_.out += out.str();
    output_.err += err.str();
    return status == kExitSuccess;
  }

  // The preview never stands in for the database: it follows a saved one.
  bool Preview() {
    if (!options_.preview.path) return true;
    std::ostringstream out, err;
    const int status =
        WritePreview(options_.preview, CodePageOf(font_), *record_, strike_, Quiet(), out, err);
    output_.out += out.str();
    output_.err += err.str();
    return status == kExitSuccess;
  }

  // A C array on standard output keeps it to itself.
  bool Quiet() const { return options_.quiet || options_.cArrayPath == "-"; }

  void Report(const std::string& path) {
    const std::vector<CodeCoverage> coverage = MeasureCoverage(*record_, CodePageOf(font_));
    if (!Quiet()) {
      std::string line = Summary(path, *record_, strike_);
      if (fittedFrom_) {
        line += "; converted at " + std::to_string(font_.Size) + " points, the largest size that fits (" +
                std::to_string(*fittedFrom_) + " does not)";
      }
      if (ReportsCoverage(options_)) line += "; " + CoverageSummary(coverage);
      output_.out += line + '\n';
    }
    if (options_.coverage && options_.cArrayPath != "-") {
      for (const CodeCoverage& code : coverage) output_.out += CoverageLine(code) + '\n';
    }
  }

  const Options& options_;
  Font font_;
  const Destination& where_;
  FontFacePtr face_;
  JobOutput output_;
  Bitmap strike_;
  FontRecordPtr record_;
  std::optional<int> fittedFrom_;  // the size asked for, when --fit converted at another
};

}  // namespace

JobOutput ConvertOne(const Options& options, const Font& font, const Destination& where,
                     FontFacePtr face) {
  return Job(options, font, where, std::move(face)).Run();
}

int Convert(const Options& options, std::ostream& out, std::ostream& err) {
  const JobOutput output = ConvertOne(options, options.font, {options.outputPath, {}});
  out << output.out;
  err << output.err;
  return output.failed ? kExitFailure : kExitSuccess;
}

}  // namespace trichrome::cli
