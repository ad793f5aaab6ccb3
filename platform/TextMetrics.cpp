// SPDX-License-Identifier: MIT
// The text metrics of a face, in whole pixels, following the conventions that Windows
// applies to TrueType and OpenType fonts: the cell is usWinAscent + usWinDescent, which a
// font sets to enclose every glyph, so accented capitals stay inside the strike.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/CodePage.h"
#include "platform/FontDCImpl.h"
#include "platform/PrintableText.h"

namespace trichrome {
namespace {

long Scale(long units, int em, int unitsPerEm) {
  return std::lround(static_cast<double>(units) * em / unitsPerEm);
}

// Pixels per em, or 0 after setting dc.problem. Size > 0 is the em in points; Size < 0 the
// whole cell, whose em is found from the cell's share of the em (within a pixel).
int PixelsPerEm(FontDC& dc, const DesignMetrics& m) {
  const Font& f = dc.font;
  if (f.PixelsPerInch <= 0) {
    dc.problem = {"Pixels per inch must be a positive number, not " + std::to_string(f.PixelsPerInch) + ".",
                  FailureKind::BadUsage};
    return 0;
  }
  if (f.Size == 0) {
    dc.problem = {"A font of size 0 cannot be converted. Choose a size of at least 1 point.", FailureKind::BadUsage};
    return 0;
  }
  const double pixels = std::abs(static_cast<double>(f.Size)) * f.PixelsPerInch / 72.0;
  double em = std::round(pixels);
  if (f.Size < 0 && m.ascent + m.descent > 0) {
    em = std::round(std::round(pixels) * dc.face->units_per_EM / static_cast<double>(m.ascent + m.descent));
  }
  if (em < 1) {
    dc.problem = {"At " + std::to_string(f.Size) + " points and " + std::to_string(f.PixelsPerInch) +
                      " pixels per inch the font is less than one pixel high. Choose a larger size.",
                  FailureKind::BadUsage};
    return 0;
  }
  if (em > 0x7FFF / 3 && f.Size < 0) {
    // Only a cell far smaller than the em gets here: the font's metrics, not the size.
    dc.problem = {"The font \"" + Printable(dc.source->faceName) + "\" gives its cell only " +
                      std::to_string(m.ascent + m.descent) + " of its " + std::to_string(dc.face->units_per_EM) +
                      " units to the em: a cell height of " + std::to_string(-f.Size) + " points would need an em of " +
                      std::to_string(static_cast<long>(em)) +
                      " pixels, more than can be converted. The font's own metrics are broken; choose another font.",
                  FailureKind::NotAFont};
    return 0;
  }
  if (em > 0x7FFF / 3) {
    dc.problem = {"A font of size " + std::to_string(f.Size) + " is too large to convert. Choose a smaller size.",
                  FailureKind::FormatLimit, FormatLimit::PixelsPerEm, static_cast<long long>(em)};
    return 0;
  }
  return static_cast<int>(em);
}

bool Drawable(const FontDC& dc, int code) { return dc.source->glyphOfCode[static_cast<std::size_t>(code)] != 0; }

// The code of a character the font names in its OS/2 table, when it lies in the range.
int CodeInRange(const FontDC& dc, FT_ULong ch, int first, int last) {
  if (ch == 0) return -1;
  std::optional<std::uint8_t> code;
  if (dc.source->symbolEncoding) {
    if (ch >= 0xF000 && ch <= 0xF0FF) code = static_cast<std::uint8_t>(ch - 0xF000);
    else if (ch <= 0xFF) code = static_cast<std::uint8_t>(ch);
  } else {
    code = CodePageOf(dc.font).FromUnicode(static_cast<char32_t>(ch));
  }
  return code && *code >= first && *code <= last ? *code : -1;
}

// The range runs from the lowest to the highest code from 0x20 up that the font can draw;
// codes in between without a glyph become missing entries. The default character is the
// font's usDefaultChar when its code lies in the range, even if the font cannot draw it
// (then missing codes stay blank), else its break character (the space), else firstChar:
// a missing code then advances like a space rather than collapsing to nothing.
bool ChooseRange(FontDC& dc) {
  int first = -1, last = -1;
  for (int code = 0x20; code <= 0xFF; ++code) {
    if (!Drawable(dc, code)) continue;
    if (first < 0) first = code;
    last = code;
  }
  if (first < 0) {
    dc.problem = {"The font \"" + Printable(dc.source->faceName) + "\" has no characters for the codes 32 to 255.",
                  FailureKind::NotAFont};
    return false;
  }
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(dc.face, FT_SFNT_OS2));
  const bool v2 = os2 && os2->version != 0xFFFF && os2->version >= 2;
  const FT_ULong breakChar = v2 && os2->usBreakChar ? os2->usBreakChar : 0x20;
  int defaultChar = v2 ? CodeInRange(dc, os2->usDefaultChar, first, last) : -1;
  int breakCode = CodeInRange(dc, breakChar, first, last);
  if (defaultChar < 0) defaultChar = breakCode >= 0 ? breakCode : first;
  dc.tm.tmFirstChar = static_cast<std::uint8_t>(first);
  dc.tm.tmLastChar = static_cast<std::uint8_t>(last);
  dc.tm.tmDefaultChar = static_cast<std::uint8_t>(defaultChar);
  dc.tm.tmBreakChar = static_cast<std::uint8_t>(breakCode >= 0 ? breakCode : first);
  return true;
}

// The mean advance of the drawable codes, for a font that gives no average width.
long MeanAdvance(const FontDC& dc) {
  long sum = 0, n = 0;
  for (int code = dc.tm.tmFirstChar; code <= dc.tm.tmLastChar; ++code) {
    const FT_UInt glyph = dc.source->glyphOfCode[static_cast<std::size_t>(code)];
    FT_Fixed advance = 0;
    if (glyph && FT_Get_Advance(dc.face, glyph, FT_LOAD_NO_SCALE, &advance) == 0) {
      sum += advance;
      ++n;
    }
  }
  return n ? sum / n : dc.face->max_advance_width / 2;
}

}  // namespace

