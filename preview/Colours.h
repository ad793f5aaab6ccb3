// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace trichrome::preview {

// The order of a screen pixel's three sub-pixels from left to right.
enum class SubpixelOrder : std::uint8_t { rgb, bgr };

// One colour, 8 bits a channel.
struct Rgb {
  std::uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// What a lit strike bit shows (ink) and what an unlit one shows (paper), channel by channel.
struct Colours {
  Rgb ink{0, 0, 0};
  Rgb paper{255, 255, 255};
};

// The handheld's usual look and its inverse.
inline constexpr Colours kBlackOnWhite{{0, 0, 0}, {255, 255, 255}};
inline constexpr Colours kWhiteOnBlack{{255, 255, 255}, {0, 0, 0}};

// The channel (0 red, 1 green, 2 blue) of the sub-pixel at `position` (0 to 2, from the left).
constexpr int ChannelAt(int position, SubpixelOrder order) {
  return order == SubpixelOrder::rgb ? position : 2 - position;
}

}  // namespace trichrome::preview
