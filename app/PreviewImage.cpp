// SPDX-License-Identifier: MIT
#include "app/PreviewImage.h"

namespace trichrome {

QImage ToQImage(const preview::RgbImage& image) {
  if (image.Width() == 0 || image.Height() == 0) return {};
  // The preview's rows have no padding; Qt is told so and copies them into its own.
  return QImage(image.Bytes().data(), image.Width(), image.Height(),
                static_cast<qsizetype>(image.RowBytes()), QImage::Format_RGB888)
      .copy();
}

}  // namespace trichrome
