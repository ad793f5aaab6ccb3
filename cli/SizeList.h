// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace trichrome::cli {

// Most sizes that one run converts.
inline constexpr std::size_t kMaxSizes = 128;

// What --size asks for.
struct SizeList {
  std::vector<int> sizes;  // in the order asked, each once; negative: a cell height
  bool isList = false;     // given as a list or a range ("8,10", "8-14"), not one size
};

// Reads --size's value: one size ("10", "-12": 1 to 128 points, negative for the cell
// height), or a comma-separated list of sizes and ranges of points ("8,9,10,12", "8-14",
// "6-8,10"). A size given twice is kept once, where it first appears. False, with `error`
// saying what is wrong, for a malformed item, an empty or reversed range or more than
// kMaxSizes sizes.
bool ParseSizeList(const std::string& text, SizeList& list, std::string& error);

}  // namespace trichrome::cli
