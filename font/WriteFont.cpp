// SPDX-License-Identifier: MIT
#include "font/WriteFont.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "font/InitFont.h"
#include "font/StrikeBits.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/RowBytes.h"

namespace trichrome {
namespace {

// The columns of every code in range that has a glyph, from the boxes that the DC measured
// while it was made (no glyph is rendered again): the strike's width once all are drawn.
long long MeasuredStrikeColumns(FontDC& dc, const TextMetric& tm) {
  long long columns = 0;
  for (int code = tm.tmFirstChar; code <= tm.tmLastChar; ++code) {
    std::uint16_t glyph = 0;
    GlyphMetrics gm{};
    if (!GetCharacterPlacement(dc, static_cast<std::uint8_t>(code), glyph) || glyph == 0) continue;
    GetGlyphOutline(dc, glyph, gm, 0, nullptr);
    columns += gm.gmBlackBoxX;
  }
  return columns;
}

// A new strike, all 0, as wide as the measured images need: drawing it neither widens nor
// narrows it (DrawChar still widens a strike that is too narrow).
void SetUpStrike(Bitmap& strike, const FontRecord& record, FontDC& dc) {
  const FontHeader& h = record.header;
  TextMetric tm{};
  GetTextMetrics(dc, tm);
  strike.SetWidth(static_cast<int>(std::min<long long>(MeasuredStrikeColumns(dc, tm), kMaxStrikeColumns)));
  strike.SetHeight(h.ascent + h.descent);
}

// The failure of a routine, with its messages, kind and data, to pass on with the caller's
// own failure. An error without a message of ours (memory ran out, an error of the library)
// is given one here, so that no failure reaches the user without its cause.
Failure ChainOf(const std::exception_ptr& error) {
  Failure failure;
  try {
    std::rethrow_exception(error);
  } catch (const Failure& raised) {
    return raised;
  } catch (const std::bad_alloc&) {
    failure.kind = FailureKind::OutOfMemory;
    failure.messages = {"There is not enough memory to convert the font."};
  } catch (const std::exception& other) {
    failure.messages = {std::string("The conversion stopped on an internal error: ") + other.what()};
  } catch (...) {
    failure.messages = {"The conversion stopped on an internal error."};
  }
  return failure;
}

// "The character 0x54 'T' reaches outside the cell of 15 rows and was clipped to it."
std::string ClippedWarning(const FontDC& dc, const std::vector<std::uint8_t>& codes, int rows) {
  std::string list;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == codes.size() ? " and " : ", ") + GetTextCodePage(dc).Describe(codes[i]);
  }
  const bool one = codes.size() == 1;
  return std::string(one ? "The character " : "The characters ") + list + (one ? " reaches" : " reach") +
         " outside the cell of " + std::to_string(rows) + " rows and " + (one ? "was" : "were") +
         " clipped to it.";
}

// "The character 0x41 'A' cannot be drawn: its outline is too complex for FreeType's one-bit
// renderer (raster overflow, error 0x62). It is drawn as missing."
std::string UndrawableWarning(const FontDC& dc, const std::vector<std::uint8_t>& codes) {
  std::string list;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == codes.size() ? " and " : ", ") + GetTextCodePage(dc).Describe(codes[i]);
  }
  const bool one = codes.size() == 1;
  return std::string(one ? "The character " : "The characters ") + list + " cannot be drawn: " +
         (one ? "its outline is" : "their outlines are") +
         " too complex for FreeType's one-bit renderer (raster overflow, error 0x62). " +
         (one ? "It is" : "They are") + " drawn as missing.";
}

// Warnings of a conversion that succeeded: what the user should know about the result.
void WarnAbout(const FontDC& dc, const FontRecord& record, const std::vector<std::uint8_t>& clipped,
               const std::vector<std::uint8_t>& undrawable, std::vector<std::string>& warnings) {
  const FontHeader& h = record.header;
  if (!undrawable.empty()) warnings.push_back(UndrawableWarning(dc, undrawable));
  if (!clipped.empty()) warnings.push_back(ClippedWarning(dc, clipped, h.ascent + h.descent));
  if (h.strikeWidth == 0) {
    warnings.push_back("The font draws nothing visible for codes " + std::to_string(h.firstChar) + " to " +
                       std::to_string(h.lastChar) + " of " + GetTextCodePage(dc).Name() + ".");
  }
}

