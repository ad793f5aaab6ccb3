#pragma once

#include <memory>
#include <optional>
#include <string>

#include "font/FontRecord.h"
#include "pdb/SaveFont.h"
#include "platform/Bitmap.h"
#include "platform/Failure.h"
#include "platform/Font.h"
#include "platform/FontFace.h"

namespace trichrome {

// The one path from a font to a database on disk, which the window and trichrome-convert
// (one size or many) both take: convert, and when a size is refused for the format's
// limits find the largest that fits; then stage, read back and put the database in place.
// The front ends word what it reports; neither calls WriteFont, SaveFont, the verifier or
// the size search itself. Plain C++: it shows messages only through the message hook, and
// every failure is one Failure.

// What to convert.
struct ConversionRequest {
  Font font;          // family or file, size, style, hinting, code page, pixels per inch
  FontFacePtr face;   // the font's face held open by the caller; null: opened here
  // Refuse a record too large for a database as a failure of the conversion itself,
  // rather than of the save that follows.
  bool refuseOversizeRecord = false;
  // On a refusal for the format's limits, look for the largest size that fits and report
  // it in the failure (largestFit, largestFitFace).
  bool findLargestFit = true;
  // Convert at that size instead of failing (trichrome-convert --fit).
  bool useLargestFit = false;
};

// A font converted.
struct Conversion {
  Font font;                      // as converted: at the largest size that fits, if used
  std::optional<int> fittedFrom;  // the size asked for, when the largest that fits was used
  FontFacePtr face;               // the face converted from, for a save's refusal
  FontRecordPtr record;
  Bitmap strike;
};

// Converts the request's font. Throws Failure: its kind and data, the routines' codes and
// messages, and for a size refused for the limits the largest that fits, for a family
// that is not installed the families near its name. An error of the bitmap passes as it is.
Conversion ConvertFont(const ConversionRequest& request);

// Where a database goes and how.
struct DatabaseRequest {
  std::string path;          // the file to write; it stays as it was until the commit
  std::string databaseName;  // UTF-8, held in Windows-1252
  bool verify = false;       // read it back, field by field, before it replaces anything
  SaveSeams seams;           // a test's full disk or change before the read-back
};

// A database written complete beside its target, not yet in place.
class StagedDatabase {
 public:
  StagedDatabase(StagedSave staged, const FontRecord& record, const Bitmap& strike,
                 DatabaseRequest request);
  // Reads it back, when asked, then puts it in place of the target. Throws Failure: kind
  // ReadFailure, path and the first difference as its message when it does not read back
  // as written (the target then untouched); a FileError when it cannot be put in place.
  // The record and strike must still be those staged.
  void Commit();

 private:
  StagedSave staged_;
  const FontRecord* record_;
  const Bitmap* strike_;
  DatabaseRequest request_;
};

// Writes the record's database to a temporary file beside request.path. Throws SaveFont's
// refusals as Failure (a record too large is a FormatLimit) and FileError; nothing written
// then.
StagedDatabase StageDatabase(const FontRecord& record, const Bitmap& strike,
                             const DatabaseRequest& request);

// The same for a conversion: a record refused for its size also reports the largest size
// that fits, from the conversion's face.
StagedDatabase StageDatabase(const Conversion& conversion, const DatabaseRequest& request);

}  // namespace trichrome
