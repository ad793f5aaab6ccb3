// SPDX-License-Identifier: MIT
#include "convert/Conversion.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>
#include <utility>

#include "font/WriteFont.h"
#include "pdb/CArray.h"
#include "pdb/DatabaseLayout.h"
#include "convert/LargestFit.h"
#include "pdb/VerifySave.h"
#include "platform/CodePage.h"
#include "platform/FileOutput.h"
#include "platform/FolderLock.h"
#include "platform/FontLookup.h"
#include "platform/PathNames.h"
#include "preview/Layout.h"
#include "preview/SampleText.h"
#include "quality/LineScore.h"
#include "quality/EyeRendering.h"

namespace trichrome {
namespace {

// What the front end may offer after a refusal: the largest size that fits (its conversion
// kept for --fit), or the families near a name that is not installed.
std::optional<FittingConversion> Explain(Failure& failure, const FontFacePtr& face, const Font& font,
                                         const Bitmap& refusedStrike, long long refusedStrikeBytes,
                                         bool findLargestFit, bool keepConversion) {
  if (failure.kind == FailureKind::FontNotInstalled) failure.suggestion = SuggestFamilies(font);
  if (failure.kind != FailureKind::FormatLimit || !findLargestFit) return std::nullopt;
  // For --fit the search keeps its conversion at the size it finds; the refusal's hint
  // needs the size alone. A refusal before the strike was complete measured the strike it would have made.
  const double strikeBytes =
      refusedStrikeBytes > 0 ? static_cast<double>(refusedStrikeBytes) : StrikeBytes(refusedStrike);
  if (!keepConversion) {
    // The size alone is reported: sizes that the bound proves to fit are not converted.
    if (const std::optional<FittingSize> size = LargestFittingSizeOf(face, font, strikeBytes)) {
      failure.largestFit = size->size;
      failure.largestFitFace = size->faceName;
    }
    return std::nullopt;
  }
  std::optional<FittingConversion> largest = LargestConversionThatFits(face, font, strikeBytes);
  if (largest) {
    failure.largestFit = largest->size;
    failure.largestFitFace = RecordFaceName(largest->record->header.faceName);
  }
  return largest;
}

bool RecordFits(const FontRecord& record, const Bitmap& strike) {
  return RecordSize(record, strike) <= kMaxRecordSize;
}

// A small file written whole beside its target and on its way to disk.
std::unique_ptr<FileOutput> StageBytes(const std::string& path, std::string_view bytes, FileDevice& device) {
  auto file = std::make_unique<FileOutput>(path, &device);
  file->Write(bytes.data(), bytes.size());
  file->StartSync();
  return file;
}

// Adds to what a conversion has to say the warnings of one more pass over the font that are
// not said yet: the FreeType pass before the eye's, the eye's own and the score's FreeType
// conversion see the same glyphs, and a warning is said once.
void AddWarnings(std::vector<std::string>& said, std::vector<std::string>& more) {
  for (std::string& warning : more) {
    if (std::find(said.begin(), said.end(), warning) == said.end()) said.push_back(std::move(warning));
  }
  more.clear();
}

bool Cancelled(const ConversionRequest& request) {
  return request.cancel && request.cancel->load(std::memory_order_relaxed);
}

void StopIfCancelled(const ConversionRequest& request) {
  if (Cancelled(request)) throw ConversionCancelled();
}

// The rendering for the eye, which takes most of a conversion's time, gives up before the
// next glyph once the request is cancelled. What it throws leaves WriteFont as a failure
// of its own; ConvertFont says "cancelled" instead.
class CancellableRetouch : public GlyphRetouch {
 public:
  CancellableRetouch(GlyphRetouch& retouch, const ConversionRequest& request)
      : retouch_(retouch), request_(request) {}
  // The font-wide decisions are the wrapped retouch's own.
  void Begin(const FontFacePtr& face, const Font& font) override {
    StopIfCancelled(request_);
    retouch_.Begin(face, font);
  }
  InkLevels Retouch(const InkLevels& freetype, const InkLevels& ideal, int ascent, int descent) override {
    StopIfCancelled(request_);
    return retouch_.Retouch(freetype, ideal, ascent, descent);
  }

