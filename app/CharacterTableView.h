#pragma once

#include <QImage>
#include <QVector>
#include <QWidget>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"

namespace trichrome {

// Every code from firstChar to lastChar of a converted font, each in a cell at true size,
// sixteen codes a row; a missing code's cell (the default character's glyph) is crossed out
// in red. A cell's tooltip names its code.
class CharacterTableView : public QWidget {
  Q_OBJECT

 public:
  explicit CharacterTableView(QWidget* parent = nullptr);

  // Draws the cells of `record` and `strike` (copied into images; not kept); null for none.
  void ShowFont(const FontRecord* record, const Bitmap* strike);

  // The codes shown, in order, and those marked missing.
  const QVector<int>& Codes() const { return codes_; }
  const QVector<int>& MissingCodes() const { return missing_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QRect CellRect(int index) const;
  int IndexAt(QPoint point) const;

  QVector<int> codes_;
  QVector<int> missing_;
  QVector<QImage> images_;
  QSize cell_;  // the largest image with a margin
};

}  // namespace trichrome
