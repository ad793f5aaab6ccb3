// SPDX-License-Identifier: MIT
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QString>

namespace trichrome {

// `text` in at most `width` pixels: whole if it fits, else with whole clauses (the parts
// between ", ", "; ", ": " and ". " outside brackets) left out of its middle for one "…", keeping
// as many at both ends as fit ("19 px high, ascent 15, …; quality 78.6 (1-bit text: 100)");
// when not even its first and last clause fit, whole words: its first clause's and as many
// of its last words as fit ("Not converted: … that fits is 28 points."), else fewer of the
// first, else its first words and the "…". A word is cut only where its first does not fit.
QString ElideClauses(const QString& text, const QFontMetrics& metrics, int width);

// A one-line label that takes the width it is given and, when its text is longer, shows it
// with the middle left out ("/usr/share/fonts/…/DejaVuSans.ttf"), or with `clauses` whole
// clauses of a list (ElideClauses), so that no number is cut in two; text() holds it whole.
class ElidingLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(bool clauses MEMBER clauses_)

 public:
  explicit ElidingLabel(QWidget* parent = nullptr);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

  // What the label shows of its text at its width.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool clauses_ = false;
};

}  // namespace trichrome
