// SPDX-License-Identifier: MIT
#include "platform/RenderBox.h"

#include "platform/FontDC.h"

namespace trichrome {
namespace {

// One axis of the box: `low` and `high` are the control box's edges in 26.6 units.
void RoundEdges(FT_Pos low, FT_Pos high, long& first, long& last) {
  const FT_Pos lowPart = low & 63, highPart = high & 63;
  first = (low >> 6) + ((lowPart + 31) >> 6);
  last = (high >> 6) + ((highPart + 32) >> 6);
  if (first != last) return;
  // A box thinner than a pixel that rounds away keeps the pixel its remainders lean to.
  if (((lowPart + 31) & 63) - 31 + ((highPart + 32) & 63) - 32 < 0) {
    --first;
  } else {
    ++last;
  }
}

}  // namespace

RenderBox MonoRenderBox(const FT_BBox& cbox) {
  long left = 0, right = 0, bottom = 0, top = 0;
  RoundEdges(cbox.xMin, cbox.xMax, left, right);
  RoundEdges(cbox.yMin, cbox.yMax, bottom, top);
  return RenderBox{left, top, right - left, top - bottom};
}

bool TooLargeToRender(const RenderBox& box, const FT_Size_Metrics& size) {
  constexpr long kFar = 0x1000000;
  return box.width >= 0x10000 || box.rows >= 0x10000 || box.left < -kFar || box.left + box.width >= kFar ||
         box.top - box.rows < -kFar || box.top >= kFar || box.width > 16L * size.x_ppem ||
         box.rows > 16L * size.y_ppem;
}

bool PixelBox::Keepable() const {
  return right - left <= static_cast<long>(kMaxImageColumns) + 2 && top - bottom <= static_cast<long>(kMaxImageRows) + 2;
}

void EmboldenGlyph(FT_GlyphSlot slot, int columns) {
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || columns == 0) return;
  FT_Outline_EmboldenXY(&slot->outline, columns * 64, 0);
  if (slot->advance.x) slot->advance.x += columns * 64;
}

}  // namespace trichrome
