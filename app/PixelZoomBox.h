// SPDX-License-Identifier: MIT
#pragma once

#include <QSpinBox>

namespace trichrome {

// The loupe's zoom as the user reads it: how many times a pixel of the handheld is
// enlarged. A pixel is three sub-pixel columns of whole screen pixels each, so the box
// steps by three ("3×", "6×" ... "36×"); value() is the screen pixels a sub-pixel column
// takes (1 to 12), what the loupe draws with. A typed number goes to the nearest step.
class PixelZoomBox : public QSpinBox {
  Q_OBJECT

 public:
  explicit PixelZoomBox(QWidget* parent = nullptr);

 protected:
  QString textFromValue(int value) const override;
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& input, int& pos) const override;
};

}  // namespace trichrome
