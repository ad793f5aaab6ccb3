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
  const int rows = strike_->Height();
  const int left = entry_.leftBearing;
  const int advance = left + entry_.width + entry_.rightBearing;
  // Columns from a pixel left of the origin or the image to a pixel right of the advance.
  const int firstColumn = std::min(0, left) - 3;
  const int endColumn = std::max(advance, left + entry_.width) + 3;
  const int columns = endColumn - firstColumn;
  // A sub-pixel column is `cell` wide and a row three times that, as on the screen; two
  // rows under the glyph hold the bearings' bars.
  const int cell = std::max(1, std::min(width() / columns, height() / (3 * (rows + 2))));
  const int x0 = (width() - cell * columns) / 2;
  const int y0 = (height() - 3 * cell * (rows + 2)) / 2;
  const auto xOf = [&](int column) { return x0 + (column - firstColumn) * cell; };
  const auto yOf = [&](int row) { return y0 + row * 3 * cell; };

  for (int row = 0; row < rows; ++row) {
    for (int k = 0; k < entry_.width; ++k) {
      const int column = entry_.offset + k;
      if (column < strike_->Width() && GetBit(strike_->ScanLine(row), static_cast<std::uint32_t>(column))) {
        painter.fillRect(xOf(left + k), yOf(row), cell, 3 * cell, loupe::kInk);
      }
    }
  }
  // The grid: thin lines between sub-pixel columns, strong ones between pixels.
  for (int column = firstColumn; column <= endColumn; ++column) {
    const bool pixel = (column % 3) == 0;
    if (!pixel && cell < 3) continue;
    painter.setPen(pixel ? loupe::kPixelLine : loupe::kSubpixelLine);
    painter.drawLine(xOf(column), yOf(0), xOf(column), yOf(rows));
  }
  for (int row = 0; row <= rows; ++row) {
    painter.setPen(loupe::kPixelLine);
    painter.drawLine(xOf(firstColumn), yOf(row), xOf(endColumn), yOf(row));
  }
  // The baseline under the ascent's rows; the origin and the advance where the pen stands
  // before and after the glyph.
  const int ascent = record_->header.ascent;
  painter.setPen(QPen(loupe::kBaseline, 2));
  painter.drawLine(xOf(firstColumn), yOf(ascent), xOf(endColumn), yOf(ascent));
  painter.setPen(QPen(loupe::kPen, 2));
  painter.drawLine(xOf(0), yOf(0), xOf(0), yOf(rows + 1));
  painter.drawLine(xOf(advance), yOf(0), xOf(advance), yOf(rows + 1));
  // The bearings: from the origin to the image, from the image to the advance.
  const int barTop = yOf(rows) + cell;
  const int barHeight = std::max(2, cell);
  painter.fillRect(QRect(QPoint(xOf(std::min(0, left)), barTop),
                         QPoint(xOf(std::max(0, left)) - 1, barTop + barHeight - 1)),
                   loupe::kLeftBearing);
  const int imageEnd = left + entry_.width;
  painter.fillRect(QRect(QPoint(xOf(std::min(imageEnd, advance)), barTop + barHeight + 1),
                         QPoint(xOf(std::max(imageEnd, advance)) - 1, barTop + 2 * barHeight)),
                   loupe::kRightBearing);
}

}  // namespace trichrome
