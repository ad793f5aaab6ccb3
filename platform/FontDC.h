// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Failure.h"
#include "platform/Font.h"
#include "platform/FontFace.h"
#include "platform/InkLevels.h"
#include "platform/RowBytes.h"

namespace trichrome {

// The measuring device context: one face at the chosen size, resolution and hinting, from
// which a conversion takes its metrics, its glyph indices and its glyph images, each glyph
// rendered once and kept for the DC's life.
class FontDC;

struct FontDCDeleter {
  void operator()(FontDC* dc) const;
};
// Owns a measuring DC; destroying it releases the font and everything cached for it.
using FontDCPtr = std::unique_ptr<FontDC, FontDCDeleter>;

// Makes a measuring DC with the font selected: opens its face (OpenFontFace), then sizes
// it. It always succeeds: a font that cannot be found, opened or sized leaves a DC without
// a font, whose GetFontProblem says why.
FontDCPtr CreateFontDC(const Font& font);

// Makes a measuring DC from a face already open, which the DC shares: Size, PixelsPerInch
// and hinting come from `font`, everything else from the face as it was opened.
FontDCPtr CreateFontDC(FontFacePtr face, const Font& font);

// Why the DC has no usable font (not installed, not a font file, not scalable, size below
// one pixel, no drawable code), as a message for the user; empty when it has one.
const std::string& GetFontProblem(const FontDC& dc);
// The same with the kind of failure it makes (not installed, not a font, a format limit...).
const Problem& GetFontProblemDetails(const FontDC& dc);

// The font's metrics in whole pixels at its size, for 8-bit codes of the code page.
struct TextMetric {
  std::int32_t tmHeight;           // ascent + descent
  std::int32_t tmAscent;           // pixels above the baseline
  std::int32_t tmDescent;          // pixels below the baseline
  std::int32_t tmInternalLeading;  // tmHeight less the em
  std::int32_t tmExternalLeading;  // extra space between lines that the font asks for
  std::int32_t tmAveCharWidth;     // average character width
  std::uint8_t tmFirstChar;        // lowest code from 0x20 up that the font can draw
  std::uint8_t tmLastChar;         // highest code up to 0xFF that the font can draw
  std::uint8_t tmDefaultChar;      // code that stands in for codes without a glyph
  std::uint8_t tmBreakChar;        // code of the word break, normally the space
};

// Fills the metrics; false, showing no message, when the DC has no usable font (its
// GetFontProblem says why).
bool GetTextMetrics(FontDC& dc, TextMetric& tm);

// The code page of the DC's font, whose codes the DC's calls take. Lives as long as the DC.
const CodePage& GetTextCodePage(const FontDC& dc);

// The face name of the DC's font: the family that the font declares (for a font file, or a
// generic name such as "sans-serif"), else the family as asked. Empty without a font.
std::string GetTextFace(const FontDC& dc);

// How horizontal quantities come back: Text in pixels, SubPixel in sub-pixel columns,
// three to a pixel, the scale of the glyph images. A new DC is in Text.
enum class MapMode : std::uint8_t { Text, SubPixel };
void SetMapMode(FontDC& dc, MapMode mode);
MapMode GetMapMode(const FontDC& dc);

// A glyph's horizontal extent: A from the pen to the image's left edge, B the image's
// width, C from the image's right edge to the next pen position; A + B + C is the advance.
struct ABC {
  std::int32_t abcA;
  std::uint32_t abcB;
  std::int32_t abcC;
};

// The ABC widths of the codes first to last, into abc[0 .. last - first]. Widths are only
// measured in SubPixel; in Text mode, or without a font, the call fails and returns false.
bool GetCharABCWidths(FontDC& dc, std::uint8_t first, std::uint8_t last, ABC* abc);

// The glyph index of a code's character, 0 when the font has none (undefined codes of the
// code page included). False without a font.
bool GetCharacterPlacement(FontDC& dc, std::uint8_t code, std::uint16_t& glyph);

// Size and place of a glyph image in the strike's units.
struct GlyphMetrics {
  std::uint32_t gmBlackBoxX;      // image width, sub-pixel columns
  std::uint32_t gmBlackBoxY;      // image height, rows
  std::int32_t gmptGlyphOriginX;  // pen to the image's left edge, sub-pixel columns
  std::int32_t gmptGlyphOriginY;  // baseline up to the image's top row
  std::int32_t gmCellIncX;        // advance, sub-pixel columns
};

inline constexpr std::uint32_t GDI_ERROR = 0xFFFFFFFF;

// The largest glyph box that is rendered: 255 columns, the most that a glyph entry's width
// states, and 1020 rows, four times the tallest cell. A glyph whose outline is larger is
// measured from its outline only, so that an absurd size never renders gigabytes; its box
// then comes back from the size query and the image copy fails.
inline constexpr std::uint32_t kMaxImageColumns = 255;
inline constexpr std::uint32_t kMaxImageRows = 1020;

// Bytes of a glyph image of the given box: rows padded to 32 bits.
inline std::uint32_t GlyphImageBytes(std::uint32_t width, std::uint32_t height) {
  return static_cast<std::uint32_t>(PaddedRowBytes(width)) * height;
}

// The one-bit image of a glyph at three times the horizontal scale, cropped to its ink:
// gmBlackBoxY rows from the top, each padded to a multiple of 32 bits, most significant
// bit first, 1 = ink.
// With bufferSize 0 it only fills `gm` and returns the image's byte count (0 for a glyph
// without ink). Otherwise it copies the image into `buffer` and returns its byte count,
// or GDI_ERROR when the buffer is too small.
// A glyph that FreeType cannot load or render reports a 1 x 1 box in the size query and
// GDI_ERROR in the copy, so that it ends the conversion with a message instead of passing
// for a blank glyph. Each glyph is rendered once per DC, however often it is asked for.
std::uint32_t GetGlyphOutline(FontDC& dc, std::uint16_t glyph, GlyphMetrics& gm,
                              std::uint32_t bufferSize, void* buffer);

// The same image without a copy: fills `gm` and returns the image as the DC keeps it
// (GlyphImageBytes(gm.gmBlackBoxX, gm.gmBlackBoxY) bytes), valid until the next glyph is
// rendered for the DC or the DC goes. Null for a glyph that FreeType cannot render, for a
// glyph larger than kMaxImageColumns x kMaxImageRows (gm then holds its box), and for a
// DC without a font. A glyph without ink gives a valid pointer to no bytes.
const std::uint8_t* GetGlyphImage(FontDC& dc, std::uint16_t glyph, GlyphMetrics& gm);

// A step between FreeType and everything that measures or copies a glyph: it may choose
// other bits for each glyph's one-bit image (levels 0 or 255), keeping its advance.
class GlyphRetouch {
 public:
  virtual ~GlyphRetouch() = default;
  // Called once when a conversion begins, before any glyph: decisions for the whole font.
  virtual void Begin(const FontFacePtr& /*face*/, const Font& /*font*/) {}
  // The bits to keep for a glyph, given FreeType's (cropped to its ink) and the outline's
  // coverage (IdealGlyph), for a cell of `ascent` rows above the baseline and `descent`
  // below: ink outside it is clipped when the glyph is drawn.
  virtual InkLevels Retouch(const InkLevels& freetype, const InkLevels& ideal, int ascent, int descent) = 0;
};

// Makes every glyph of the DC pass through `retouch` (null: none), which must outlive the DC's
// use; glyphs rendered before are rendered again.
void SetGlyphRetouch(FontDC& dc, GlyphRetouch* retouch);

// Why the glyph cannot be drawn, as words for the user that follow "The character 0x41 'A'
// cannot be drawn: ", ending in FreeType's error code and, for a failure of the font's own
// hinting under native hinting, the advice to try another hinting mode. Empty for a glyph
// that renders.
std::string GetGlyphProblem(FontDC& dc, std::uint16_t glyph);

// Whether FreeType's one-bit renderer ran out of room for the glyph's outline (a raster
// overflow): a valid glyph too complex to render, such as hundreds of overlapping contours
// or a contour of thousands of points, which says nothing against the rest of the font.
bool GlyphOverflowsRenderer(FontDC& dc, std::uint16_t glyph);

}  // namespace trichrome
