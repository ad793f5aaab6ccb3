// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "preview/Colours.h"

namespace trichrome {

// Channel 0, 1 or 2 of a colour: red, green, blue.
inline std::uint8_t Channel(const preview::Rgb& c, int channel) {
  return channel == 0 ? c.red : channel == 1 ? c.green : c.blue;
}

}  // namespace trichrome
