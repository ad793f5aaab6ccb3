// SPDX-License-Identifier: MIT
#pragma once

#include "font/FontRecord.h"
#include "platform/Font.h"
#include "platform/FontDC.h"

namespace trichrome {

// Failure codes that InitFont raises (as FailureCode) with its message.
inline constexpr int kInitFontMetricsFailed = 1;   // GetTextMetrics failed
inline constexpr int kInitFontWidthsFailed = 2;    // GetCharABCWidths failed
inline constexpr int kInitFontTooLarge = 3;        // a measurement does not fit its field

// Measures the font selected into `dc` and returns a new record, owned by the caller: the
// header filled but for maxWidth, strikeWidth, recordSize, rowBytes and reserved, and every
// glyph entry holding its two bearings in sub-pixel columns. Only glyphs that will be drawn
// are checked against their fields and counted in the overhangs: a code without a glyph
// gets its entry from the default character when it is drawn. A DC without a usable font
// fails with its reason shown first, then this routine's message. Leaves `dc` in
// MapMode::Text.
FontRecordPtr InitFont(FontDC& dc, const Font& font);

}  // namespace trichrome
