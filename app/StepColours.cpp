// SPDX-License-Identifier: MIT
#include "app/StepColours.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace trichrome {
namespace {

double Channel(double value) {
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
  return 0.2126 * Channel(c.redF()) + 0.7152 * Channel(c.greenF()) + 0.0722 * Channel(c.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableShade(const QColor& colour, const QColor& background, double least) {
  if (ContrastRatio(colour, background) >= least) return colour;
  // Towards black on a background lighter than mid grey, towards white on a darker one,
  // keeping the hue and the saturation.
  const bool darken = Luminance(background) > 0.18;
  const QColor hsl = colour.toHsl();
  for (int step = 1; step <= 100; ++step) {
    const double lightness = darken ? hsl.lightnessF() * (1.0 - step / 100.0)
                                    : hsl.lightnessF() + (1.0 - hsl.lightnessF()) * step / 100.0;
    const QColor shade =
        QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), static_cast<float>(lightness))
            .toRgb();
    if (ContrastRatio(shade, background) >= least) return shade;
  }
  return darken ? QColor(Qt::black) : QColor(Qt::white);
}

StepColours::StepColours(QWidget& window, QList<QLabel*> labels)
    : QObject(&window), window_(window), labels_(std::move(labels)) {
  window.installEventFilter(this);
  Apply();
}

bool StepColours::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ &&
      (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
       event->type() == QEvent::ApplicationPaletteChange)) {
    Apply();
  }
  return QObject::eventFilter(watched, event);
}

void StepColours::Apply() {
  const QPalette& palette = window_.palette();
  const QColor shade =
      ReadableShade(palette.color(QPalette::Highlight), palette.color(QPalette::Window));
  for (QLabel* label : labels_) {
    QPalette own = label->palette();
    own.setColor(QPalette::WindowText, shade);
    label->setPalette(own);
  }
}

}  // namespace trichrome
