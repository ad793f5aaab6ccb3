// SPDX-License-Identifier: MIT
#include "platform/FontDCImpl.h"

#include <utility>

#include "platform/CodePage.h"
#include "platform/PrintableText.h"

namespace trichrome {
namespace {

FT_Int32 LoadFlags(Hinting hinting) {
  // Outlines only: embedded bitmaps are drawn for square pixels, not for the tripled width.
  const FT_Int32 base = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO;
  switch (hinting) {
    case Hinting::Native: return base;
    case Hinting::Auto: return base | FT_LOAD_FORCE_AUTOHINT;
    case Hinting::None: return base | FT_LOAD_NO_HINTING;
  }
  return base;
}

}  // namespace

FontDC::~FontDC() {
  if (size) FT_Done_Size(size);
  if (wholePixelSize) FT_Done_Size(wholePixelSize);
}

void FontDCDeleter::operator()(FontDC* dc) const { delete dc; }

FontDCPtr CreateFontDC(const Font& font) { return CreateFontDC(OpenFontFace(font), font); }

FontDCPtr CreateFontDC(FontFacePtr face, const Font& font) {
  FontDCPtr dc = OpenFontDC(std::move(face), font);
  if (dc->face) MeasureFont(*dc);
  return dc;
}

FontDCPtr OpenFontDC(FontFacePtr face, const Font& font) {
  FontDCPtr dc(new FontDC);
  dc->source = std::move(face);
  dc->font = dc->source->font;
  dc->font.Size = font.Size;
  dc->font.PixelsPerInch = font.PixelsPerInch;
  dc->font.hinting = font.hinting;
  dc->problem = dc->source->problem;
  if (!dc->problem.empty()) return dc;
  // Each DC has its own size object, so that DCs of one face keep their own sizes.
  if (FT_New_Size(dc->source->face, &dc->size) != 0) {
    dc->size = nullptr;
    dc->problem = {"The font \"" + Printable(dc->source->faceName) + "\" cannot be sized.", FailureKind::NotAFont};
    return dc;
  }
  dc->face = dc->source->face;
  FT_Activate_Size(dc->size);
  dc->loadFlags = LoadFlags(dc->font.hinting);
  return dc;
}

const std::string& GetFontProblem(const FontDC& dc) { return dc.problem.text; }

const Problem& GetFontProblemDetails(const FontDC& dc) { return dc.problem; }

bool GetTextMetrics(FontDC& dc, TextMetric& tm) {
  if (!dc.problem.empty()) return false;
  tm = dc.tm;
  return true;
}

const CodePage& GetTextCodePage(const FontDC& dc) { return CodePageOf(dc.font); }

std::string GetTextFace(const FontDC& dc) { return dc.source ? dc.source->faceName : std::string(); }

void SetMapMode(FontDC& dc, MapMode mode) { dc.mapMode = mode; }
MapMode GetMapMode(const FontDC& dc) { return dc.mapMode; }

bool GetCharacterPlacement(FontDC& dc, std::uint8_t code, std::uint16_t& glyph) {
  if (!dc.problem.empty() || !dc.face) return false;
  glyph = dc.source->glyphOfCode[code];
  return true;
}

}  // namespace trichrome
