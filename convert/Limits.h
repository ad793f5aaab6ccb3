// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "quality/Panel.h"

namespace trichrome {

// The range that one setting of a conversion takes, both ends included.
struct Limit {
  double least;
  double most;
};

// What a conversion may be asked for: the one table that the window's spin boxes, the
// command line's parser, its messages and its --help read.
struct ConversionLimits {
  // The font's size in points; a negative size, the cell height, takes the same range.
  Limit points;
  // Pixels per inch: beyond these a screen does not exist, and a large size at a huge
  // resolution only asks for an em that no font database can hold.
  Limit pixelsPerInch;
  // The eye model's panel: from a fine phone screen to a coarse monitor, from close up to a
  // desk's length away.
  Limit pitchMm;
  Limit distanceCm;
};

inline constexpr ConversionLimits kLimits{
    {1, 128},
    {36, 1200},
    {quality::kMinPitchMm, quality::kMaxPitchMm},
    {quality::kMinDistanceCm, quality::kMaxDistanceCm},
};

// "0.05 to 1": a range as the texts say it, each end in as few digits as it takes.
std::string RangeText(const Limit& limit);

}  // namespace trichrome
