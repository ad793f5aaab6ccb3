// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "font/FontRecord.h"
#include "pdb/SaveFont.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/FileOutput.h"
#include "platform/Font.h"
#include "platform/FontFace.h"
#include "preview/PreviewFile.h"
#include "quality/FontScore.h"
#include "quality/LineScore.h"
#include "quality/Panel.h"
#include "quality/Rendering.h"

namespace trichrome {

// The one path from a font to a database on disk, which the window and trichrome-convert
// (one size or many) both take: convert, and when a size is refused for the format's
// limits find the largest that fits; then stage, read back and put the database in place.
// The front ends word what it reports; neither calls WriteFont, SaveFont, the verifier or
// the size search itself. Plain C++: it shows nothing; what it has to warn about travels in
// its results, and its failures are Failures, but for a bitmap's error, a preview past the
// image limits (preview::PreviewTooLarge) and a lack of memory, which pass as they are.

// What to convert.
struct ConversionRequest {
  Font font;          // family or file, size, style, hinting, code page, pixels per inch
  FontFacePtr face;   // the font's face held open by the caller; null: opened here
  // Refuse a record too large for a database as a failure of the conversion itself,
  // rather than of the save that follows.
  bool refuseOversizeRecord = false;
  // On a refusal for the format's limits, look for the largest size that fits and report
  // it in the failure (largestFit, largestFitFace). A size of 1 point (or a cell height of
  // 1) has none below it, and is not searched.
  bool findLargestFit = true;
  // Convert at that size instead of failing (trichrome-convert --fit).
  bool useLargestFit = false;
  // How each glyph's bits are chosen: FreeType's as they are, or for the eye.
  quality::Rendering rendering = quality::Rendering::FreeType;
  // The screen and the eye of the quality model, for the rendering for the eye and the score.
  quality::Panel panel;
  // Score the conversion with the model (Conversion::quality), unless its record is too
  // large for a database.
  bool score = false;
  // Set by another thread when the result is no longer wanted (a newer request took its
  // place): looked at between the phases of the conversion and before each glyph of the
  // rendering for the eye. Null: the conversion runs to its end. Must outlive the call.
  const std::atomic<bool>* cancel = nullptr;
};

// What ConvertFont throws when the request's cancel flag was set before it finished.
struct ConversionCancelled : std::runtime_error {
  ConversionCancelled() : std::runtime_error("The conversion was cancelled.") {}
};

// A font converted.
struct Conversion {
  Font font;                      // as converted: at the largest size that fits, if used
  std::optional<int> fittedFrom;  // the size asked for, when the largest that fits was used
  FontFacePtr face;               // the face converted from, for a save's refusal
  FontRecordPtr record;
  Bitmap strike;
  std::optional<quality::QualityScore> quality;  // when the request asked for the score and the record fits
  std::optional<quality::TextQuality> text;      // with `quality`: the lines and the type measures
  int eyeKeptGlyphs = 0;  // with the rendering for the eye, glyphs past its bound (FreeType's bits)
  // What the user should know about the result (a glyph too complex to render, one clipped
  // to the cell, a font that draws nothing visible); none for the conversions of the size
  // search.
  std::vector<std::string> warnings;
};

// The eye model's stripes for a screen whose sub-pixels the preview draws in `order`: the
// model scores and renders for the screen the preview shows.
quality::StripeOrder StripeOrderOf(preview::SubpixelOrder order);

// Whether a face opened for `opened` serves a conversion of `font` too: the size, the
// resolution and the hinting are the face's to take; another font, face, style or code page
// (another character map) needs the face opened again.
bool FaceServes(const Font& opened, const Font& font);

// Converts the request's font. With the rendering for the eye, a size that FreeType's own
// bits show to be past the format's limits is refused (or, for a record too large and not
// refused here, converted with FreeType's bits) before any glyph is searched. Throws Failure:
// its kind and data, the routines' codes and messages, the warnings of a conversion refused
// after it was made (Failure::warnings), and for a size refused for the limits the largest
// that fits, for a family that is not installed the families near its name. An error of the
// bitmap passes as it is. Throws ConversionCancelled, whatever else went wrong, once the
// request's cancel flag is set.
Conversion ConvertFont(const ConversionRequest& request);

// The conversion's quality as the eye model sees it on `panel`, drawn with `filter`, over the
// preview's default sample text (whole-pixel 1-bit text of the same font and size is 100).
quality::QualityScore ScoreConversion(const Conversion& conversion, const quality::Panel& panel,
                                      quality::DisplayFilter filter = quality::DisplayFilter::None);

// The conversion's lines of the default sample text, laid out as the handheld lays them out,
// and its type measures, with FreeType's own bits' beside them (converted again for the
// rendering for the eye; that conversion's warnings are added to `warnings`, when given).
quality::TextQuality ScoreText(const Conversion& conversion, const quality::Panel& panel,
                               quality::Rendering rendering, std::vector<std::string>* warnings = nullptr);

// The preview's default sample as the scores take it: its outlines and plain text
// (quality::RenderReferences of its codes), and its codes laid out as the handheld lays
// them out, line by line.
quality::ReferenceGlyphs SampleReferences(const Conversion& conversion);
std::vector<quality::PlacedCode> SampleLines(const Conversion& conversion);

// Both scores of the conversion, ScoreConversion's (without a filter) and ScoreText's, from
// one rendering of the sample's outlines: what a caller that shows both asks for.
struct ConversionScores {
  quality::QualityScore glyphs;
  quality::TextQuality text;
};
ConversionScores ScoreBoth(const Conversion& conversion, const quality::Panel& panel, quality::Rendering rendering,
                           std::vector<std::string>* warnings = nullptr);

// Where a database goes and how, and the files made with it, each staged beside its
// target and put in place with the database, or not at all.
struct DatabaseRequest {
  std::string path;          // the file to write; it stays as it was until the commit
  std::string databaseName;  // UTF-8, held in Windows-1252
  bool verify = false;       // read it back, field by field, before it replaces anything
  std::optional<std::string> cArrayPath = std::nullopt;  // the record as C source (DatabaseCArray)
  bool cArrayText = false;                // the same text kept for the caller (CArrayText)
  std::optional<std::string> recordPath = std::nullopt;  // the record alone, the bytes an application links in
  std::optional<preview::PreviewRequest> preview = std::nullopt;  // drawn in the code page of the glyph table
};

// A database written complete beside its target, not yet in place.
class StagedDatabase {
 public:
  // Stages the request's other files beside their targets through `device`, the preview's
  // text in `codePage`; throws as StageDatabase.
  StagedDatabase(StagedSave staged, const FontRecord& record, const Bitmap& strike,
                 DatabaseRequest request, const CodePage& codePage, FileDevice& device);
  StagedDatabase(StagedDatabase&&) noexcept;
  StagedDatabase& operator=(StagedDatabase&&) noexcept;
  ~StagedDatabase();
  // Reads it back, when asked, then puts it in place of the target, then the other files
  // after it. Throws Failure: kind ReadFailure, path and the first difference as its first
  // message (then, for a file that cannot be read back, the reader's) when it does not read
  // back as written (no file then touched); a FileError (kind WriteFailure, the file's
  // path, the system's error number and words) when a file cannot be put in place. The
  // record and strike must still be those staged.
  void Commit();

