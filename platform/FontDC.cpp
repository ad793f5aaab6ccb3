#include "platform/FontDCImpl.h"

#include "platform/CodePage.h"
#include "platform/MessageHook.h"

namespace trichrome {
namespace {

std::string FreeTypeProblem(const FontLocation& loc, FT_Error error) {
  if (error == FT_Err_Cannot_Open_Resource) return "The font file \"" + loc.file + "\" cannot be opened.";
  if (error == FT_Err_Unknown_File_Format) return "\"" + loc.file + "\" is not a font file.";
  if (error == FT_Err_Invalid_Argument) {
    return "\"" + loc.file + "\" has no face " + std::to_string(loc.faceIndex) + ".";
  }
  return "The font file \"" + loc.file + "\" is damaged (FreeType error " + std::to_string(error) + ").";
}

// Prefers a Unicode cmap; a symbol font's codes sit at U+F000 + code in its symbol cmap.
bool SelectCharmap(FontDC& dc) {
  if (FT_Select_Charmap(dc.face, FT_ENCODING_UNICODE) == 0) return true;
  if (FT_Select_Charmap(dc.face, FT_ENCODING_MS_SYMBOL) == 0) {
    dc.symbolEncoding = true;
    return true;
  }
  return false;
}

// A font file carries its own style; what it lacks of the asked one is synthesized, as
// fontconfig does for an installed family.
void SynthesizeForFile(FontDC& dc) {
  if ((dc.font.Style & fsBold) && !(dc.face->style_flags & FT_STYLE_FLAG_BOLD)) dc.location.embolden = true;
  if ((dc.font.Style & fsItalic) && !(dc.face->style_flags & FT_STYLE_FLAG_ITALIC)) dc.location.shear = 0.2;
}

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

void OpenFace(FontDC& dc) {
  if (auto loc = LocateFont(dc.font, dc.problem)) {
    dc.location = *loc;
  } else {
    return;
  }
  if (FT_Init_FreeType(&dc.library) != 0) {
    dc.problem = "The font engine could not be started.";
    return;
  }
  if (const FT_Error error = FT_New_Face(dc.library, dc.location.file.c_str(), dc.location.faceIndex, &dc.face)) {
    dc.face = nullptr;
    dc.problem = FreeTypeProblem(dc.location, error);
    return;
  }
  dc.faceName = !dc.location.faceName.empty() ? dc.location.faceName
                : dc.face->family_name        ? dc.face->family_name
                                              : "";
  if (!FT_IS_SCALABLE(dc.face)) {
    dc.problem = "The font \"" + dc.faceName + "\" is not a scalable font.";
    return;
  }
  if (!SelectCharmap(dc)) {
    dc.problem = "The font \"" + dc.faceName + "\" has no character map for Unicode.";
    return;
  }
  for (int code = 0; code < 256; ++code) {
    const FT_ULong ch = CharacterOfCode(dc, static_cast<std::uint8_t>(code));
    dc.glyphOfCode[static_cast<std::size_t>(code)] = ch ? static_cast<std::uint16_t>(FT_Get_Char_Index(dc.face, ch)) : 0;
  }
  if (dc.location.fromFile) SynthesizeForFile(dc);
  dc.loadFlags = LoadFlags(dc.font.hinting);
  MeasureFont(dc);
}

}  // namespace

FontDC::~FontDC() {
  if (face) FT_Done_Face(face);
  if (library) FT_Done_FreeType(library);
}

void FontDCDeleter::operator()(FontDC* dc) const { delete dc; }

FontDCPtr CreateFontDC(const Font& font) {
  FontDCPtr dc(new FontDC);
  dc->font = font;
  OpenFace(*dc);
  return dc;
}

FT_ULong CharacterOfCode(const FontDC& dc, std::uint8_t code) {
  if (dc.symbolEncoding) return 0xF000 + code;
  return Windows1252().ToUnicode(code).value_or(0);
}

bool GetTextMetrics(FontDC& dc, TextMetric& tm) {
  if (!dc.problem.empty()) {
    ShowMessage(dc.problem);
    return false;
  }
  tm = dc.tm;
  return true;
}

std::string GetTextFace(const FontDC& dc) { return dc.faceName; }

void SetMapMode(FontDC& dc, MapMode mode) { dc.mapMode = mode; }
MapMode GetMapMode(const FontDC& dc) { return dc.mapMode; }

bool GetCharacterPlacement(FontDC& dc, std::uint8_t code, std::uint16_t& glyph) {
  if (!dc.problem.empty() || !dc.face) return false;
  glyph = dc.glyphOfCode[code];
  return true;
}

}  // namespace trichrome
