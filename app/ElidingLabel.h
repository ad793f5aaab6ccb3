// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace trichrome {

// A one-line label that takes the width it is given and, when its text is longer, shows it
// with the middle left out ("/usr/share/fonts/…/DejaVuSans.ttf"); text() holds it whole.
class ElidingLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidingLabel(QWidget* parent = nullptr);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace trichrome
