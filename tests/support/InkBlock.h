// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "platform/InkLevels.h"

namespace trichrome::test {

// A solid block of ink, `width` sub-pixel columns by `height` rows, its left column and top
// row as InkLevels counts them: the smallest glyph a rule or a kernel can be tried on.
inline InkLevels InkBlock(int left, int top, int width, int height) {
  InkLevels g;
  g.left = left;
  g.top = top;
  g.width = width;
  g.height = height;
  g.levels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
  return g;
}

}  // namespace trichrome::test
