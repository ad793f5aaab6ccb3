// SPDX-License-Identifier: MIT
#include "app/ElidingLabel.h"

#include <QPainter>
#include <algorithm>

namespace trichrome {
namespace {

// Whole words from both ends of `text` with "…" for those left out between, in `width`:
// the first `leadWords` (its first clause) and as many of its last as fit, then fewer of the
// first; else its first words alone with the "…" after them. Qt's own elision, which cuts a
// word, only where not even the first word and the "…" fit.
QString ElideWords(const QString& text, const QFontMetrics& metrics, int width, qsizetype leadWords) {
  const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const qsizetype count = words.size();
  const auto fits = [&](const QString& shown) { return metrics.horizontalAdvance(shown) <= width; };
  for (qsizetype lead = std::min(leadWords, count - 2); lead >= 1; --lead) {
    const QString first = words.mid(0, lead).join(QLatin1Char(' ')) + QStringLiteral(" … ");
    for (qsizetype tail = count - lead - 1; tail >= 1; --tail) {
      const QString shown = first + words.mid(count - tail).join(QLatin1Char(' '));
      if (fits(shown)) return shown;
    }
  }
  for (qsizetype lead = count - 1; lead >= 1; --lead) {
    const QString shown = words.mid(0, lead).join(QLatin1Char(' ')) + QStringLiteral("…");
    if (fits(shown)) return shown;
  }
  return metrics.elidedText(text, Qt::ElideRight, width);
}

}  // namespace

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
  // Not even the first and last clause fit: whole words of both ends, so that nothing shown
  // stops inside a word.
  return ElideWords(text, metrics, width, clauses.front().split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize ElidingLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize ElidingLabel::sizeHint() const { return {0, QLabel::sizeHint().height()}; }

QString ElidingLabel::ShownText() const {
  const int width = contentsRect().width();
  return clauses_ ? ElideClauses(text(), fontMetrics(), width) : fontMetrics().elidedText(text(), Qt::ElideMiddle, width);
}

void ElidingLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, ShownText());
}

}  // namespace trichrome
