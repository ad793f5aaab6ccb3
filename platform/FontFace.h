// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Font.h"

namespace trichrome {

// A font resolved and opened once, at no size: its FreeType face, the glyph of every code
// of its code page and its design metrics. Conversions at any size, resolution and hinting
// are made from it (CreateFontDC) without a second lookup. A face and the DCs made from it
// are used by one thread at a time; each thread opens its own faces.
class FontFace;

// Shared by its DCs, which keep it open as long as they live.
using FontFacePtr = std::shared_ptr<FontFace>;

// Resolves the font on the calling thread and opens it: a path as it stands (fontconfig is
// not started), an installed family through fontconfig. Only Name, FaceIndex, Style and the
// code page count. Never fails: a face that cannot be used says why (FontFaceProblem).
// `fileChecked`, when set, is a test's hand between the check and the read: called with the
// font file's path once it has been found to be a regular file and before FreeType reads
// it, so that the test can swap the path for something else there.
FontFacePtr OpenFontFace(const Font& font,
                         const std::function<void(const std::string& path)>& fileChecked = {});

// The same from a font file's bytes, which the face takes over; fontconfig is never
// started. font.Name labels the bytes in messages; FaceIndex, Style and the code page count.
FontFacePtr OpenFontFaceFromMemory(std::vector<std::uint8_t> bytes, const Font& font);

// Why the face cannot be used, as a message for the user; empty when it can.
const std::string& FontFaceProblem(const FontFace& face);

// The font file that the face was opened from (the one fontconfig chose, for a family);
// empty for a face opened from memory or one whose family is not installed.
std::string FontFaceFile(const FontFace& face);

}  // namespace trichrome
