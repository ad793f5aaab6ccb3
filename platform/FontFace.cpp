// SPDX-License-Identifier: MIT
// Opening a face: resolving the font, starting FreeType, choosing the character map and
// looking up the glyph of every code, all once, however many sizes are made from it.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ft2build.h>
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <functional>
#include <utility>

#include "platform/CodePage.h"
#include "platform/Descriptor.h"
#include "platform/FontDCImpl.h"
#include "platform/PrintableText.h"

namespace trichrome {
namespace {

std::string FreeTypeProblem(const std::string& path, int faceIndex, FT_Error error) {
  const std::string file = Printable(path);
  if (error == FT_Err_Cannot_Open_Resource) return "The font file \"" + file + "\" cannot be opened.";
  if (error == FT_Err_Unknown_File_Format) return "\"" + file + "\" is not a font file.";
  if (error == FT_Err_Invalid_Argument) {
    return "\"" + file + "\" has no face " + std::to_string(faceIndex) + ".";
  }
  return "The font file \"" + file + "\" is damaged (FreeType error " + std::to_string(error) + ").";
}

// A file that cannot be opened is a read failure; anything else FreeType refuses is no font.
FailureKind FaceErrorKind(FT_Error error) {
  return error == FT_Err_Cannot_Open_Resource ? FailureKind::ReadFailure : FailureKind::NotAFont;
}

// Prefers a Unicode cmap; a symbol font's codes sit at U+F000 + code in its symbol cmap.
bool SelectCharmap(FontFace& f) {
  if (FT_Select_Charmap(f.face, FT_ENCODING_UNICODE) == 0) return true;
  if (FT_Select_Charmap(f.face, FT_ENCODING_MS_SYMBOL) == 0) {
    f.symbolEncoding = true;
    return true;
  }
  return false;
}

// The glyph of every code through the selected map; the count of codes from 0x20 up that
// have one.
int LookUpGlyphs(FontFace& f) {
  int drawn = 0;
  for (int code = 0; code < 256; ++code) {
    const FT_ULong ch = CharacterOfCode(f, static_cast<std::uint8_t>(code));
    const auto glyph = ch ? static_cast<std::uint16_t>(FT_Get_Char_Index(f.face, ch)) : std::uint16_t{0};
    f.glyphOfCode[static_cast<std::size_t>(code)] = glyph;
    if (code >= 0x20 && glyph != 0) ++drawn;
  }
  return drawn;
}

// A CFF font without a Unicode map of its own gets one from FreeType, made from its glyph
// names (the only kind of map whose format FreeType cannot name). A symbol font's names
// rarely spell characters, so that map may hold little more than the space while the
// font's own symbol map holds every code: the symbol map is used when it covers more, as
// it is for the same font in TrueType form.
void PreferOwnSymbolMap(FontFace& f) {
  if (f.symbolEncoding || FT_Get_CMap_Format(f.face->charmap) >= 0) return;
  const FT_CharMap fromNames = f.face->charmap;
  int drawn = 0;
  for (int code = 0x20; code < 256; ++code) drawn += f.glyphOfCode[static_cast<std::size_t>(code)] != 0;
  if (FT_Select_Charmap(f.face, FT_ENCODING_MS_SYMBOL) != 0) return;
  f.symbolEncoding = true;
  if (LookUpGlyphs(f) > drawn) return;
  f.symbolEncoding = false;
  FT_Set_Charmap(f.face, fromNames);
  LookUpGlyphs(f);
}

// A font file carries its own style; what it lacks of the asked one is synthesized, as
// fontconfig does for an installed family.
void SynthesizeForFile(FontFace& f) {
  if ((f.font.Style & fsBold) && !(f.face->style_flags & FT_STYLE_FLAG_BOLD)) f.location.embolden = true;
  if ((f.font.Style & fsItalic) && !(f.face->style_flags & FT_STYLE_FLAG_ITALIC)) f.location.shear = 0.2;
}

// Everything after FreeType has the face: checks, character map, glyph lookups, metrics.
void PrepareFace(FontFace& f) {
  f.faceName = !f.location.faceName.empty() ? f.location.faceName
               : f.face->family_name        ? f.face->family_name
                                            : "";
  if (!FT_IS_SCALABLE(f.face)) {
    f.problem = {"The font \"" + Printable(f.faceName) + "\" is not a scalable font.", FailureKind::NotAFont};
    return;
  }
  if (!SelectCharmap(f)) {
    f.problem = {"The font \"" + Printable(f.faceName) + "\" has no character map for Unicode.",
                 FailureKind::NotAFont};
    return;
  }
  LookUpGlyphs(f);
  PreferOwnSymbolMap(f);
  if (f.location.fromFile) SynthesizeForFile(f);
  if (f.location.shear != 0.0) {
    // The shear is per pixel of height; across, a pixel is three columns. The same at
    // every size, so it is set once for every DC of the face.
    FT_Matrix shear{0x10000, static_cast<FT_Fixed>(std::lround(f.location.shear * 3 * 0x10000)), 0, 0x10000};
    FT_Set_Transform(f.face, &shear, nullptr);
  }
  f.design = ReadDesignMetrics(f.face);
}

// FreeType opens whatever it is given and waits for a pipe's writer forever, and a name
// may point elsewhere by the time it is opened a second time: the file is opened once,
// without blocking, checked on the descriptor itself and mapped from it, and FreeType
// reads the mapping. The name is never used again.
bool MapRegularFile(FontFace& f, const std::string& path,
                    const std::function<void(const std::string&)>& fileChecked) {
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) {
    f.problem = {FreeTypeProblem(path, 0, FT_Err_Cannot_Open_Resource), FailureKind::ReadFailure};
    return false;
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    f.problem = {FreeTypeProblem(path, 0, FT_Err_Unknown_File_Format), FailureKind::NotAFont};
    return false;
  }
  if (fileChecked) fileChecked(path);
  if (st.st_size == 0) {  // nothing to map
    f.problem = {FreeTypeProblem(path, 0, FT_Err_Unknown_File_Format), FailureKind::NotAFont};
    return false;
  }
  void* mapped = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd.Get(), 0);
  if (mapped == MAP_FAILED) {
    f.problem = {FreeTypeProblem(path, 0, FT_Err_Cannot_Open_Resource), FailureKind::ReadFailure};
    return false;
  }
  f.mapped = mapped;
  f.mappedSize = static_cast<std::size_t>(st.st_size);
  return true;
}

