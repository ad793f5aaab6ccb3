// SPDX-License-Identifier: MIT
#include "app/PreviewImage.h"

#include <algorithm>
#include <cmath>

#include "preview/Magnify.h"

namespace trichrome {

// Prepares pictures for Qt to paint pixel for pixel, with sizes rounded to whole device pixels.
// WholePixelFactor gives a factor of the kind WholePixels enlarges by, and an empty picture passes
// through both conversions as a null one.
QImage ToQImage(const preview::RgbImage& image) {
  if (image.Width() == 0 || image.Height() == 0) return {};
  // The preview's rows have no padding; Qt is told so and copies them into its own.
  return QImage(image.Bytes().data(), image.Width(), image.Height(),
                static_cast<qsizetype>(image.RowBytes()), QImage::Format_RGB888)
      .copy();
}

}  // namespace trichrome

namespace trichrome {

int WholePixelFactor(qreal devicePixelRatio) {
  return std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
}

int LoupeCell(int zoom, qreal devicePixelRatio) {
  // Scales before rounding, so zoom 3 at ratio 1.5 is 4.5 and becomes 5, then clamps to the
  // loupe's limits.
  return std::clamp(static_cast<int>(std::lround(zoom * devicePixelRatio)), preview::kMinZoom,
                    preview::kMaxZoom);
}

QPixmap WholePixels(const QImage& image, int factor, qreal devicePixelRatio) {
  if (image.isNull()) return {};
  QImage scaled = image;
  if (factor > 1) {
    // The loop below reads and writes whole QRgb values, which needs 32 bits a pixel on both
    // sides.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    scaled = QImage(source.width() * factor, source.height() * factor, QImage::Format_RGB32);
    for (int y = 0; y < scaled.height(); ++y) {
      // Integer division repeats the source: at factor 3, rows 0 to 2 all read row 0.
      const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y / factor));
      auto* out = reinterpret_cast<QRgb*>(scaled.scanLine(y));
      for (int x = 0; x < scaled.width(); ++x) out[x] = in[x / factor];
    }
  }
  QPixmap pixmap = QPixmap::fromImage(scaled);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  return pixmap;
}

}  // namespace trichrome
