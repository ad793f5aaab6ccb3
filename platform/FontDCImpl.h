// SPDX-License-Identifier: MIT
#pragma once
// The inside of a face and of a measuring DC. Only the platform's own sources include this
// header.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Failure.h"
#include "platform/Font.h"
#include "platform/GlyphSlots.h"
#include "platform/FontDC.h"
#include "platform/GlyphSlots.h"
#include "platform/FontFace.h"
#include "platform/FontLookup.h"
#include "platform/RenderBox.h"

namespace trichrome {

// Vertical metrics and average width in font units.
struct DesignMetrics {
  long ascent = 0;
  long descent = 0;           // positive below the baseline
  long externalLeading = 0;
  long avgWidth = -1;         // -1: the font does not say
};

class FontFace {
 public:
  FontFace() = default;
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  Font font;  // as opened: Name, FaceIndex, Style and the code page count
  FontLocation location;
  std::string faceName;
  // Why the face cannot be used; empty when it can.
  Problem problem;

  std::vector<std::uint8_t> bytes;  // the font file of a face opened from memory
  // A font file opened by its path, mapped from the one descriptor that was checked.
  void* mapped = nullptr;
  std::size_t mappedSize = 0;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  bool symbolEncoding = false;  // codes map to U+F000 + code in a symbol cmap
  // The glyph of every code, looked up once: a cmap lookup costs more than it seems when
  // every code is asked for several times.
  std::array<std::uint16_t, 256> glyphOfCode{};
  DesignMetrics design;
};

// One glyph as rendered once for the DC: its metrics and its image in the arena. A
// conversion keeps about 250 of them: 32 bytes each, two pages where they were five, and
// every page first written costs a page fault.
struct CachedGlyph {
  GlyphMetrics gm{};          // box cropped to the ink, origin and advance
  std::uint32_t bytes = 0;    // image bytes, rows padded to 32 bits
  // Where the image starts in the arena: below 2 GiB, for a face has at most 65,535 glyphs
  // and a kept image at most GlyphImageBytes(kMaxImageColumns, kMaxImageRows) bytes.
  std::uint32_t offset = 0;
  std::int16_t error = 0;     // FreeType's error when it failed, 0 for an image that is not one bit deep
  bool failed = false;        // FreeType could not load or render it
  bool oversize = false;      // measured from its outline only: larger than kMaxImage*
};
static_assert(sizeof(CachedGlyph) == 32);

class FontDC {
 public:
  FontDC() = default;
  ~FontDC();
  FontDC(const FontDC&) = delete;
  FontDC& operator=(const FontDC&) = delete;

  FontFacePtr source;      // the face, kept open while the DC lives
  FT_Face face = nullptr;  // source's FreeType face; null when the face cannot be used
  FT_Size size = nullptr;  // this DC's own size object of the face
  FT_Size wholePixelSize = nullptr;  // square pixels at the same em, made when first asked for
  Font font;
  // Why the DC has no usable font; empty when it has one.
  Problem problem;

  FT_Int32 loadFlags = 0;
  int em = 0;                   // pixels per em, vertically
  int emboldenColumns = 0;      // columns added to every stem by a synthetic bold

  TextMetric tm{};
  MapMode mapMode = MapMode::Text;

  // Rendered glyphs: `slots` gives a glyph's position in `glyphs`.
  GlyphSlots slots;
  std::vector<CachedGlyph> glyphs;
  std::vector<std::uint8_t> arena;
  std::vector<std::uint8_t> inkColumns;  // scratch row for cropping
  GlyphRetouch* retouch = nullptr;        // chooses other bits for each glyph; null: none
};

// The character behind a code in this face's encoding, to look up in the cmap; 0 for none.
FT_ULong CharacterOfCode(const FontFace& face, std::uint8_t code);

// The design metrics of an open face, in font units.
DesignMetrics ReadDesignMetrics(FT_Face face);

// Fills dc.tm and sizes the face, or sets dc.problem. Called once when the DC is made.
void MeasureFont(FontDC& dc);
// Its steps. The metrics that the design alone gives (em, range, the cell before any glyph
// raises it, leading, average width) and the face sized; false after setting dc.problem.
bool MeasureDesign(FontDC& dc);
// Raises the cell to hold a glyph that reaches `above` rows over the baseline and `below`
// under it, on each side where its design stays within a quarter em of the font's metrics.
void EncloseGlyph(FontDC& dc, const DesignMetrics& m, std::uint16_t glyph, std::int32_t above, std::int32_t below);
// The cell's height and internal leading from its final ascent and descent, or dc.problem.
void FinishMetrics(FontDC& dc);

// A DC with its face and size set up but nothing measured: CreateFontDC less MeasureFont.
FontDCPtr OpenFontDC(FontFacePtr face, const Font& font);

// The glyph rendered once for this DC; later calls return the same entry.
const CachedGlyph& RenderedGlyph(FontDC& dc, std::uint16_t glyph);
// Its steps: the glyph loaded into the face's slot as it is rendered (hinted, emboldened),
// FreeType's error if it fails; then that slot rendered and cached as the glyph's entry.
FT_Error LoadGlyphForRendering(FontDC& dc, std::uint16_t glyph);
const CachedGlyph& RenderLoadedGlyph(FontDC& dc, std::uint16_t glyph, FT_Error loadError);

}  // namespace trichrome