void EncloseGlyph(FontDC& dc, const DesignMetrics& m, std::uint16_t glyph, std::int32_t above, std::int32_t below) {
  FT_BBox design{};
  if (FT_Load_Glyph(dc.face, glyph, FT_LOAD_NO_SCALE) != 0) return;
  FT_Outline_Get_CBox(&dc.face->glyph->outline, &design);
  const long slack = dc.face->units_per_EM / 4;
  if (design.yMax <= m.ascent + slack) dc.tm.tmAscent = std::max(dc.tm.tmAscent, above);
  if (-design.yMin <= m.descent + slack) dc.tm.tmDescent = std::max(dc.tm.tmDescent, below);
}

namespace {

// Hinting may move a glyph a pixel or two past the rounded win metrics, most often the
// accents of capitals, and some fonts' win metrics miss a glyph by a hair (Liberation Sans
// Bold's bar reaches 21 units of 2048 below its win descent) or by more (a common sans
// face's ring above A rises 0.066 em over its win ascent). The cell grows to hold such
// glyphs, as the per-size maxima of a VDMX table would tell Windows, for glyphs that leave
// the win box in design by at most a quarter of the em: enough for real accents. A glyph
// that reaches further is drawn outside its cell on purpose (a tall bracket piece, a
// dingbat); it is clipped to the cell when it is drawn, with a warning.
void EncloseHintedGlyphs(FontDC& dc, const DesignMetrics& m) {
  TextMetric& tm = dc.tm;
  for (int code = tm.tmFirstChar; code <= tm.tmLastChar; ++code) {
    std::uint16_t glyph = 0;
    if (!GetCharacterPlacement(dc, static_cast<std::uint8_t>(code), glyph) || glyph == 0) continue;
    const CachedGlyph& g = RenderedGlyph(dc, glyph);
    const std::int32_t above = g.gm.gmptGlyphOriginY;
    const std::int32_t below = static_cast<std::int32_t>(g.gm.gmBlackBoxY) - above;
    if (g.failed || g.oversize || g.gm.gmBlackBoxX == 0 || (above <= tm.tmAscent && below <= tm.tmDescent)) continue;
    EncloseGlyph(dc, m, glyph, above, below);
  }
}

// A value that must fit an 8-bit field of the font header, checked from the design
// metrics before a single glyph is rendered: a font that is refused anyway must not first
// render every glyph at a size that may ask for gigabytes. Worded as InitFont words the
// same check on the final values.
bool FitsField(FontDC& dc, const char* what, long value, const char* unit) {
  if (value >= 0 && value <= 255) return true;
  dc.problem = {std::string("The font's ") + what + " is " + std::to_string(value) + " " + unit +
                    "; a font database allows 0 to 255. Choose a smaller size.",
                FailureKind::FormatLimit, FormatLimit::HeaderField, value};
  return false;
}

// An ascent and a descent that add up to less than nothing (an ascender of -32768) give a
// negative cell at every size: the font's fault, not the size's.
bool HasACell(FontDC& dc, const DesignMetrics& m) {
  const int upem = dc.face->units_per_EM;
  const long cell = Scale(m.ascent, dc.em, upem) + Scale(m.descent, dc.em, upem);
  if (cell >= 0 || m.ascent + m.descent >= 0) return true;
  dc.problem = {"The font \"" + Printable(dc.source->faceName) + "\" has an ascent of " + std::to_string(m.ascent) +
                    " and a descent of " + std::to_string(m.descent) + " units (of " + std::to_string(upem) +
                    " to the em), a cell height of " + std::to_string(cell) +
                    " pixels at this size: its metrics are broken, and no size can convert it. Choose another font.",
                FailureKind::NotAFont};
  return false;
}

bool FitsBeforeRendering(FontDC& dc, const DesignMetrics& m, long avgWidth) {
  const int upem = dc.face->units_per_EM;
  return HasACell(dc, m) && (dc.font.Size < 0 || FitsField(dc, "point size", dc.font.Size, "points")) &&
         FitsField(dc, "cell height", Scale(m.ascent, dc.em, upem) + Scale(m.descent, dc.em, upem), "pixels") &&
         FitsField(dc, "average width", 3 * Scale(avgWidth, dc.em, upem), "columns");
}

// Sizes the face once, at the scale of the glyph images: three sub-pixel columns to the
// pixel across, whole pixels down; sets up a synthetic bold and the glyph cache.
bool SizeFace(FontDC& dc) {
  if (FT_Set_Char_Size(dc.face, 3 * dc.em * 64, dc.em * 64, 72, 72) != 0) {
    dc.problem = {"The font \"" + Printable(dc.source->faceName) + "\" cannot be set to " + std::to_string(dc.em) + " pixels.",
                  FailureKind::NotAFont};
    return false;
  }
  if (dc.source->location.embolden) {
    // A synthetic bold widens stems only, like an overstrike: a glyph that grew in height
    // would leave the cell. About 1/24 em, at least one pixel.
    dc.emboldenColumns = 3 * std::max(1, static_cast<int>(std::lround(dc.em / 24.0)));
  }
  dc.slots.Reset(static_cast<std::size_t>(dc.face->num_glyphs));
  dc.glyphs.reserve(257);
  // Room for an em-square image of every code, within the largest image that is ever kept:
  // the arena then rarely moves while glyphs are added, and a huge em never asks for more
  // than a few MiB up front.
  const auto columns = std::min<std::uint32_t>(3 * static_cast<std::uint32_t>(dc.em), kMaxImageColumns);
  const auto rows = std::min<std::uint32_t>(static_cast<std::uint32_t>(dc.em), kMaxImageRows);
  dc.arena.reserve(257 * static_cast<std::size_t>(GlyphImageBytes(columns, rows)));
  return true;
}

}  // namespace

