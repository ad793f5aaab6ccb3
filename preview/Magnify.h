// SPDX-License-Identifier: MIT
#pragma once

#include "preview/Colours.h"
#include "preview/RgbImage.h"

namespace trichrome::preview {

// Zoom factors that Magnify takes.
inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 12;

// A device image as an LCD looks under a loupe: each device pixel becomes zoom x zoom
// pixels, split into three vertical stripes in the sub-pixel order, each stripe its own
// primary at the pixel's value of that channel and black elsewhere. The stripes share the
// width as evenly as it allows: the outer two take (zoom + 1) / 3 columns each, the middle
// one the rest (at zoom 2 the middle stripe has none). Zoom 1 is the image itself.
// A zoom outside kMinZoom..kMaxZoom is std::invalid_argument; a result above the image
// limits PreviewTooLarge.
RgbImage Magnify(const RgbImage& device, int zoom, SubpixelOrder order);

}  // namespace trichrome::preview
