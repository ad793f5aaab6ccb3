// SPDX-License-Identifier: MIT
#include "convert/Limits.h"

#include <cstdio>

namespace trichrome {
namespace {

std::string Shortest(double value) {
  char text[32];
  // %g keeps at most six significant digits and drops trailing zeros, so 128.0 gives "128" and
  // 0.05 gives "0.05".
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::string RangeText(const Limit& limit) { return Shortest(limit.least) + " to " + Shortest(limit.most); }

}  // namespace trichrome
