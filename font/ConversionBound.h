// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "font/FontRecord.h"
#include "platform/Font.h"
#include "platform/FontFace.h"

namespace trichrome {

// The most that WriteFont can make of a font at its size, found without rendering a glyph
// (BoundFont): a conversion, when made, succeeds, and its record has exactly this glyph
// table and face name, a strike of at most `strikeColumns` columns and at most `height`
// rows.
struct ConversionBound {
  int codes = 0;                // entries of the glyph table
  int height = 0;               // the strike's rows, at most
  long long strikeColumns = 0;  // the strike's columns, at most
  char faceName[32]{};          // the header's face name field
};

// The bound, when every refusal that WriteFont can raise at this size is ruled out by it:
// every header field, bearing and image within its field, the strike within its width;
// nothing when one cannot be (then only a conversion tells).
std::optional<ConversionBound> BoundConversion(const FontFacePtr& face, const Font& font);

}  // namespace trichrome
