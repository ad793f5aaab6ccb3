// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "platform/Bitmap.h"
#include "preview/Layout.h"
#include "preview/Paint.h"
#include "preview/RgbImage.h"

namespace trichrome::preview {

// What the loupe shows of a layout.
enum class LoupeView : std::uint8_t {
  // The panel as an LCD under a magnifier: each sub-pixel a stripe in its own primary at
  // the pixel's value of that channel, dark elsewhere.
  screen,
  // Each device pixel a block in the colour that the eye sees (its three sub-pixels mixed),
  // with a thin grid between pixels from zoom 4.
  pixels,
  // The font's own bits: ink sub-pixels dark on paper, thin lines between sub-pixel columns,
  // stronger lines between pixels, the baseline and each character's pen position marked.
  bits,
};

// The colours of the bits view, and of the glyph inspector, which draws the same way.
inline constexpr Rgb kBitsInk{40, 40, 40};
inline constexpr Rgb kBitsPaper{255, 255, 255};
inline constexpr Rgb kSubpixelLine{208, 208, 208};
inline constexpr Rgb kPixelLine{112, 112, 112};
inline constexpr Rgb kBaseline{0, 96, 208};
inline constexpr Rgb kPenMark{208, 0, 0};
// The pixels view's grid.
inline constexpr Rgb kPixelGrid{150, 150, 150};
// The zoom from which the pixels view draws its grid.
inline constexpr int kPixelGridZoom = 4;

// The layout under the loupe. A device pixel is 3 x zoom screen pixels wide and as high, so
// that its three sub-pixels are stripes of zoom pixels each at every zoom from kMinZoom to
// kMaxZoom. Lines fall on the first column (or row) of the cell that they start:
//  - screen: as Magnify draws it, each stripe zoom wide;
//  - pixels: from kPixelGridZoom, the first column and the first row of each pixel kPixelGrid;
//  - bits: each sub-pixel column zoom wide, kBitsInk where a strike bit is lit, else
//    kBitsPaper; from zoom 3 the first column of every sub-pixel kSubpixelLine, from zoom 2
//    the first column and row of every pixel kPixelLine; then the row that starts under each
//    line's baseline kBaseline, and the column where each character's pen stands kPenMark,
//    over the line's rows.
// A zoom outside 1..12 is std::invalid_argument; a picture above the image limits
// PreviewTooLarge.
RgbImage DrawLoupe(const TextLayout& layout, const Bitmap& strike, const PaintStyle& style,
                   int ascent, int zoom, LoupeView view);

}  // namespace trichrome::preview
