// SPDX-License-Identifier: MIT
// Glyph images and ABC widths. Every glyph is loaded and rendered once per DC, in
// monochrome at three columns to the pixel, cropped to its ink and kept in one arena:
// measuring the widths and drawing the images then cost one FreeType render per glyph.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <algorithm>
#include <cstring>

#include "platform/FontDCImpl.h"
#include "platform/ReferenceGlyphs.h"
#include "platform/RenderBox.h"
#include "platform/RowBytes.h"

namespace trichrome {
namespace {

// Ink extent of a one-bit bitmap: rows top..bottom and columns left..right, inclusive.
struct InkBox {
  int top = 0, bottom = -1, left = 0, right = -1;
  bool Empty() const { return bottom < top; }
};

int HighestBit(std::uint8_t b) { return 7 - (31 - __builtin_clz(b)); }  // leftmost set column
int LowestBit(std::uint8_t b) { return 7 - __builtin_ctz(b); }          // rightmost set column

// ORs a row into `columns` eight bytes at a time; true when the row has ink.
bool OrRowInto(const std::uint8_t* row, std::uint8_t* columns, std::size_t bytes) {
  std::uint64_t ink = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    std::uint64_t r, c;
    std::memcpy(&r, row + i, 8);
    std::memcpy(&c, columns + i, 8);
    c |= r;
    std::memcpy(columns + i, &c, 8);
    ink |= r;
  }
  for (; i < bytes; ++i) {
    columns[i] |= row[i];
    ink |= row[i];
  }
  return ink != 0;
}

// The whole bitmap, when ink reaches each of its four edges, as FreeType's box around an
// outline mostly does: two bytes a row to look at instead of every byte. Else empty.
InkBox InkOnEveryEdge(const FT_Bitmap& bm) {
  if (bm.rows == 0 || bm.width == 0) return InkBox{};
  const std::size_t rowBytes = BytesOfBits(bm.width);
  const auto rowHasInk = [&](unsigned y) {
    const std::uint8_t* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    for (std::size_t i = 0; i < rowBytes; ++i) {
      if (row[i]) return true;
    }
    return false;
  };
  if (!rowHasInk(0) || !rowHasInk(bm.rows - 1)) return InkBox{};
  const std::size_t last = (bm.width - 1) >> 3;
  const auto lastBit = static_cast<std::uint8_t>(0x80 >> ((bm.width - 1) & 7));
  unsigned left = 0, right = 0;
  for (unsigned y = 0; y < bm.rows; ++y) {
    const std::uint8_t* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    left |= row[0] & 0x80u;
    right |= row[last] & lastBit;
  }
  if (!left || !right) return InkBox{};
  return InkBox{0, static_cast<int>(bm.rows) - 1, 0, static_cast<int>(bm.width) - 1};
}

InkBox FindInk(const FT_Bitmap& bm, std::vector<std::uint8_t>& columns) {
  if (const InkBox whole = InkOnEveryEdge(bm); !whole.Empty()) return whole;
  InkBox box;
  const std::size_t rowBytes = BytesOfBits(bm.width);
  columns.assign(rowBytes, 0);
  bool any = false;
  for (unsigned y = 0; y < bm.rows; ++y) {
    const std::uint8_t* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    if (!OrRowInto(row, columns.data(), rowBytes)) continue;
    if (!any) box.top = static_cast<int>(y);
    box.bottom = static_cast<int>(y);
    any = true;
  }
  if (!any) return InkBox{};
  std::size_t first = 0, last = rowBytes - 1;
  while (!columns[first]) ++first;
  while (!columns[last]) --last;
  box.left = static_cast<int>(first * 8) + HighestBit(columns[first]);
  box.right = static_cast<int>(last * 8) + LowestBit(columns[last]);
  return box;
}

// Copies `width` bits of a row from bit `left` on into `dst`, which ends on a 32-bit
// boundary; the bits after the image in dst's last bytes are 0.
void CopyRowBits(const std::uint8_t* src, std::size_t srcBytes, int left, int width, std::uint8_t* dst) {
  const int shift = left & 7;
  const std::size_t start = static_cast<std::size_t>(left >> 3);
  const std::size_t n = BytesOfBits(static_cast<std::size_t>(width));
  if (shift == 0) {
    std::memcpy(dst, src + start, n);  // FreeType's boxes mostly start on their ink
  } else {
    for (std::size_t k = 0; k < n; ++k) {
      unsigned v = static_cast<unsigned>(src[start + k]) << shift;
      if (start + k + 1 < srcBytes) v |= src[start + k + 1] >> (8 - shift);
      dst[k] = static_cast<std::uint8_t>(v);
    }
  }
  if (width & 7) dst[n - 1] &= static_cast<std::uint8_t>(0xFF00 >> (width & 7));
}

// A glyph whose outline would render larger than any image that can be kept gets the box
// of its outline, whole pixels around it, and no image. Its ink can be at most a column or
// a row smaller on each side than the outline's box, so that a glyph near the bound is
// still rendered and measured exactly.
bool MeasureOversize(const FT_GlyphSlot slot, CachedGlyph& g) {
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  // The control box holds the outline's exact box and costs far less to find: a glyph
  // whose control box is small enough needs no more.
  FT_BBox box{};
  FT_Outline_Get_CBox(&slot->outline, &box);
  if (PixelBox(box).Keepable()) return false;
  FT_Outline_Get_BBox(&slot->outline, &box);
  const PixelBox pixels(box);
  if (pixels.Keepable()) return false;
  const long left = pixels.left, right = pixels.right, bottom = pixels.bottom, top = pixels.top;
  g.oversize = true;
  g.gm.gmBlackBoxX = static_cast<std::uint32_t>(right - left);
  g.gm.gmBlackBoxY = static_cast<std::uint32_t>(top - bottom);
  g.gm.gmptGlyphOriginX = static_cast<std::int32_t>(left);
  g.gm.gmptGlyphOriginY = static_cast<std::int32_t>(top);
  g.gm.gmCellIncX = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
  return true;
}

// FreeType's cropped image as levels, for a retouch.
InkLevels LevelsOfInk(const FT_Bitmap& bm, const InkBox& ink, const FT_GlyphSlot slot) {
  InkLevels levels;
  levels.left = slot->bitmap_left + ink.left;
  levels.top = slot->bitmap_top - ink.top;
  levels.width = ink.right - ink.left + 1;
  levels.height = ink.bottom - ink.top + 1;
  levels.levels.resize(static_cast<std::size_t>(levels.width) * static_cast<std::size_t>(levels.height));
  for (int y = 0; y < levels.height; ++y) {
    const std::uint8_t* row = bm.buffer + static_cast<std::ptrdiff_t>(ink.top + y) * bm.pitch;
    for (int x = 0; x < levels.width; ++x) {
      const int bit = ink.left + x;
      levels.levels[static_cast<std::size_t>(y * levels.width + x)] = (row[bit >> 3] >> (7 - (bit & 7))) & 1 ? 255 : 0;
    }
  }
  return levels;
}

// Keeps a retouched image, cropped to its ink, as the glyph's image; its advance stays.
void KeepLevels(FontDC& dc, CachedGlyph& g, const InkLevels& levels) {
  int top = levels.height, bottom = -1, left = levels.width, right = -1;
  for (int y = 0; y < levels.height; ++y) {
    for (int x = 0; x < levels.width; ++x) {
      if (!levels.At(x, y)) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  if (bottom < 0) {
    g.gm.gmptGlyphOriginX = g.gm.gmCellIncX / 2;
    return;
  }
  g.gm.gmBlackBoxX = static_cast<std::uint32_t>(right - left + 1);
  g.gm.gmBlackBoxY = static_cast<std::uint32_t>(bottom - top + 1);
  g.gm.gmptGlyphOriginX = levels.left + left;
  g.gm.gmptGlyphOriginY = levels.top - top;
  g.bytes = GlyphImageBytes(g.gm.gmBlackBoxX, g.gm.gmBlackBoxY);
  g.offset = static_cast<std::uint32_t>(dc.arena.size());
  dc.arena.resize(g.offset + g.bytes, 0);
  const std::size_t stride = g.bytes / g.gm.gmBlackBoxY;
  for (int y = top; y <= bottom; ++y) {
    std::uint8_t* row = &dc.arena[g.offset + stride * static_cast<std::size_t>(y - top)];
    for (int x = left; x <= right; ++x) {
      if (levels.At(x, y)) row[(x - left) >> 3] |= static_cast<std::uint8_t>(0x80 >> ((x - left) & 7));
    }
  }
}

// The glyph that LoadGlyphForRendering left in the face's slot (or its error), rendered
// and cropped to its ink.
CachedGlyph RenderLoaded(FontDC& dc, std::uint16_t glyph, FT_Error error) {
  CachedGlyph g;
  FT_GlyphSlot slot = dc.face->glyph;
  if (!error && MeasureOversize(slot, g)) return g;
  if (!error) error = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
  if (error || slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
    g.failed = true;
    g.error = static_cast<std::int16_t>(error);  // FreeType's errors are below 0x1A00
    return g;
  }
  g.gm.gmCellIncX = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
  const FT_Bitmap& bm = slot->bitmap;
  const InkBox ink = FindInk(bm, dc.inkColumns);
  if (ink.Empty()) {
    // A blank glyph's advance is shared between its two bearings, so that the wide blanks
    // of large sizes still fit their signed bytes.
    g.gm.gmptGlyphOriginX = g.gm.gmCellIncX / 2;
    return g;
  }
  if (dc.retouch) {
    const InkLevels freetype = LevelsOfInk(bm, ink, slot);
    // The outline's coverage is rendered into the same slot: FreeType's image is copied first.
    const InkLevels ideal = IdealGlyph(dc, glyph);
    KeepLevels(dc, g, dc.retouch->Retouch(freetype, ideal, dc.tm.tmAscent, dc.tm.tmDescent));
    return g;
  }
  const int width = ink.right - ink.left + 1;
  const int height = ink.bottom - ink.top + 1;
  g.gm.gmBlackBoxX = static_cast<std::uint32_t>(width);
  g.gm.gmBlackBoxY = static_cast<std::uint32_t>(height);
  g.gm.gmptGlyphOriginX = slot->bitmap_left + ink.left;
  g.gm.gmptGlyphOriginY = slot->bitmap_top - ink.top;
  g.bytes = GlyphImageBytes(g.gm.gmBlackBoxX, g.gm.gmBlackBoxY);
  g.offset = static_cast<std::uint32_t>(dc.arena.size());
  dc.arena.resize(g.offset + g.bytes);
  const std::size_t stride = g.bytes / g.gm.gmBlackBoxY;
  const std::size_t srcBytes = BytesOfBits(bm.width);
  if (static_cast<unsigned>(width) == bm.width && static_cast<unsigned>(height) == bm.rows &&
      bm.pitch == static_cast<int>(stride)) {
    // The whole bitmap, its rows as long as ours: one copy, then each row's bits past the
    // width and its padding cleared, as the row-by-row copy leaves them.
    std::uint8_t* image = &dc.arena[g.offset];
    std::memcpy(image, bm.buffer, g.bytes);
    const auto tailMask = static_cast<std::uint8_t>(0xFF00 >> (width & 7));
    for (int y = 0; y < height; ++y) {
      std::uint8_t* row = image + stride * static_cast<std::size_t>(y);
      if (width & 7) row[srcBytes - 1] &= tailMask;
      for (std::size_t k = srcBytes; k < stride; ++k) row[k] = 0;
    }
    return g;
  }
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(ink.top + y) * bm.pitch;
    CopyRowBits(src, srcBytes, ink.left, width, &dc.arena[g.offset + stride * static_cast<std::size_t>(y)]);
  }
  return g;
}

// The glyph cached for the DC, rendering it with `render` the first time.
template <typename RenderFunction>
const CachedGlyph& Cached(FontDC& dc, std::uint16_t glyph, RenderFunction render) {
  static const CachedGlyph kFailed = [] {
    CachedGlyph g;
    g.failed = true;
    g.error = FT_Err_Invalid_Glyph_Index;
    return g;
  }();
  if (!dc.slots.InFace(glyph)) return kFailed;
  if (const std::int32_t* slot = dc.slots.Find(glyph)) return dc.glyphs[static_cast<std::size_t>(*slot)];
  CachedGlyph rendered = render();
  dc.slots.Insert(glyph, static_cast<std::int32_t>(dc.glyphs.size()));
  dc.glyphs.push_back(std::move(rendered));
  return dc.glyphs.back();
}

}  // namespace

FT_Error LoadGlyphForRendering(FontDC& dc, std::uint16_t glyph) {
  // Another DC of the same face may have made its own size the face's active one.
  FT_Activate_Size(dc.size);
  const FT_Error error = FT_Load_Glyph(dc.face, glyph, dc.loadFlags);
  if (!error) EmboldenGlyph(dc.face->glyph, dc.emboldenColumns);
  return error;
}

const CachedGlyph& RenderLoadedGlyph(FontDC& dc, std::uint16_t glyph, FT_Error loadError) {
  return Cached(dc, glyph, [&] { return RenderLoaded(dc, glyph, loadError); });
}

void SetGlyphRetouch(FontDC& dc, GlyphRetouch* retouch) {
  dc.retouch = retouch;
  dc.slots.Reset(static_cast<std::size_t>(dc.face ? dc.face->num_glyphs : 0));
  dc.glyphs.clear();
  dc.arena.clear();
}

const CachedGlyph& RenderedGlyph(FontDC& dc, std::uint16_t glyph) {
  return Cached(dc, glyph, [&] { return RenderLoaded(dc, glyph, LoadGlyphForRendering(dc, glyph)); });
}

bool GetCharABCWidths(FontDC& dc, std::uint8_t first, std::uint8_t last, ABC* abc) {
  if (!dc.problem.empty() || !dc.face || dc.mapMode != MapMode::SubPixel || first > last) return false;
  for (int code = first; code <= last; ++code) {
    std::uint16_t glyph = 0;
    GetCharacterPlacement(dc, static_cast<std::uint8_t>(code), glyph);
    const CachedGlyph& g = RenderedGlyph(dc, glyph);
    ABC& w = abc[code - first];
    // A glyph that failed has no widths; it ends the conversion when it is drawn.
    w.abcA = g.gm.gmptGlyphOriginX;
    w.abcB = g.gm.gmBlackBoxX;
    w.abcC = g.failed ? 0 : g.gm.gmCellIncX - w.abcA - static_cast<std::int32_t>(w.abcB);
  }
  return true;
}

std::uint32_t GetGlyphOutline(FontDC& dc, std::uint16_t glyph, GlyphMetrics& gm,
                              std::uint32_t bufferSize, void* buffer) {
  if (!dc.problem.empty() || !dc.face) return GDI_ERROR;
  const CachedGlyph& g = RenderedGlyph(dc, glyph);
  if (g.failed) {
    gm = GlyphMetrics{1, 1, 0, 0, 0};
    return bufferSize == 0 ? GlyphImageBytes(1, 1) : GDI_ERROR;
  }
  gm = g.gm;
  if (g.oversize) return bufferSize == 0 ? GlyphImageBytes(gm.gmBlackBoxX, gm.gmBlackBoxY) : GDI_ERROR;
  if (bufferSize == 0) return g.bytes;
  if (bufferSize < g.bytes || !buffer) return GDI_ERROR;
  std::memcpy(buffer, dc.arena.data() + g.offset, g.bytes);
  return g.bytes;
}

const std::uint8_t* GetGlyphImage(FontDC& dc, std::uint16_t glyph, GlyphMetrics& gm) {
  static const std::uint8_t kNoInk = 0;
  if (!dc.problem.empty() || !dc.face) return nullptr;
  const CachedGlyph& g = RenderedGlyph(dc, glyph);
  if (g.failed) return nullptr;
  gm = g.gm;
  if (g.oversize) return nullptr;
  return g.bytes ? dc.arena.data() + g.offset : &kNoInk;
}

}  // namespace trichrome
