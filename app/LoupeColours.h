// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

#include "preview/Loupe.h"

// The loupe's colours for Qt's painter, so that the glyph inspector draws as the bits view.
namespace trichrome::loupe {

inline QColor ToQColor(preview::Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

inline const QColor kInk = ToQColor(preview::kBitsInk);
inline const QColor kPaper = ToQColor(preview::kBitsPaper);
inline const QColor kSubpixelLine = ToQColor(preview::kSubpixelLine);
inline const QColor kPixelLine = ToQColor(preview::kPixelLine);
inline const QColor kBaseline = ToQColor(preview::kBaseline);
inline const QColor kPen = ToQColor(preview::kPenMark);
// The bars under an inspected glyph: its left and its right bearing.
inline const QColor kLeftBearing(0, 128, 0);
inline const QColor kRightBearing(176, 96, 0);

}  // namespace trichrome::loupe
