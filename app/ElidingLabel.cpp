// SPDX-License-Identifier: MIT
#include "app/ElidingLabel.h"

#include <QPainter>

namespace trichrome {

QString ElideClauses(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  // Each clause with the separator that follows it (", ", "; ", ": " or a sentence's ". ",
  // outside brackets); the last one has none.
  QStringList clauses, separators;
  qsizetype from = 0;
  int depth = 0;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('(')) ++depth;
    if (c == QLatin1Char(')') && depth > 0) --depth;
    if (depth == 0 && QStringLiteral(",;:.").contains(c) && text[i + 1] == QLatin1Char(' ')) {
      clauses << text.mid(from, i - from);
      separators << text.mid(i, 2);
      from = i + 2;
    }
  }
  clauses << text.mid(from);
  const qsizetype count = clauses.size();
  // Fewest clauses left out first; of those, the window nearest the middle, or a clause
  // after it, since a line's first clauses say what its list is.
  for (qsizetype out = 1; out <= count - 2; ++out) {
    const qsizetype first = (count - out + 1) / 2;
    QString shown;
    for (qsizetype i = 0; i < first; ++i) shown += clauses[i] + separators[i];
    // After a sentence left out, the "…" ends it.
    const QString after = separators[first + out - 1];
    shown += QStringLiteral("…") + (after == QStringLiteral(". ") ? QStringLiteral(" ") : after);
    for (qsizetype i = first + out; i < count; ++i) {
      shown += clauses[i] + (i < count - 1 ? separators[i] : QString());
    }
    if (metrics.horizontalAdvance(shown) <= width) return shown;
  }
  return metrics.elidedText(text, Qt::ElideMiddle, width);
}

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize ElidingLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize ElidingLabel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

void ElidingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect room = contentsRect();
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                   clauses_ ? ElideClauses(text(), fontMetrics(), room.width())
                            : fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()));
}

}  // namespace trichrome
