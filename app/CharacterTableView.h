// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QScrollArea>
#include <QVector>
#include <QWidget>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"

namespace trichrome {

// Every code from firstChar to lastChar of a converted font, each in a cell at true size,
// sixteen codes a row; a missing code's cell (the default character's glyph) is crossed out
// in red. A cell's tooltip names its code and the cell under the mouse is lit. A click or
// the arrow keys (Home, End, Page Up and Down too) choose a code, whose cell is marked.
class CharacterTableView : public QWidget {
  Q_OBJECT

 public:
  explicit CharacterTableView(QWidget* parent = nullptr);

  // Draws the cells of `record` and `strike` (copied into images; not kept); null for none.
  // They are drawn again when the window goes to a screen of another scale.
  void ShowFont(const FontRecord* record, const Bitmap* strike);

  // The codes shown, in order, and those marked missing.
  const QVector<int>& Codes() const { return codes_; }
  const QVector<int>& MissingCodes() const { return missing_; }

  QSize sizeHint() const override;

  // The chosen code; -1 for none.
  int SelectedCode() const { return selected_ < 0 ? -1 : codes_[selected_]; }
  // Chooses `code` as a click would, without reporting it; -1 for none.
  void SelectCode(int code);
  // Where the cell of `code` lies; an empty rectangle for a code not shown.
  QRect CellOf(int code) const;

 signals:
  // The user chose a code.
  void codeChosen(int code);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRect CellRect(int index) const;
  int IndexAt(QPoint point) const;
  // The cells' images from the glyphs' at the widget's device pixel ratio.
  void DrawCells();

  QVector<int> codes_;
  QVector<int> missing_;
  QVector<QImage> glyphs_;  // each code's glyph, a pixel an image pixel
  QVector<QImage> images_;  // the same in whole device pixels at drawnAt_
  qreal drawnAt_ = 1;       // the device pixel ratio that images_ are drawn for
  void Choose(int index);

  QSize cell_;  // the largest image with a margin
  int selected_ = -1;  // index of the chosen code
  int hovered_ = -1;   // index of the cell under the mouse
};

// The scroll area around the table: it asks for the table's whole width and a vertical
// scroll bar beside it, so that a column with room shows all sixteen codes of a row.
class CharacterTableArea : public QScrollArea {
  Q_OBJECT

 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override;
};

}  // namespace trichrome
