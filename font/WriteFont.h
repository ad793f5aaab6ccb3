// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/FontDC.h"
#include "platform/FontFace.h"

namespace trichrome {

// Failure codes that WriteFont raises (as FailureCode).
inline constexpr int kWriteFontMeasuringFailed = 1;  // InitFont failed; with a message
inline constexpr int kWriteFontDrawingFailed = 2;    // drawing or cutting the strike failed

// Failure codes that DrawChar raises with its message.
inline constexpr int kDrawCharLookupFailed = 8;     // GetCharacterPlacement failed
inline constexpr int kDrawCharOutlineFailed = 4;    // GetGlyphOutline failed
inline constexpr int kDrawCharTooWide = 16;         // an image wider than a width can hold
inline constexpr int kDrawCharStrikeTooWide = 32;   // a strike wider than its 16-bit fields
inline constexpr int kDrawCharTooTall = 64;         // an image far taller than any cell
// Most columns that the strike's width and a glyph's offset, both 16-bit, can state.
inline constexpr std::int32_t kMaxStrikeColumns = 0xFFFF;

// What a conversion says beside its record.
struct WriteFontNotes {
  // A conversion that succeeded: what the user should know about the result (a glyph too
  // complex to render, one clipped to the cell, a font that draws nothing visible).
  std::vector<std::string> warnings;
  // A refusal for one of the format's limits while the font was measured or drawn: the
  // bytes of the strike that its glyphs, all measured by then, would have made (0: not
  // measured). Where the search for the largest size that fits starts.
  long long refusedStrikeBytes = 0;
};

// Converts a font: measures it, renders every code from firstChar to lastChar into the
// strike at three sub-pixel columns to the pixel, packs the images from column 0 and gives
// codes without a glyph the default character's entry. A glyph that reaches outside the
// cell is clipped to it, and one too complex for FreeType's one-bit renderer (a raster
// overflow) is drawn as missing; those, and a font that draws nothing visible, are warnings
// in the notes (WriteFontNotes) and the conversion succeeds. Returns the finished record, owned
// by the caller; the strike is then exactly strikeWidth columns wide and ascent + descent
// rows high. Raises FailureCode 1 or 2, carrying the routines' messages; an error of
// the bitmap while the strike is set up passes unchanged. On every path the DC is
// released; on failure no record is left and `strike` is as it was, since the conversion
// draws into a strike of its own and hands it over only on success.
FontRecordPtr WriteFont(const Font& font, Bitmap& strike);

// The same from a face already open (OpenFontFace), which stays open for the next
// conversion: Size, PixelsPerInch and hinting come from `font`, the rest from the face.
// For a preview that reconverts at every change of size without resolving the font again.
FontRecordPtr WriteFont(const FontFacePtr& face, const Font& font, Bitmap& strike);

// The same with every glyph's bits passed through `retouch` (null: FreeType's as they are)
// before anything is measured or drawn, and what the conversion says beside its record in
// `notes`, when given.
FontRecordPtr WriteFont(const FontFacePtr& face, const Font& font, Bitmap& strike, GlyphRetouch* retouch,
                        WriteFontNotes* notes = nullptr);

// Renders one code into the strike at `column`, growing the strike to the right when the
// image needs room, and fills the code's entry. Rows of the image above or below the cell
// are left out; the code is then added to `clipped`, when given. With `undrawable` given, a
// glyph that overflows FreeType's one-bit renderer is drawn as missing and its code added
// there. Returns the column where the next image starts. Raises FailureCode 8, 4, 16, 32 or
// 64 with its message.
std::int32_t DrawChar(FontDC& dc, FontRecord& record, std::int32_t column, Bitmap& strike,
                      std::uint8_t code, std::vector<std::uint8_t>* clipped = nullptr,
                      std::vector<std::uint8_t>* undrawable = nullptr);

// Gives every entry flagged gfMissing the default entry's final width and offset; with
// the default character outside the range, width and offset stay 0.
void FillMissingGlyphs(FontRecord& record);

// Releases the measuring DC and frees the record, if one is given.
void ReleaseFontDC(FontDCPtr dc, FontRecordPtr record);

}  // namespace trichrome