// The strike's bytes had every code in range been drawn, from the boxes that the DC measured
// while it was made (no glyph is rendered again): for a refusal before the strike was
// complete. 0 without metrics.
long long MeasuredStrikeBytes(FontDC& dc) noexcept {
  try {
    TextMetric tm{};
    if (!GetTextMetrics(dc, tm)) return 0;
    const long long columns = MeasuredStrikeColumns(dc, tm);
    const auto rowBytes = static_cast<long long>(BytesOfBits(static_cast<std::size_t>(columns)));
    return std::max(0, tm.tmHeight) * rowBytes;
  } catch (...) {
    return 0;
  }
}

// A failure of the conversion, as raised; for a format limit the measured strike goes to
// the notes.
Failure FailureOf(const std::exception_ptr& error, FontDC& dc, WriteFontNotes* notes) {
  Failure failure = ChainOf(error);
  if (failure.kind == FailureKind::FormatLimit && notes) notes->refusedStrikeBytes = MeasuredStrikeBytes(dc);
  return failure;
}

}  // namespace

void FillMissingGlyphs(FontRecord& record) {
  const FontHeader& h = record.header;
  const bool hasDefault = record.HasEntry(h.defaultChar);
  for (int code = h.firstChar; code <= h.lastChar; ++code) {
    GlyphEntry& e = record.Entry(code);
    if (!(e.flags & gfMissing)) continue;
    e.width = hasDefault ? record.Entry(h.defaultChar).width : 0;
    e.offset = hasDefault ? record.Entry(h.defaultChar).offset : 0;
  }
}

void ReleaseFontDC(FontDCPtr dc, FontRecordPtr record) {
  dc.reset();
  record.reset();
}

FontRecordPtr WriteFont(const Font& font, Bitmap& strike) { return WriteFont(OpenFontFace(font), font, strike); }

FontRecordPtr WriteFont(const FontFacePtr& face, const Font& font, Bitmap& strike) {
  return WriteFont(face, font, strike, nullptr);
}

FontRecordPtr WriteFont(const FontFacePtr& face, const Font& font, Bitmap& strike, GlyphRetouch* retouch,
                        WriteFontNotes* notes) {
  if (notes) *notes = {};
  if (retouch) retouch->Begin(face, font);
  FontDCPtr dc = CreateFontDC(face, font);
  if (retouch) SetGlyphRetouch(*dc, retouch);
  FontRecordPtr record;
  try {
    record = InitFont(*dc, font);
  } catch (...) {
    Failure failure = FailureOf(std::current_exception(), *dc, notes);
    ReleaseFontDC(std::move(dc), nullptr);
    throw std::move(failure).Then(kWriteFontMeasuringFailed, "Exception in WriteFont after InitFont.");
  }
  Bitmap drawn;
  try {
    SetUpStrike(drawn, *record, *dc);
  } catch (...) {
    ReleaseFontDC(std::move(dc), std::move(record));
    throw;
  }
  std::vector<std::uint8_t> clipped, undrawable;
  try {
    std::int32_t column = 0;
    for (int code = record->header.firstChar; code <= record->header.lastChar; ++code) {
      column = DrawChar(*dc, *record, column, drawn, static_cast<std::uint8_t>(code), &clipped, &undrawable);
    }
    // DrawChar keeps every right edge within kMaxStrikeColumns.
    record->header.strikeWidth = static_cast<std::uint16_t>(column);
    drawn.SetWidth(column);
  } catch (...) {
    Failure failure = FailureOf(std::current_exception(), *dc, notes);
    ReleaseFontDC(std::move(dc), std::move(record));
    failure.value = kWriteFontDrawingFailed;
    throw failure;
  }
  FillMissingGlyphs(*record);
  std::vector<std::string> warnings;
  WarnAbout(*dc, *record, clipped, undrawable, warnings);
  if (notes) notes->warnings = std::move(warnings);
  ReleaseFontDC(std::move(dc), nullptr);
  strike = std::move(drawn);
  return record;
}

}  // namespace trichrome
