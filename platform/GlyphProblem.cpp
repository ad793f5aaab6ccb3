// SPDX-License-Identifier: MIT
// Why FreeType refused a glyph, in words for the user: the few failures that hostile or
// damaged fonts actually produce in our own words, every other one in FreeType's.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <string>

#include "platform/FontDCImpl.h"

namespace trichrome {
namespace {

// FreeType's own phrase for each error, from its error list (built without the library's
// optional error strings, which Debian leaves out).
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST }
struct ErrorPhrase {
  int code;
  const char* phrase;
};
constexpr ErrorPhrase kFreeTypePhrases[] =
#include FT_ERRORS_H
    ;

std::string FreeTypePhrase(int error) {
  for (const ErrorPhrase& e : kFreeTypePhrases) {
    if (e.code == error) return e.phrase;
  }
  return "an unknown error";
}

// The bytecode interpreter's errors: the font's own hinting program failed.
bool IsHintingError(int error) { return error >= 0x80 && error <= 0x8F; }

std::string Reason(int error) {
  switch (error) {
    case FT_Err_Invalid_Composite:
      return "FreeType reports an invalid composite glyph: one that contains itself, or a glyph the font lacks";
    case FT_Err_Invalid_Outline:
      return "FreeType reports an invalid outline";
    case FT_Err_Invalid_File_Format:
      return "FreeType cannot read its outline program: a subroutine is missing, or calls nest too deep, as when "
             "one calls itself";
    case FT_Err_Execution_Too_Long:
      return "the font's hinting program runs without end: FreeType stopped it after too many instructions";
    case FT_Err_Stack_Overflow:
      return "the font's hinting program overflows its stack: too many values, or too many function calls, as "
             "when a function calls itself";
    default:
      break;
  }
  if (IsHintingError(error)) return "the font's hinting program fails: " + FreeTypePhrase(error);
  return "FreeType reports: " + FreeTypePhrase(error);
}

}  // namespace

std::string GetGlyphProblem(FontDC& dc, std::uint16_t glyph) {
  if (!dc.problem.empty() || !dc.face) return dc.problem.text;
  const CachedGlyph& g = RenderedGlyph(dc, glyph);
  if (!g.failed) return {};
  if (g.error == 0) return "FreeType gives no one-bit image of it";
  char code[16];
  std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(g.error));
  std::string text = Reason(g.error) + " (error " + code + ").";
  if (IsHintingError(g.error) && dc.font.hinting == Hinting::Native) {
    text += " Another hinting mode (auto or none) often converts a font whose own hinting is broken.";
  }
  return text;
}

bool GlyphOverflowsRenderer(FontDC& dc, std::uint16_t glyph) {
  if (!dc.problem.empty() || !dc.face) return false;
  const CachedGlyph& g = RenderedGlyph(dc, glyph);
  return g.failed && g.error == FT_Err_Raster_Overflow;
}

}  // namespace trichrome
