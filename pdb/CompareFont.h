// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"

namespace trichrome {

// The first difference between a font as SaveFont was given it (`expected`) and as it was
// read back (`actual`), field by field in file order, then bit by bit through the strike:
// "glyph 0x41 width: read 5, expected 4", "strike row 3, column 17: read 1, expected 0".
// recordSize and rowBytes are compared with what SaveFont derives for the expected font,
// since a converted record holds 0 there. Nothing when the two are the same.
std::optional<std::string> FirstDifference(const FontRecord& expected, const Bitmap& expectedStrike,
                                           const FontRecord& actual, const Bitmap& actualStrike);

}  // namespace trichrome
