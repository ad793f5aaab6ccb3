// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "preview/Paint.h"
#include "preview/RgbImage.h"

namespace trichrome::preview {

// One cell of a character table.
struct CharacterCell {
  int code;        // firstChar..lastChar
  bool missing;    // the font has no glyph for it (gfMissing): the image shows the default's
  RgbImage image;  // the code's glyph at true size, as LayOutCode and Paint draw it
};

// A cell for every code from firstChar to lastChar, in order.
std::vector<CharacterCell> CharacterCells(const FontRecord& record, const Bitmap& strike,
                                          const PaintStyle& style = {});

// "221 of 224 codes drawn; missing: 0x81 0x8D 0x8F", or "224 of 224 codes drawn" when
// every code has a glyph.
std::string CharacterTableSummary(const FontRecord& record);

}  // namespace trichrome::preview