DesignMetrics ReadDesignMetrics(FT_Face face) {
  DesignMetrics m;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    m.ascent = os2->usWinAscent;
    m.descent = os2->usWinDescent;
    m.avgWidth = os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : -1;
    if (hhea) {
      // The line gap less what the win metrics already add over hhea's own extent.
      const long extra = std::max(0L, (m.ascent + m.descent) - (hhea->Ascender - hhea->Descender));
      m.externalLeading = std::max(0L, hhea->Line_Gap - extra);
    }
  } else if (hhea) {
    m.ascent = hhea->Ascender;
    m.descent = -hhea->Descender;
    m.externalLeading = std::max<long>(0, hhea->Line_Gap);
  } else {
    m.ascent = face->ascender;
    m.descent = -face->descender;
    m.externalLeading = std::max<long>(0, face->height - (face->ascender - face->descender));
  }
  return m;
}

bool MeasureDesign(FontDC& dc) {
  const DesignMetrics& m = dc.source->design;
  dc.em = PixelsPerEm(dc, m);
  if (dc.em == 0 || !ChooseRange(dc)) return false;
  // In font units; the mean advance of the codes in range when the font does not say.
  const long avgWidth = m.avgWidth >= 0 ? m.avgWidth : MeanAdvance(dc);
  if (!FitsBeforeRendering(dc, m, avgWidth) || !SizeFace(dc)) return false;
  const int upem = dc.face->units_per_EM;
  TextMetric& tm = dc.tm;
  tm.tmAscent = static_cast<std::int32_t>(Scale(m.ascent, dc.em, upem));
  tm.tmDescent = static_cast<std::int32_t>(Scale(m.descent, dc.em, upem));
  tm.tmExternalLeading = static_cast<std::int32_t>(Scale(m.externalLeading, dc.em, upem));
  tm.tmAveCharWidth = static_cast<std::int32_t>(Scale(avgWidth, dc.em, upem));
  return true;
}

void FinishMetrics(FontDC& dc) {
  TextMetric& tm = dc.tm;
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  if (tm.tmHeight <= 0) {
    dc.problem = {"The font \"" + Printable(dc.source->faceName) + "\" has a cell of 0 rows at this size: " +
                      "nothing it draws would show. Choose a larger size or another font.",
                  FailureKind::BadUsage};
    return;
  }
  // A cell smaller than the em leaves no room for accents: no internal leading.
  tm.tmInternalLeading = std::max(0, tm.tmHeight - dc.em);
}

void MeasureFont(FontDC& dc) {
  if (!MeasureDesign(dc)) return;
  EncloseHintedGlyphs(dc, dc.source->design);
  FinishMetrics(dc);
}

}  // namespace trichrome
