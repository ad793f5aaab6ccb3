// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace trichrome::quality {

// How each glyph's sub-pixel bits are chosen.
enum class Rendering : std::uint8_t {
  FreeType,  // FreeType's 1-bit rendering at three times the width, bit for bit
  Eye,       // the bits that the eye model sees closest to the outline, from FreeType's on
};

// The names that the command line takes: "freetype", "eye".
inline const char* RenderingName(Rendering r) { return r == Rendering::Eye ? "eye" : "freetype"; }
inline bool ParseRendering(const std::string& name, Rendering& r) {
  if (name == "freetype") r = Rendering::FreeType;
  else if (name == "eye") r = Rendering::Eye;
  else return false;
  return true;
}

}  // namespace trichrome::quality
