// SPDX-License-Identifier: MIT
#include "font/InitFont.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/PrintableText.h"

namespace trichrome {
namespace {

// A measurement that does not fit its 8-bit field ends the conversion: a truncated
// value would put glyphs in the wrong place on the handheld. Too large a value asks for
// a smaller size; a negative one comes from the font's own metrics, which no size cures.
void RequireByte(const char* what, long value, const char* unit) {
  if (value >= 0 && value <= 255) return;
  if (value < 0) {
    throw Failure(FailureKind::NotAFont, kInitFontTooLarge,
                  std::string("The font's ") + what + " is " + std::to_string(value) + " " + unit +
                      ": the font's own metrics are broken, and no size can mend them. Choose another font.");
  }
  throw LimitFailure(FormatLimit::HeaderField, value, kInitFontTooLarge,
                     std::string("The font's ") + what + " is " + std::to_string(value) + " " + unit +
                         "; a font database allows 0 to 255. Choose a smaller size.");
}

void RequireBearing(const CodePage& codePage, int code, const char* side, std::int32_t value) {
  if (value >= -128 && value <= 127) return;
  throw LimitFailure(FormatLimit::Bearing, value, kInitFontTooLarge,
                     "The character " + codePage.Describe(static_cast<std::uint8_t>(code)) + " has a " + side +
                         " bearing of " + std::to_string(value) +
                         " columns; a font database allows -128 to 127. Choose a smaller size.");
}

// The character height in points: Size itself, or for a cell height (Size < 0) the cell
// less the internal leading in whole points.
long PointSize(const Font& font, const TextMetric& tm) {
  if (font.Size >= 0) return font.Size;
  const std::int32_t q = tm.tmInternalLeading * 72 / font.PixelsPerInch;
  return -font.Size - q;
}

std::string Points(long n) { return std::to_string(n) + (n == 1 || n == -1 ? " point" : " points"); }

// A cell height (Size < 0) smaller than the internal leading that the font's glyphs need
// at that size leaves the characters a negative height: the request asks for the
// impossible.
void RequireRoomForCharacters(const FontDC& dc, const Font& font, const TextMetric& tm) {
  const long pointSize = PointSize(font, tm);
  if (font.Size >= 0 || pointSize >= 0) return;
  throw Failure(FailureKind::Internal, kInitFontTooLarge,
                "A cell height of " + Points(-font.Size) + " is too small for the font \"" +
                    Printable(GetTextFace(dc)) + "\": its glyphs need a cell of " + std::to_string(tm.tmHeight) +
                    (tm.tmHeight == 1 ? " pixel" : " pixels") + ", which leaves the characters a height of " +
                    Points(pointSize) + ". Choose a larger cell height.");
}

void CheckFieldWidths(const FontDC& dc, const Font& font, const TextMetric& tm) {
  RequireRoomForCharacters(dc, font, tm);
  RequireByte("point size", PointSize(font, tm), "points");
  RequireByte("cell height", tm.tmHeight, "pixels");
  RequireByte("ascent", tm.tmAscent, "pixels");
  RequireByte("descent", tm.tmDescent, "pixels");
  RequireByte("external leading", tm.tmExternalLeading, "pixels");
  RequireByte("internal leading", tm.tmInternalLeading, "pixels");
  RequireByte("average width", 3L * tm.tmAveCharWidth, "columns");
}

void RecordOverhang(std::int8_t bearing, std::uint8_t& maxOverhang, std::uint8_t& flags) {
  if (bearing >= 0) return;
  const auto overhang = static_cast<std::uint8_t>(-bearing);  // -(-128) is 128
  if (overhang > maxOverhang) {
    maxOverhang = overhang;
    flags |= ffOverhang;
  }
}

// The metrics are missing because the DC has no usable font: the reason comes first, then
// this routine's own message.
[[noreturn]] void FailWithoutMetrics(const FontDC& dc) {
  // The problem's kind and limit travel with the failure: the caller answers a face that is
  // not installed or a size too large by what they are, not by their words.
  Failure cause;
  if (const Problem& problem = GetFontProblemDetails(dc); !problem.empty()) {
    cause.messages.push_back(problem.text);
    cause.kind = problem.kind;
    cause.limit = problem.limit;
    cause.limitValue = problem.limitValue;
  }
  throw std::move(cause).Then(kInitFontMetricsFailed, "GetTextMetrics failed in InitFont");
}

// A bearing for an entry whose code the font lacks: DrawChar replaces the entry by the
// default character's, so it is neither checked nor counted as an overhang, only kept
// within its field.
std::int8_t ClampedBearing(std::int32_t value) {
  return static_cast<std::int8_t>(std::clamp<std::int32_t>(value, -128, 127));
}

}  // namespace

FontRecordPtr InitFont(FontDC& dc, const Font& font) {
  TextMetric tm{};
  if (!GetTextMetrics(dc, tm)) FailWithoutMetrics(dc);
  CheckFieldWidths(dc, font, tm);

  FontRecordPtr record = AllocateFontRecord(tm.tmFirstChar, tm.tmLastChar);
  FontHeader& h = record->header;
  const int count = record->Count();
  h.glyphTableOffset = static_cast<std::uint16_t>(kGlyphTableOffset);
  h.strikeOffset = static_cast<std::uint16_t>(record->BlockSize());
  h.pointSize = static_cast<std::uint8_t>(PointSize(font, tm));
  CopyFaceName(GetTextFace(dc), h.faceName);
  h.avgWidth = static_cast<std::uint8_t>(3 * tm.tmAveCharWidth);
  h.height = static_cast<std::uint8_t>(tm.tmHeight);
  h.ascent = static_cast<std::uint8_t>(tm.tmAscent);
  h.descent = static_cast<std::uint8_t>(tm.tmDescent);
  h.externalLeading = static_cast<std::uint8_t>(tm.tmExternalLeading);
  h.internalLeading = static_cast<std::uint8_t>(tm.tmInternalLeading);
  h.defaultChar = tm.tmDefaultChar;
  if (font.Style & fsItalic) h.fontFlags |= ffItalic;
  if (font.Style & fsBold) h.fontFlags |= ffBold;

  // Widths come back in sub-pixel columns, the unit of the images, only in this mapping.
  SetMapMode(dc, MapMode::SubPixel);
  std::vector<ABC> abc(static_cast<std::size_t>(count));
  if (!GetCharABCWidths(dc, h.firstChar, h.lastChar, abc.data())) {
    record.reset();
    throw Failure(FailureKind::Internal, kInitFontWidthsFailed, "GetCharABCWidths failed in InitFont");
  }
  for (int code = h.firstChar; code <= h.lastChar; ++code) {
    const ABC& w = abc[static_cast<std::size_t>(code - h.firstChar)];
    GlyphEntry& e = record->Entry(code);
    std::uint16_t glyph = 0;
    if (GetCharacterPlacement(dc, static_cast<std::uint8_t>(code), glyph) && glyph == 0) {
      e.leftBearing = ClampedBearing(w.abcA);
      e.rightBearing = ClampedBearing(w.abcC);
      continue;
    }
    RequireBearing(GetTextCodePage(dc), code, "left", w.abcA);
    RequireBearing(GetTextCodePage(dc), code, "right", w.abcC);
    e.leftBearing = static_cast<std::int8_t>(w.abcA);
    e.rightBearing = static_cast<std::int8_t>(w.abcC);
    RecordOverhang(e.leftBearing, h.maxLeftOverhang, h.fontFlags);
    RecordOverhang(e.rightBearing, h.maxRightOverhang, h.fontFlags);
  }
  SetMapMode(dc, MapMode::Text);
  return record;
}

}  // namespace trichrome
