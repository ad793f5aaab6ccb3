// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "quality/EyeModel.h"
#include "quality/InkImage.h"

namespace trichrome::quality {

// What the eye sees of the difference between a glyph as shown and its ideal, both at the
// same pen and baseline: the model's energy (EyeModel). The model reaches as far as the two
// images need.
Energy GlyphEnergy(EyeModel& model, const InkImage& shown, const InkImage& ideal);

// The ideal's own energy: what a blank glyph scores against it.
Energy IdealEnergy(EyeModel& model, const InkImage& ideal);

// The two other terms of the form, with the ideal's own energy known: shown against ideal
// and shown against itself. GlyphEnergy = IdealEnergy + ShownEnergy.
Energy ShownEnergy(EyeModel& model, const InkImage& shown, const InkImage& ideal);

// IdealEnergy and the ShownEnergy of each of `shown` against the same ideal, its cells
// gathered once: own, then one energy per image shown.
std::vector<Energy> EnergiesAgainstIdeal(EyeModel& model, const InkImage& ideal, const std::vector<const InkImage*>& shown);

// ShownEnergy averaged over the three stripes the pen may stand on: the mean of the image
// and its ideal moved together by 0, 1 and 2 sub-pixel columns, as running text draws the
// same bits at every phase. The ideal's own energy has no phase.
Energy PhaseMeanShownEnergy(EyeModel& model, const InkImage& shown, const InkImage& ideal);

}  // namespace trichrome::quality
