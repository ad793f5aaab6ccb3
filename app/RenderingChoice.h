// SPDX-License-Identifier: MIT
#pragma once

#include "quality/Panel.h"
#include "quality/Rendering.h"

namespace trichrome {

// How the window has glyphs rendered and what screen and eye it scores them for: not part
// of the font, kept by the window between conversions and between runs.
struct RenderingChoice {
  quality::Rendering rendering = quality::Rendering::FreeType;
  quality::Panel panel;  // pixel pitch and viewing distance; stripes in RGB order
};

}  // namespace trichrome