bool StartFreeType(FontFace& f) {
  if (FT_Init_FreeType(&f.library) == 0) return true;
  f.library = nullptr;
  f.problem = {"The font engine could not be started.", FailureKind::Internal};
  return false;
}

}  // namespace

FontFace::~FontFace() {
  if (face) FT_Done_Face(face);
  if (library) FT_Done_FreeType(library);
  if (mapped) ::munmap(mapped, mappedSize);
}

FontFacePtr OpenFontFace(const Font& font, const std::function<void(const std::string&)>& fileChecked) {
  auto f = std::make_shared<FontFace>();
  f->font = font;
  if (auto loc = LocateFont(font, f->problem)) {
    f->location = std::move(*loc);
  } else {
    return f;
  }
  if (!MapRegularFile(*f, f->location.file, fileChecked) || !StartFreeType(*f)) return f;
  if (const FT_Error error = FT_New_Memory_Face(f->library, static_cast<const FT_Byte*>(f->mapped),
                                                static_cast<FT_Long>(f->mappedSize), f->location.faceIndex,
                                                &f->face)) {
    f->face = nullptr;
    // Bytes too few for any format end in a failed read from memory, where FreeType says
    // of the same file opened by name that it is no font at all.
    const FT_Error said = error == FT_Err_Invalid_Stream_Operation ? FT_Err_Unknown_File_Format : error;
    f->problem = {FreeTypeProblem(f->location.file, f->location.faceIndex, said), FaceErrorKind(said)};
    return f;
  }
  PrepareFace(*f);
  return f;
}

FontFacePtr OpenFontFaceFromMemory(std::vector<std::uint8_t> bytes, const Font& font) {
  auto f = std::make_shared<FontFace>();
  f->font = font;
  f->bytes = std::move(bytes);
  f->location.file = font.Name;
  f->location.faceIndex = font.FaceIndex;
  f->location.fromFile = true;
  if (!StartFreeType(*f)) return f;
  // FreeType reads the bytes in place for the face's whole life; the face owns them.
  if (const FT_Error error = FT_New_Memory_Face(f->library, f->bytes.data(), static_cast<FT_Long>(f->bytes.size()),
                                                f->location.faceIndex, &f->face)) {
    f->face = nullptr;
    f->problem = {FreeTypeProblem(f->location.file, f->location.faceIndex, error), FaceErrorKind(error)};
    return f;
  }
  PrepareFace(*f);
  return f;
}

const std::string& FontFaceProblem(const FontFace& face) { return face.problem.text; }

std::string FontFaceFile(const FontFace& face) { return face.bytes.empty() ? face.location.file : std::string(); }

FT_ULong CharacterOfCode(const FontFace& face, std::uint8_t code) {
  if (face.symbolEncoding) return 0xF000 + code;
  return CodePageOf(face.font).ToUnicode(code).value_or(0);
}

}  // namespace trichrome
