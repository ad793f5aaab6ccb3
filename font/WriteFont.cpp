#include "font/WriteFont.h"

#include <utility>

#include "font/InitFont.h"
#include "font/StrikeBits.h"
#include "platform/Failure.h"
#include "platform/MessageHook.h"

namespace trichrome {
namespace {

void SetUpStrike(Bitmap& strike, const FontRecord& record) {
  const FontHeader& h = record.header;
  strike.SetPixelFormat(PixelFormat::pf1bit);
  // A first guess only: DrawChar widens the strike when the images need more.
  strike.SetWidth(2 * h.avgWidth * record.Count());
  strike.SetHeight(h.ascent + h.descent);
  strike.SetPalette(CreateStrikePalette());
  ClearStrike(strike);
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

FontRecordPtr WriteFont(const Font& font, Bitmap& strike) {
  FontDCPtr dc = CreateFontDC(font);
  FontRecordPtr record;
  try {
    record = InitFont(*dc, font);
  } catch (...) {
    ReleaseFontDC(std::move(dc), nullptr);
    ShowMessage("Exception in WriteFont after InitFont.");
    throw FailureCode{kWriteFontMeasuringFailed};
  }
  try {
    SetUpStrike(strike, *record);
  } catch (...) {
    ReleaseFontDC(std::move(dc), std::move(record));
    throw;
  }
  try {
    std::int32_t column = 0;
    for (int code = record->header.firstChar; code <= record->header.lastChar; ++code) {
      column = DrawChar(*dc, *record, column, strike, static_cast<std::uint8_t>(code));
    }
    record->header.strikeWidth = static_cast<std::uint16_t>(column);
    strike.SetWidth(column);
  } catch (...) {
    ReleaseFontDC(std::move(dc), std::move(record));
    throw FailureCode{kWriteFontDrawingFailed};
  }
  FillMissingGlyphs(*record);
  ReleaseFontDC(std::move(dc), nullptr);
  return record;
}

}  // namespace trichrome
