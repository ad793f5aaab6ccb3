// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "preview/Colours.h"
#include "preview/Layout.h"
#include "preview/RgbImage.h"

namespace trichrome::preview {

// How a preview is drawn.
struct PaintStyle {
  SubpixelOrder order = SubpixelOrder::rgb;
  Colours colours = kBlackOnWhite;
  // Softened as the handheld's TcDrawFilteredRun draws: within each line's cell, a sub-pixel
  // shows n quarters of ink over paper, n counting its own bit twice and its two neighbours'
  // in the row once (columns outside the cell unlit), mixed as light (FilteredLevel).
  bool filtered = false;
};

// A channel's value for n quarters (0 to 4) of `ink` over `paper`: the integer square root,
// rounded down, of (paper x paper x (4 - n) + ink x ink x n) / 4, which a panel of gamma
// about 2 shows as that mix of light; the handheld's filter computes the same.
std::uint8_t FilteredLevel(std::uint8_t ink, std::uint8_t paper, int n);

// Draws a layout as the handheld shows it, one image pixel per device pixel: column
// firstColumn + 3k + j of the layout falls on sub-pixel j of pixel k, whose channel is the
// ink's where a strike bit there is lit and the paper's elsewhere. Bits are read from the
// strike that the layout was made with; columns past its width count as unlit.
// A layout larger than the image limits is PreviewTooLarge.
RgbImage Paint(const TextLayout& layout, const Bitmap& strike, const PaintStyle& style = {});

// LayOutText and Paint in one call.
RgbImage PaintText(const FontRecord& record, const Bitmap& strike, std::string_view text,
                   const PaintStyle& style = {});

}  // namespace trichrome::preview
