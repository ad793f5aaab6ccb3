// SPDX-License-Identifier: MIT
#include "app/HandheldPanels.h"

#include <cmath>
#include <iterator>

namespace trichrome {
namespace {

using quality::StripeOrder;

constexpr HandheldPanel kPanels[] = {
    {"160 x 160, standard density", 72, 0.30, StripeOrder::Rgb},
    {"320 x 320, double density", 144, 0.15, StripeOrder::Rgb},
    {"320 x 480, double density", 144, 0.17, StripeOrder::Rgb},
};

}  // namespace

std::span<const HandheldPanel> HandheldPanels() { return kPanels; }

int MatchingPanel(int pixelsPerInch, double pitchMm, StripeOrder order) {
  for (int i = 0; i < static_cast<int>(std::size(kPanels)); ++i) {
    const HandheldPanel& panel = kPanels[i];
    // The pitch box holds three decimals.
    if (panel.pixelsPerInch == pixelsPerInch && std::abs(panel.pitchMm - pitchMm) < 0.0005 &&
        panel.order == order) {
      return i;
    }
  }
  return -1;
}

int EmPixels(int points, int pixelsPerInch) {
  return static_cast<int>(std::round(std::abs(points) * pixelsPerInch / 72.0));
}

int CellPixels(int points, int pixelsPerInch) { return EmPixels(points, pixelsPerInch); }

int CellPoints(int pixels, int pixelsPerInch) {
  int points = std::max(1, static_cast<int>(std::floor(pixels * 72.0 / pixelsPerInch)));
  while (CellPixels(points, pixelsPerInch) < pixels) ++points;
  return points;
}

QString SizeInPixels(int size, int pixelsPerInch, int askedCellPixels) {
  if (size >= 0) return QStringLiteral("em %1 px").arg(EmPixels(size, pixelsPerInch));
  const int cell = CellPixels(-size, pixelsPerInch);
  QString words = QStringLiteral("cell %1 pt").arg(-size);
  if (askedCellPixels > 0 && askedCellPixels != cell) words += QStringLiteral(" = %1 px").arg(cell);
  return words;
}

}  // namespace trichrome
