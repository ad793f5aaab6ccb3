// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace trichrome {

// A glyph as ink levels on the sub-pixel grid, three columns to the pixel and whole rows:
// 0 paper, 255 full ink. Column 0 lies `left` columns right of the pen (which stands on a
// pixel's left edge), the top edge of row 0 `top` rows above the baseline.
struct InkLevels {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> levels;  // width x height, row by row

  std::uint8_t At(int x, int y) const {
    return levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

}  // namespace trichrome