 private:
  GlyphRetouch& retouch_;
  const ConversionRequest& request_;
};

// What the eye's search left as FreeType drew it, for the summary: glyphs past its bound,
// or the whole font when it is too small to search, said as a warning so that both front
// ends say it.
void NoteEyeKept(const quality::EyeRetouch& eye, Conversion& conversion) {
  conversion.eyeKeptGlyphs = eye.KeptForBudget();
  if (eye.TooSmall()) {
    std::vector<std::string> tooSmall = {"At this size the font is too small for the rendering for the eye (an em of " +
                 std::to_string(quality::kEyeSearchDefaults.tooSmallEmPixels) + " pixels or less, or an x-height of " +
                 std::to_string(quality::kEyeSearchDefaults.tooSmallXHeightRows) +
                 " rows or less): every glyph keeps FreeType's bits."};
    AddWarnings(conversion.warnings, tooSmall);
  }
}

Conversion Convert(const ConversionRequest& request) {
  Conversion conversion;
  conversion.font = request.font;
  conversion.face = request.face ? request.face : OpenFontFace(request.font);
  StopIfCancelled(request);
  std::optional<quality::EyeRetouch> eye;
  std::optional<CancellableRetouch> cancellable;
  GlyphRetouch* retouch = nullptr;
  if (request.rendering == quality::Rendering::Eye) {
    eye.emplace(request.panel);
    retouch = &*eye;
    if (request.cancel) retouch = &cancellable.emplace(*eye, request);
  }
  WriteFontNotes notes;
  try {
    if (eye) {
      // The limits that FreeType's boxes decide come first, from its own bits: a size
      // refused for a width or the cell is refused before any glyph is searched, and a
      // record too large is not searched for the eye but kept as FreeType's, for the
      // refusal that follows. Its warnings are said as the eye's are.
      conversion.record = WriteFont(conversion.face, conversion.font, conversion.strike, nullptr, &notes);
      conversion.warnings = std::move(notes.warnings);
      if (!RecordFits(*conversion.record, conversion.strike)) {
        if (request.refuseOversizeRecord) CheckRecordFits(*conversion.record, conversion.strike);
        return conversion;
      }
      conversion.record.reset();
    }
    conversion.record = WriteFont(conversion.face, conversion.font, conversion.strike, retouch, &notes);
    // Said even when the record is refused for its size below.
    AddWarnings(conversion.warnings, notes.warnings);
    if (request.refuseOversizeRecord) CheckRecordFits(*conversion.record, conversion.strike);
    if (eye) NoteEyeKept(*eye, conversion);
    return conversion;
  } catch (Failure& failure) {
    conversion.record.reset();
    failure.warnings = conversion.warnings;
    // No search for a size that nobody waits for.
    StopIfCancelled(request);
    std::optional<FittingConversion> largest =
        Explain(failure, conversion.face, conversion.font, conversion.strike, notes.refusedStrikeBytes,
                (request.findLargestFit || request.useLargestFit) && std::abs(conversion.font.Size) > 1,
                request.useLargestFit);
    if (!largest || !request.useLargestFit) throw;
    conversion.fittedFrom = conversion.font.Size;
    conversion.font.Size = largest->size;
    conversion.record = std::move(largest->record);
    conversion.strike = std::move(largest->strike);
    // The search converts with FreeType's bits; the size found is converted for the eye.
    if (eye) {
      StopIfCancelled(request);
      conversion.record = WriteFont(conversion.face, conversion.font, conversion.strike, retouch, &notes);
      AddWarnings(conversion.warnings, notes.warnings);
      if (request.refuseOversizeRecord) {
        try {
          CheckRecordFits(*conversion.record, conversion.strike);
        } catch (Failure& refused) {
          refused.warnings = conversion.warnings;
          throw;
        }
      }
      NoteEyeKept(*eye, conversion);
    }
    return conversion;
  }
}

}  // namespace

namespace {

std::string SampleCodes(const FontRecord& record, const Font& font) {
  return preview::EncodeText(preview::kDefaultSampleText, CodePageOf(font), record.header.defaultChar).codes;
}

}  // namespace

quality::ReferenceGlyphs SampleReferences(const Conversion& conversion) {
  return quality::RenderReferences(conversion.face, conversion.font, *conversion.record,
                                   SampleCodes(*conversion.record, conversion.font));
}

std::vector<quality::PlacedCode> SampleLines(const Conversion& conversion) {
  const std::string codes = SampleCodes(*conversion.record, conversion.font);
  std::vector<quality::PlacedCode> placed;
  for (const preview::PenMark& pen : preview::LayOutText(*conversion.record, conversion.strike, codes).pens) {
    placed.push_back({pen.code, pen.column, pen.line});
  }
  return placed;
}

namespace {

quality::QualityScore ScoreConversionWith(const Conversion& conversion, const quality::ReferenceGlyphs& references,
                                          const quality::Panel& panel, quality::DisplayFilter filter) {
  return quality::ScoreFont(references, *conversion.record, conversion.strike,
                            SampleCodes(*conversion.record, conversion.font), panel, filter);
}

}  // namespace

quality::QualityScore ScoreConversion(const Conversion& conversion, const quality::Panel& panel,
                                      quality::DisplayFilter filter) {
  return ScoreConversionWith(conversion, SampleReferences(conversion), panel, filter);
}

namespace {

quality::TextQuality ScoreTextWith(const Conversion& conversion, const quality::ReferenceGlyphs& references,
                                   const quality::Panel& panel, quality::Rendering rendering,
                                   std::vector<std::string>* warnings) {
  const FontRecord& record = *conversion.record;
  const std::vector<quality::PlacedCode> placed = SampleLines(conversion);
  quality::TextQuality text;
  const quality::GlyphImages shown = quality::ShownGlyphs(record, conversion.strike);
  if (rendering == quality::Rendering::FreeType) {
    text.lines = quality::ScoreLines(references, {{&record, &conversion.strike}}, placed, panel)[0];
    text.type = quality::MeasureType(shown);  // its marks are FreeType's own
    text.freetype = text.type;
    text.freetypeLines = text.lines;
    return text;
  }
  // FreeType's bits of the same font: the advances are the same, and so are the pens.
  Bitmap strike;
  WriteFontNotes notes;
  const FontRecordPtr freetype = WriteFont(conversion.face, conversion.font, strike, nullptr, &notes);
  if (warnings) AddWarnings(*warnings, notes.warnings);
  const std::vector<quality::QualityScore> lines =
      quality::ScoreLines(references, {{&record, &conversion.strike}, {freetype.get(), &strike}}, placed, panel);
  text.lines = lines[0];
  text.freetypeLines = lines[1];
  const quality::GlyphImages own = quality::ShownGlyphs(*freetype, strike);
  text.type = quality::MeasureType(shown, &own);
  text.freetype = quality::MeasureType(own, &own);
  return text;
}

}  // namespace

quality::TextQuality ScoreText(const Conversion& conversion, const quality::Panel& panel,
                               quality::Rendering rendering, std::vector<std::string>* warnings) {
  return ScoreTextWith(conversion, SampleReferences(conversion), panel, rendering, warnings);
}

ConversionScores ScoreBoth(const Conversion& conversion, const quality::Panel& panel, quality::Rendering rendering,
                           std::vector<std::string>* warnings) {
  const quality::ReferenceGlyphs references = SampleReferences(conversion);
  ConversionScores scores;
  scores.glyphs = ScoreConversionWith(conversion, references, panel, quality::DisplayFilter::None);
  scores.text = ScoreTextWith(conversion, references, panel, rendering, warnings);
  return scores;
}

quality::StripeOrder StripeOrderOf(preview::SubpixelOrder order) {
  return order == preview::SubpixelOrder::bgr ? quality::StripeOrder::Bgr : quality::StripeOrder::Rgb;
}

bool FaceServes(const Font& opened, const Font& font) {
  return opened.Name == font.Name && opened.FaceIndex == font.FaceIndex && opened.Style == font.Style &&
         CodePageOf(opened).Name() == CodePageOf(font).Name();
}

int PreviewUnheld(const Conversion& conversion, const preview::PreviewRequest& preview) {
  return preview::PreviewText(preview, CodePageOf(conversion.font), *conversion.record).unheld;
}

Conversion ConvertFont(const ConversionRequest& request) {
  try {
    Conversion conversion = Convert(request);
    StopIfCancelled(request);
    // A record too large for a database is refused when it is saved: it is not scored.
    if (request.score && RecordFits(*conversion.record, conversion.strike)) {
      // The outlines rendered once for both scores.
      const quality::ReferenceGlyphs references = SampleReferences(conversion);
      conversion.quality = ScoreConversionWith(conversion, references, request.panel, quality::DisplayFilter::None);
      StopIfCancelled(request);
      conversion.text = ScoreTextWith(conversion, references, request.panel, request.rendering, &conversion.warnings);
      StopIfCancelled(request);
    }
    return conversion;
  } catch (const ConversionCancelled&) {
    throw;
  } catch (...) {
    // A glyph's retouch that gave up fails the conversion in its own words.
    StopIfCancelled(request);
    throw;
  }
}

StagedDatabase::StagedDatabase(StagedSave staged, const FontRecord& record, const Bitmap& strike,
                               DatabaseRequest request, const CodePage& codePage, FileDevice& device)
    : staged_(std::move(staged)), record_(&record), strike_(&strike), request_(std::move(request)), device_(&device) {
  const DatabaseRequest& r = request_;
  if (r.cArrayPath || r.cArrayText || r.recordPath) {
    // The record's bytes exactly as the database holds them after its header and entry.
    const std::vector<std::uint8_t> database = SaveFontToMemory(record, r.databaseName, strike);
    const std::string_view bytes(reinterpret_cast<const char*>(database.data()), database.size());
    const std::string_view recordBytes = bytes.substr(kRecordFileOffset);
    if (r.cArrayPath || r.cArrayText) cArrayText_ = DatabaseCArray(recordBytes, r.databaseName);
    if (r.cArrayPath) cArray_ = StageBytes(*r.cArrayPath, cArrayText_, device);
    if (r.recordPath) recordFile_ = StageBytes(*r.recordPath, recordBytes, device);
    if (!r.cArrayText) cArrayText_.clear();
  }
  if (r.preview) {
    const preview::EncodedText text = preview::PreviewText(*r.preview, codePage, record);
    previewUnheld_ = text.unheld;
    preview_ = preview::StagePreview(*r.preview, text.codes, record, strike, &device);
  }
}

StagedDatabase::StagedDatabase(StagedDatabase&&) noexcept = default;
StagedDatabase& StagedDatabase::operator=(StagedDatabase&&) noexcept = default;
StagedDatabase::~StagedDatabase() = default;

void StagedDatabase::Commit() {
  if (request_.verify) {
    device_->BeforeReadBack(staged_.Path());
    if (auto difference = VerifySavedFile(staged_.Path(), *record_, *strike_, request_.databaseName)) {
      Failure failure;
      failure.kind = FailureKind::ReadFailure;
      failure.path = request_.path;
      failure.messages = std::move(*difference);
      // Dropped unused: the target stays as it was.
      StagedSave dropped = std::move(staged_);
      throw failure;
    }
  }
  // Under the lock on the database's folder: a command that writes the same files at the
  // same time puts all of its own in place before or after these, never among them.
  const FolderLock lock(ParentPath(staged_.Path()));
  staged_.Commit();
  for (FileOutput* file : {cArray_.get(), recordFile_.get(), preview_.file.get()}) {
    if (file) file->Commit();
  }
}

StagedDatabase StageDatabase(FontRecord& record, const Bitmap& strike, const DatabaseRequest& request,
                             FileDevice* device) {
  FileDevice& files = device ? *device : SystemFiles();
  // The field that no routine sets, written as 0 by every save.
  record.header.reserved = 0;
  return StagedDatabase(StageFont(record, request.path, request.databaseName, strike, &files), record, strike,
                        request, Windows1252(), files);
}

StagedDatabase StageDatabase(Conversion& conversion, const DatabaseRequest& request, FileDevice* device) {
  FileDevice& files = device ? *device : SystemFiles();
  FontRecord& record = *conversion.record;
  record.header.reserved = 0;
  try {
    return StagedDatabase(StageFont(record, request.path, request.databaseName, conversion.strike, &files), record,
                          conversion.strike, request, CodePageOf(conversion.font), files);
  } catch (Failure& failure) {
    // A record too large: the largest size that fits (a file's failure is left as it is).
    Explain(failure, conversion.face, conversion.font, conversion.strike, 0, true, false);
    throw;
  }
}

}  // namespace trichrome
