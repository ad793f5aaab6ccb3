// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "preview/RgbImage.h"

namespace trichrome {

// A copy of a preview image that Qt can draw; a null image for an empty one.
QImage ToQImage(const preview::RgbImage& image);

}  // namespace trichrome
