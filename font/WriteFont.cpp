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

// The messages that a failed routine has shown, to pass on with the caller's own failure;
// other errors showed none.
std::vector<std::string> ChainOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const FailureCode& failure) {
    return failure.messages;
  } catch (...) {
    return {};
  }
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
  FontDCPtr dc = CreateFontDC(face, font);
  FontRecordPtr record;
  try {
    record = InitFont(*dc, font);
  } catch (...) {
    ReleaseFontDC(std::move(dc), nullptr);
    ShowAndRaise("Exception in WriteFont after InitFont.", kWriteFontMeasuringFailed,
                 ChainOf(std::current_exception()));
  }
  Bitmap drawn;
  try {
    SetUpStrike(drawn, *record);
  } catch (...) {
    ReleaseFontDC(std::move(dc), std::move(record));
    throw;
  }
  try {
    std::int32_t column = 0;
    for (int code = record->header.firstChar; code <= record->header.lastChar; ++code) {
      column = DrawChar(*dc, *record, column, drawn, static_cast<std::uint8_t>(code));
    }
    // DrawChar keeps every right edge within kMaxStrikeColumns.
    record->header.strikeWidth = static_cast<std::uint16_t>(column);
    drawn.SetWidth(column);
  } catch (...) {
    ReleaseFontDC(std::move(dc), std::move(record));
    throw FailureCode{kWriteFontDrawingFailed, ChainOf(std::current_exception())};
  }
  FillMissingGlyphs(*record);
  ReleaseFontDC(std::move(dc), nullptr);
  strike = std::move(drawn);
  return record;
}

}  // namespace trichrome
