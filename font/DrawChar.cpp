// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string>
#include <utility>

#include "font/StrikeBits.h"
#include "font/WriteFont.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/RowBytes.h"

namespace trichrome {
namespace {

// What a code without a glyph borrows: the default character's entry, or a blank one
// when the default character lies outside the glyph table.
GlyphEntry DefaultEntry(const FontRecord& record) {
  const int code = record.header.defaultChar;
  return record.HasEntry(code) ? record.Entry(code) : GlyphEntry{};
}

// The strike grows to the right as the images need, doubling so that it is resized only
// a few times per font; the caller cuts it to the used width at the end.
void MakeRoom(Bitmap& strike, std::int32_t rightEdge) {
  if (rightEdge <= strike.Width()) return;
  strike.SetWidth(std::max(rightEdge, 2 * strike.Width()));
}

// Offsets and the strike's width are 16-bit fields. 256 codes of at most 255 columns
// stay below the bound; a strike that would pass it ends the conversion all the same.
void RequireStrikeColumns(std::int32_t rightEdge) {
  if (rightEdge <= kMaxStrikeColumns) return;
  throw LimitFailure(FormatLimit::StrikeColumns, rightEdge, kDrawCharStrikeTooWide,
                     "The strike would be " + std::to_string(rightEdge) + " columns wide; a font database allows " +
                         std::to_string(kMaxStrikeColumns) + ". Choose a smaller size.");
}

// Copies the rows of the image that fall within the strike; rows above or below the cell
// are dropped. True when some were: the glyph was clipped.
bool CopyWithinCell(const std::uint8_t* image, Bitmap& strike, std::int32_t column, std::int32_t top,
                    const GlyphMetrics& gm) {
  const auto height = static_cast<std::int32_t>(gm.gmBlackBoxY);
  const std::int32_t first = std::max(0, -top);
  const std::int32_t last = std::min(height, strike.Height() - top);  // one past
  if (last > first) {
    CopyGlyphBits(image + PaddedRowBytes(gm.gmBlackBoxX) * static_cast<std::size_t>(first), strike, column,
                  top + first, gm.gmBlackBoxX, static_cast<std::uint32_t>(last - first));
  }
  return first > 0 || last < height;
}

}  // namespace

std::int32_t DrawChar(FontDC& dc, FontRecord& record, std::int32_t column, Bitmap& strike,
                      std::uint8_t code, std::vector<std::uint8_t>* clipped, std::vector<std::uint8_t>* undrawable) {
  GlyphEntry& e = record.Entry(code);
  std::uint16_t glyph = 0;
  if (!GetCharacterPlacement(dc, code, glyph)) {
    throw Failure(FailureKind::Internal, kDrawCharLookupFailed, "GetCharacterPlacement failed in DrawChar");
  }
  if (glyph == 0) {
    e = DefaultEntry(record);
    e.flags |= gfMissing;
    return column;
  }
  e.offset = static_cast<std::uint16_t>(column);

  GlyphMetrics gm{};
  // The box alone: a glyph without ink has none, and one too large for an image is
  // measured from its outline and refused below.
  GetGlyphOutline(dc, glyph, gm, 0, nullptr);
  if (gm.gmBlackBoxX != 0) {
    // Named only for a refusal: most glyphs are drawn without a word said.
    const auto character = [&] { return "The character " + GetTextCodePage(dc).Describe(code); };
    if (gm.gmBlackBoxX > kMaxImageColumns) {
      throw LimitFailure(FormatLimit::ImageColumns, gm.gmBlackBoxX, kDrawCharTooWide,
                         character() + " is " + std::to_string(gm.gmBlackBoxX) +
                             " columns wide; a font database allows 255. Choose a smaller size.");
    }
    if (gm.gmBlackBoxY > kMaxImageRows) {
      throw LimitFailure(FormatLimit::ImageRows, gm.gmBlackBoxY, kDrawCharTooTall,
                         character() + " is " + std::to_string(gm.gmBlackBoxY) +
                             " rows high; a font database's cell holds at most 255. Choose a smaller size.");
    }
    // The image is copied straight from the DC's glyph cache, where it was rendered.
    const std::uint8_t* image = GetGlyphImage(dc, glyph, gm);
    if (!image && undrawable && GlyphOverflowsRenderer(dc, glyph)) {
      // A glyph too complex for the renderer is the glyph's own matter: the rest of the font
      // is converted, and this code drawn as missing, with a warning.
      undrawable->push_back(code);
      e = DefaultEntry(record);
      e.flags |= gfMissing;
      return column;
    }
    if (!image) {
      // The cause comes first: the character and why FreeType refused it.
      // A glyph that FreeType refuses is the font's fault, not the size's.
      Failure cause(FailureKind::NotAFont, 0, character() + " cannot be drawn: " + GetGlyphProblem(dc, glyph));
      throw std::move(cause).Then(kDrawCharOutlineFailed, "GetGlyphOutline failed in DrawChar");
    }
    RequireStrikeColumns(column + static_cast<std::int32_t>(gm.gmBlackBoxX));
    MakeRoom(strike, column + static_cast<std::int32_t>(gm.gmBlackBoxX));
    if (CopyWithinCell(image, strike, column, record.header.ascent - gm.gmptGlyphOriginY, gm) && clipped) {
      clipped->push_back(code);
    }
  }
  e.width = static_cast<std::uint8_t>(gm.gmBlackBoxX);
  record.header.maxWidth = std::max(record.header.maxWidth, e.width);
  return column + e.width;
}

}  // namespace trichrome
