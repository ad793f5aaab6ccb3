// SPDX-License-Identifier: MIT
#include "app/CharacterTableView.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <QToolTip>
#include <QtMath>

#include "app/PreviewImage.h"
#include "app/ScaleChange.h"
#include "preview/CharacterTable.h"

namespace trichrome {
namespace {

constexpr int kColumns = 16;
constexpr int kMargin = 3;  // pixels around the largest glyph in every cell
const QColor kGrid(200, 200, 200);
const QColor kMissing(220, 0, 0);
const QColor kHover(225, 236, 250);
const QColor kSelected(0, 84, 170);

}  // namespace

CharacterTableView::CharacterTableView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tblCharacters"));
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
}

void CharacterTableView::SelectCode(int code) {
  selected_ = static_cast<int>(codes_.indexOf(code));
  update();
}

QRect CharacterTableView::CellOf(int code) const {
  const int index = static_cast<int>(codes_.indexOf(code));
  return index < 0 ? QRect() : CellRect(index);
}

void CharacterTableView::Choose(int index) {
  if (index < 0 || index >= codes_.size()) return;
  selected_ = index;
  update();
  // The scroll area around the table shows the chosen cell.
  if (auto* area = qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr)) {
    area->ensureVisible(CellRect(index).center().x(), CellRect(index).center().y(),
                        cell_.width(), cell_.height());
  }
  emit codeChosen(codes_[index]);
}

void CharacterTableView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  Choose(IndexAt(event->position().toPoint()));
}

void CharacterTableView::mouseMoveEvent(QMouseEvent* event) {
  const int index = IndexAt(event->position().toPoint());
  if (index != hovered_) {
    hovered_ = index;
    update();
  }
}

void CharacterTableView::leaveEvent(QEvent*) {
  hovered_ = -1;
  update();
}

void CharacterTableView::keyPressEvent(QKeyEvent* event) {
  if (codes_.isEmpty()) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int last = static_cast<int>(codes_.size()) - 1;
  const int at = std::max(selected_, 0);
  int to = -1;
  switch (event->key()) {
    case Qt::Key_Left: to = selected_ < 0 ? 0 : at - 1; break;
    case Qt::Key_Right: to = selected_ < 0 ? 0 : at + 1; break;
    case Qt::Key_Up: to = selected_ < 0 ? 0 : at - kColumns; break;
    case Qt::Key_Down: to = selected_ < 0 ? 0 : at + kColumns; break;
    case Qt::Key_PageUp: to = at - 4 * kColumns; break;
    case Qt::Key_PageDown: to = at + 4 * kColumns; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = last; break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  Choose(std::clamp(to, 0, last));
}

void CharacterTableView::ShowFont(const FontRecord* record, const Bitmap* strike) {
  codes_.clear();
  missing_.clear();
  glyphs_.clear();
  if (record && strike) {
    for (const preview::CharacterCell& cell : preview::CharacterCells(*record, *strike)) {
      codes_ << cell.code;
      if (cell.missing) missing_ << cell.code;
      glyphs_ << ToQImage(cell.image);
    }
  }
  selected_ = -1;
  hovered_ = -1;
  DrawCells();
}

void CharacterTableView::DrawCells() {
  images_.clear();
  QSize largest(1, 1);
  // Each glyph in whole device pixels, as the sample at true size.
  drawnAt_ = devicePixelRatioF();
  const int factor = WholePixelFactor(drawnAt_);
  for (const QImage& glyph : glyphs_) {
    images_ << WholePixels(glyph, factor, drawnAt_).toImage();
    const QSizeF size = images_.back().deviceIndependentSize();
    largest = largest.expandedTo(QSize(qCeil(size.width()), qCeil(size.height())));
  }
  cell_ = largest + QSize(2 * kMargin, 2 * kMargin);
  updateGeometry();
  update();
}

QSize CharacterTableView::sizeHint() const {
  const int rows = (static_cast<int>(codes_.size()) + kColumns - 1) / kColumns;
  return {kColumns * cell_.width() + 1, rows * cell_.height() + 1};
}

QRect CharacterTableView::CellRect(int index) const {
  return {(index % kColumns) * cell_.width(), (index / kColumns) * cell_.height(), cell_.width(),
          cell_.height()};
}

int CharacterTableView::IndexAt(QPoint point) const {
  if (cell_.isEmpty() || point.x() < 0 || point.y() < 0) return -1;
  const int column = point.x() / cell_.width();
  const int index = point.y() / cell_.height() * kColumns + column;
  return column < kColumns && index < codes_.size() ? index : -1;
}

void CharacterTableView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  for (int index = 0; index < codes_.size(); ++index) {
    const QRect cell = CellRect(index);
    painter.setPen(kGrid);
    painter.drawRect(cell);
    const QImage& image = images_[index];
    if (index == hovered_) painter.fillRect(cell.adjusted(1, 1, 0, 0), kHover);
    // Glyphs stand on a common top line, as in a line of text, centred across the cell.
    const int width = qCeil(image.deviceIndependentSize().width());
    painter.drawImage(cell.x() + (cell.width() - width) / 2, cell.y() + kMargin, image);
    if (missing_.contains(codes_[index])) {
      painter.setPen(QPen(kMissing, 1));
      painter.drawLine(cell.topLeft() + QPoint(1, 1), cell.bottomRight() - QPoint(1, 1));
      painter.drawLine(cell.bottomLeft() + QPoint(1, -1), cell.topRight() + QPoint(-1, 1));
    }
  }
  if (selected_ >= 0) {
    // Marked in the highlight's shade, with a frame that a focused table makes thicker.
    painter.setPen(QPen(kSelected, hasFocus() ? 3 : 2));
    painter.drawRect(CellRect(selected_).adjusted(1, 1, -1, -1));
  } else if (hasFocus() && !codes_.isEmpty()) {
    // Focused with nothing chosen: the cell that the arrow keys start from, dashed.
    painter.setPen(QPen(kSelected, 2, Qt::DashLine));
    painter.drawRect(CellRect(0).adjusted(1, 1, -1, -1));
  }
  if (hasFocus()) {
    // Where the keys go: the table's own edge in the highlight's shade.
    painter.setPen(QPen(kSelected, 2));
    const QSize table = sizeHint().boundedTo(size());
    painter.drawRect(QRect(QPoint(1, 1), table - QSize(2, 2)));
  }
}

QSize CharacterTableArea::sizeHint() const {
  const QSize area = QScrollArea::sizeHint();
  if (!widget()) return area;
  const int frame = 2 * frameWidth();
  return {widget()->sizeHint().width() + frame + verticalScrollBar()->sizeHint().width(),
          area.height()};
}

bool CharacterTableView::event(QEvent* event) {
  // On a screen of another scale the cells are drawn again in its device pixels.
  if (MayChangeScale(*event) && devicePixelRatioF() != drawnAt_) DrawCells();
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int index = IndexAt(help->pos());
    if (index < 0) {
      QToolTip::hideText();
    } else {
      const int code = codes_[index];
      QString tip = QStringLiteral("0x%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
      tip.replace(QStringLiteral("0X"), QStringLiteral("0x"));
      if (missing_.contains(code)) tip += tr(": missing, drawn as the default character");
      QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace trichrome
