// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace trichrome {

class CodePage;

// How glyph outlines are fitted to the pixel grid before they are rendered in one bit.
enum class Hinting : std::uint8_t {
  // The font's own instructions (TrueType bytecode, the CFF hinter). At the tripled
  // horizontal size they give the crispest stems with true sub-pixel placement, so this is
  // the default; the other two leave more half-lit columns that turn into colour fringes.
  Native,
  // FreeType's auto-hinter, for fonts whose own hinting is poor or missing.
  Auto,
  // Unhinted outlines: exact shapes, soft stems at small sizes.
  None,
};

// Style bits of a font. Underline and strike-out are accepted and play no part.
enum FontStyle : std::uint8_t {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};

// The font to convert, as the font dialog or the command line describes it.
struct Font {
  // An installed family ("DejaVu Sans"; also "sans-serif", "serif", "monospace"), or the
  // path of a font file (.ttf, .otf, .ttc), which is used as it stands.
  std::string Name;
  // Face within a font collection file; ignored for installed families.
  int FaceIndex = 0;
  // Points. Negative: the font's whole cell height (ascent + descent) in points.
  int Size = 10;
  // Any combination of FontStyle bits.
  std::uint8_t Style = 0;
  // Turns points into pixels.
  int PixelsPerInch = 96;
  Hinting hinting = Hinting::Native;
  // The 8-bit code page whose codes index the glyph table and spell the face and database
  // names; shared and never changed. Null stands for Windows-1252.
  std::shared_ptr<const CodePage> codePage;
};

// The font's code page: its own, or Windows-1252. Valid as long as the font is.
const CodePage& CodePageOf(const Font& font);

// The names that the command line and the tests use for the hinting settings.
const char* HintingName(Hinting hinting);
// Parses "native", "auto" or "none"; false for anything else.
bool ParseHinting(const std::string& name, Hinting& hinting);

}  // namespace trichrome
