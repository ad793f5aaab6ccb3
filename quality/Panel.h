// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace trichrome::quality {

// The order of the colour stripes across a pixel, left to right; None for a screen without
// stripes, each sub-pixel white (a yardstick: there only the shapes differ).
enum class StripeOrder : std::uint8_t { Rgb, Bgr, None };

// The screen a font is seen on and the eye that sees it.
struct Panel {
  double pitchMm = 0.17;     // pixel pitch: a handheld's 160 pixels over 27 mm
  double distanceCm = 30;    // from the eye to the screen
  StripeOrder order = StripeOrder::Rgb;
};

// The ranges that the settings take: from the finest phone screen to a coarse monitor, and
// from reading close up to a desk's length away.
inline constexpr double kMinPitchMm = 0.05;
inline constexpr double kMaxPitchMm = 1.0;
inline constexpr double kMinDistanceCm = 10;
inline constexpr double kMaxDistanceCm = 200;

}  // namespace trichrome::quality
