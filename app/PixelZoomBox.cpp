// SPDX-License-Identifier: MIT
#include "app/PixelZoomBox.h"

#include <algorithm>
#include <cmath>

namespace trichrome {
namespace {

// The number typed, without the suffix; -1 for none.
int TypedNumber(const QString& text, const QString& suffix) {
  QString digits = text.trimmed();
  // The suffix is compared trimmed, so a number counts with or without the space before it.
  if (!suffix.isEmpty() && digits.endsWith(suffix.trimmed())) digits.chop(suffix.trimmed().size());
  bool ok = false;
  const int number = digits.trimmed().toInt(&ok);
  return ok ? number : -1;
}

}  // namespace

PixelZoomBox::PixelZoomBox(QWidget* parent) : QSpinBox(parent) {}

QString PixelZoomBox::textFromValue(int value) const { return QString::number(3 * value); }

int PixelZoomBox::valueFromText(const QString& text) const {
  const int number = TypedNumber(text, suffix());
  // Rounds to the nearest multiple of three: 10 gives 3, shown as 9, and 11 gives 4, shown as 12.
  // Text with no number comes in as -1, rounds to 0 and is clamped to the minimum.
  return std::clamp(static_cast<int>(std::lround(number / 3.0)), minimum(), maximum());
}

QValidator::State PixelZoomBox::validate(QString& input, int&) const {
  const int number = TypedNumber(input, suffix());
  if (number < 0) return input.trimmed() == suffix().trimmed() ? QValidator::Intermediate : QValidator::Invalid;
  if (number > 3 * maximum()) return QValidator::Invalid;
  // A number off the steps stays Intermediate, not Invalid, so that "1" can stand while "12" is
  // typed.
  return number % 3 == 0 && number >= 3 * minimum() ? QValidator::Acceptable : QValidator::Intermediate;
}

}  // namespace trichrome
