// SPDX-License-Identifier: MIT
#pragma once

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/Font.h"

namespace trichrome::test {

// Checks every invariant of a finished record and its strike with gtest assertions, and
// that each image in the strike is the glyph image that the font renders for its code.
void ExpectFinishedRecord(const Font& font, const FontRecord& record, const Bitmap& strike);

}  // namespace trichrome::test
