// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

#include <QImage>

#include "preview/RgbImage.h"

namespace trichrome {

// A copy of a preview image that Qt can draw; a null image for an empty one.
QImage ToQImage(const preview::RgbImage& image);

// Whole screen pixels at any scale factor: the device pixels that one pixel of a picture
// at true size takes when the desktop scales by `devicePixelRatio` (1 at 1 and 1.25, 2 at
// 1.5 and 2, 3 at 3), never a fraction of one, so 1-bit text keeps its hard edges.
int WholePixelFactor(qreal devicePixelRatio);
// The device pixels that a sub-pixel column takes under the loupe at `zoom` (screen pixels a
// column at scale 1), whole and within the loupe's range.
int LoupeCell(int zoom, qreal devicePixelRatio);

// `image` with each pixel made `factor` x `factor` device pixels (copies, no smoothing),
// told that it is drawn at `devicePixelRatio`, so that Qt paints it pixel for pixel.
QPixmap WholePixels(const QImage& image, int factor, qreal devicePixelRatio);

}  // namespace trichrome
