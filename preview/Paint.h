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
};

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