  // The C array's text, when the request asked to keep it.
  const std::string& CArrayText() const { return cArrayText_; }
  // The preview's size in pixels, when one was asked for.
  int PreviewWidth() const { return preview_.width; }
  int PreviewHeight() const { return preview_.height; }
  // The characters of the preview's text that its code page cannot hold, drawn as the
  // default character.
  int PreviewUnheld() const { return previewUnheld_; }

 private:
  StagedSave staged_;
  const FontRecord* record_;
  const Bitmap* strike_;
  DatabaseRequest request_;
  FileDevice* device_;
  std::unique_ptr<FileOutput> cArray_, recordFile_;
  preview::StagedPreview preview_;
  int previewUnheld_ = 0;
  std::string cArrayText_;
};

// Writes the record's database to a temporary file beside request.path, then the C array,
// the record file and the preview beside theirs (the preview in Windows-1252), every byte
// through `device` (null: the file system; platform/FileOutput.h). The record goes out as
// a save sends it: its `reserved` field is set to 0 first. Throws SaveFont's refusals as
// Failure (a record too large is a FormatLimit), FileError (a Failure of kind WriteFailure
// with the path and the system's error) and the preview's PreviewTooLarge; nothing is
// written then.
StagedDatabase StageDatabase(FontRecord& record, const Bitmap& strike, const DatabaseRequest& request,
                             FileDevice* device = nullptr);

// The characters of `preview`'s text that the code page converted to cannot hold, as
// StagedDatabase::PreviewUnheld counts them: for a preview that failed.
int PreviewUnheld(const Conversion& conversion, const preview::PreviewRequest& preview);

// The same for a conversion, the preview in the code page converted to: a record refused
// for its size also reports the largest size that fits, from the conversion's face.
StagedDatabase StageDatabase(Conversion& conversion, const DatabaseRequest& request,
                             FileDevice* device = nullptr);

}  // namespace trichrome
