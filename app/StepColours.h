// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QObject>

class QLabel;
class QWidget;

namespace trichrome {

// The contrast ratio of two colours as WCAG 2 defines it: from 1 (the same) to 21 (black
// on white).
double ContrastRatio(const QColor& a, const QColor& b);

// `colour` when it reaches `least` against `background`; else the nearest shade of it,
// darker on a light background and lighter on a dark one, that does.
QColor ReadableShade(const QColor& colour, const QColor& background, double least = 4.5);

// Keeps the step labels in the palette's highlight colour, or the shade of it that reads
// on the window's background, whenever the palette changes.
class StepColours : public QObject {
  Q_OBJECT

 public:
  // Watches `window`, which owns the filter; the labels are its children.
  StepColours(QWidget& window, QList<QLabel*> labels);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();

  QWidget& window_;
  QList<QLabel*> labels_;
};

}  // namespace trichrome
