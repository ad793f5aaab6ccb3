// SPDX-License-Identifier: MIT
#include "app/GlyphPicture.h"

#include <QPainter>
#include <algorithm>

#include "app/LoupeColours.h"
#include "font/StrikeBits.h"

namespace trichrome {

GlyphPicture::GlyphPicture(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picGlyph"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(120, 40);
}

void GlyphPicture::ShowEntry(const FontRecord* record, const Bitmap* strike,
                             const GlyphEntry& entry) {
  record_ = record;
  strike_ = strike;
  entry_ = entry;
  update();
}

void GlyphPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), loupe::kPaper);
  if (!record_ || !strike_) return;
  // Drawn in device pixels, so that at any scale factor of the desktop every cell is as
  // many device pixels as every other and each line as wide as each other: a line is one
  // device pixel per whole step of the scale (1 at 1 and 1.5, 2 at 2).
  const qreal ratio = devicePixelRatioF();
  painter.scale(1 / ratio, 1 / ratio);
  const int deviceWidth = qRound(width() * ratio), deviceHeight = qRound(height() * ratio);
  const int line = std::max(1, static_cast<int>(ratio));

  const int rows = strike_->Height();
  const int left = entry_.leftBearing;
  const int advance = left + entry_.width + entry_.rightBearing;
  // Columns from a pixel left of the origin or the image to a pixel right of the advance.
  const int firstColumn = std::min(0, left) - 3;
  const int endColumn = std::max(advance, left + entry_.width) + 3;
  const int columns = endColumn - firstColumn;
  // A sub-pixel column is `cell` wide and a row three times that, as on the screen; two
  // rows under the glyph hold the bearings' bars.
  const int cell = std::max(1, std::min(deviceWidth / columns, deviceHeight / (3 * (rows + 2))));
  const int x0 = (deviceWidth - cell * columns) / 2;
  const int y0 = (deviceHeight - 3 * cell * (rows + 2)) / 2;
  const auto xOf = [&](int column) { return x0 + (column - firstColumn) * cell; };
  const auto yOf = [&](int row) { return y0 + row * 3 * cell; };
  // A line `thickness` lines wide along a column's left edge or a row's top edge, from one
  // place to the other, both included.
  const auto vertical = [&](int x, int top, int bottom, const QColor& colour, int thickness = 1) {
    painter.fillRect(x - (thickness - 1) * line, top, thickness * line, bottom - top + line, colour);
  };
  const auto horizontal = [&](int y, int from, int to, const QColor& colour, int thickness = 1) {
    painter.fillRect(from, y - (thickness - 1) * line, to - from + line, thickness * line, colour);
  };

  for (int row = 0; row < rows; ++row) {
    for (int k = 0; k < entry_.width; ++k) {
      const int column = entry_.offset + k;
      if (column < strike_->Width() && GetBit(strike_->ScanLine(row), static_cast<std::uint32_t>(column))) {
        painter.fillRect(xOf(left + k), yOf(row), cell, 3 * cell, loupe::kInk);
      }
    }
  }
  // The grid: thin lines between sub-pixel columns, strong ones between pixels; the thin
  // ones only from cells 3 pixels wide, as the desktop measures them.
  for (int column = firstColumn; column <= endColumn; ++column) {
    const bool pixel = (column % 3) == 0;
    if (!pixel && cell < 3 * ratio) continue;
    vertical(xOf(column), yOf(0), yOf(rows), pixel ? loupe::kPixelLine : loupe::kSubpixelLine);
  }
  for (int row = 0; row <= rows; ++row) horizontal(yOf(row), xOf(firstColumn), xOf(endColumn), loupe::kPixelLine);
  // The baseline under the ascent's rows; the origin and the advance where the pen stands
  // before and after the glyph.
  const int ascent = record_->header.ascent;
  horizontal(yOf(ascent), xOf(firstColumn), xOf(endColumn), loupe::kBaseline, 2);
  vertical(xOf(0), yOf(0), yOf(rows + 1), loupe::kPen, 2);
  vertical(xOf(advance), yOf(0), yOf(rows + 1), loupe::kPen, 2);
  // The bearings: from the origin to the image, from the image to the advance.
  const int barTop = yOf(rows) + cell;
  const int barHeight = std::max(2 * line, cell);
  painter.fillRect(QRect(QPoint(xOf(std::min(0, left)), barTop),
                         QPoint(xOf(std::max(0, left)) - 1, barTop + barHeight - 1)),
                   loupe::kLeftBearing);
  const int imageEnd = left + entry_.width;
  painter.fillRect(QRect(QPoint(xOf(std::min(imageEnd, advance)), barTop + barHeight + line),
                         QPoint(xOf(std::max(imageEnd, advance)) - 1, barTop + 2 * barHeight)),
                   loupe::kRightBearing);
}

}  // namespace trichrome
