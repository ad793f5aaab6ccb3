// SPDX-License-Identifier: MIT
#include "preview/Layout.h"

#include <algorithm>

namespace trichrome::preview {
namespace {

// Rounds down to a multiple of 3, so that column 3k stays on a device pixel's first
// sub-pixel whatever room is added at the left.
std::int64_t FloorToPixel(std::int64_t column) {
  const std::int64_t pixel = column >= 0 ? column / 3 : -((-column + 2) / 3);
  return 3 * pixel;
}

// Places glyphs line by line and keeps the extent.
class LineBuilder {
 public:
  LineBuilder(const FontRecord& record, const Bitmap& strike) : record_(record) {
    const FontHeader& h = record.header;
    layout_.lineStep = h.ascent + h.descent + h.externalLeading;
    layout_.rows = strike.Height();
    layout_.cells.emplace_back();
  }

  void Code(int code) {
    int drawn = code;
    if (!record_.HasEntry(code)) {
      ++layout_.outsideRange;
      drawn = record_.header.defaultChar;
      if (!record_.HasEntry(drawn)) return;
    }
    const GlyphEntry& entry = record_.Entry(drawn);
    layout_.pens.push_back({drawn, layout_.lines - 1, pen_});
    const std::int64_t left = pen_ + entry.leftBearing;
    if (entry.width > 0) {
      layout_.glyphs.push_back({drawn, left, layout_.lines - 1, entry});
      Reach(left, left + entry.width);
    }
    pen_ = left + entry.width + entry.rightBearing;
    Reach(pen_, pen_);
  }

  void NewLine() {
    ++layout_.lines;
    layout_.cells.emplace_back();
    pen_ = 0;
  }

  TextLayout Finish() {
    layout_.firstColumn = FloorToPixel(std::min<std::int64_t>(0, minColumn_));
    layout_.endColumn = maxColumn_;
    return std::move(layout_);
  }

 private:
  void Reach(std::int64_t from, std::int64_t to) {
    minColumn_ = std::min(minColumn_, from);
    maxColumn_ = std::max(maxColumn_, to);
    LineCell& cell = layout_.cells.back();
    cell.left = std::min(cell.left, from);
    cell.right = std::max(cell.right, to);
  }

  const FontRecord& record_;
  TextLayout layout_;
  std::int64_t pen_ = 0;
  std::int64_t minColumn_ = 0;
  std::int64_t maxColumn_ = 0;
};

}  // namespace

std::int64_t TextLayout::Width() const {
  return std::max<std::int64_t>(1, (endColumn - firstColumn + 2) / 3);
}

std::int64_t TextLayout::Height() const {
  return std::max<std::int64_t>(1, std::int64_t{lines - 1} * lineStep + rows);
}

TextLayout LayOutText(const FontRecord& record, const Bitmap& strike, std::string_view text) {
  LineBuilder builder(record, strike);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code == '\r' || code == '\n') {
      if (code == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      builder.NewLine();
    } else if (code == '\t') {
      for (int k = 0; k < 4; ++k) builder.Code(' ');
    } else {
      builder.Code(code);
    }
  }
  return builder.Finish();
}

TextLayout LayOutCode(const FontRecord& record, const Bitmap& strike, int code) {
  LineBuilder builder(record, strike);
  if (record.HasEntry(code)) builder.Code(code);
  return builder.Finish();
}

}  // namespace trichrome::preview
