#include "cli/Convert.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cli/CArray.h"
#include "cli/Preview.h"
#include "font/WriteFont.h"
#include "pdb/DatabaseLayout.h"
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

// The record's face name, held in the font's code page, as UTF-8.
std::string FaceName(const FontRecord& record, const Font& font) {
  const char* name = record.header.faceName;
  return CodePageOf(font).ToUtf8({name, ::strnlen(name, sizeof record.header.faceName)});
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

// The file name that the window proposes, kept in the current folder even when the face
// name holds a slash.
std::string ProposedFile(const std::string& base) {
  std::string name = DefaultFileName(base);
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

int Save(const Options& options, const FontRecord& record, const Bitmap& strike, std::ostream& out,
         std::ostream& err) {
  const std::string base = FontBaseName(FaceName(record, options.font), options.font.Size, options.font.Style);
  const std::string path = options.outputPath.value_or(ProposedFile(base));
  const std::string databaseName = options.databaseName.value_or(DefaultDatabaseName(base));
  try {
    SaveFont(record, path, databaseName, strike, CodePageOf(options.font));
  } catch (const FailureCode&) {
    err << kProgram << "could not save " << path << '\n';
    return kExitFailure;
  } catch (const FileError& error) {
    err << kProgram << "could not save " << path << ": " << error.Reason() << '\n';
    return kExitFailure;
  }
  if (options.verify) {
    const auto difference =
        VerifySavedFile(path, record, strike, databaseName, CodePageOf(options.font));
    if (difference) {
      err << kProgram << path << " does not hold what was saved: " << *difference << '\n';
      return kExitFailure;
    }
  }
  // A C array on standard output keeps it to itself.
  const bool arrayToOut = options.cArrayPath == "-";
  if (!options.quiet && !arrayToOut) out << Summary(path, record, strike) << '\n';
  if (options.cArrayPath) return WriteCArray(path, databaseName, *options.cArrayPath, out, err);
  return kExitSuccess;
}

}  // namespace

int Convert(const Options& options, std::ostream& out, std::ostream& err) {
  // The texts that the window shows in its boxes, one line each.
  ScopedMessageSink sink(
      [&err](const std::string&, const std::string& text) { err << text << '\n'; });
  Bitmap strike;
  FontRecordPtr record;
  try {
    record = WriteFont(options.font, strike);
  } catch (const FailureCode&) {
    err << kProgram << "could not convert " << Describe(options.font) << '\n';
    return kExitFailure;
  } catch (const BitmapError& error) {
    err << kProgram << "could not convert " << Describe(options.font) << ": " << error.what()
        << '\n';
    return kExitFailure;
  }
  // The record goes out as the window's Save command sends it.
  record->header.reserved = 0;
  const int status = Save(options, *record, strike, out, err);
  // The preview never stands in for the database: it follows a saved one.
  if (status != kExitSuccess || !options.preview.path) return status;
  // A C array on standard output keeps it to itself.
  const bool quiet = options.quiet || options.cArrayPath == "-";
  return WritePreview(options.preview, *record, strike, quiet, out, err);
}

}  // namespace trichrome::cli
