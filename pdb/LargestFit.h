#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Font.h"

namespace trichrome {

// Whether the font converts and its record fits a font database: WriteFont succeeds and
// the record is at most 65,535 bytes. A full conversion; its messages are shown nowhere.
bool FitsFontDatabase(const Font& font);

// The largest whole size from 1 up to `refused` - 1 for which `fits` holds, given that it
// does not hold at `refused`: halving down from `refused` to a size that fits, then a
// bisection up to the edge, at most 2 x log2(refused) questions. The size returned fits
// and the next one up does not; nothing when no size that halving reaches fits.
std::optional<int> LargestFittingSize(int refused, const std::function<bool(int)>& fits);

// For a font refused at its size for the database's limits: the largest whole size below
// it, at the same resolution, style, hinting and code page, that converts and fits, by
// full conversions. A negative size (a cell height) gives a negative result. Nothing when
// no size fits.
std::optional<int> LargestSizeThatFits(const Font& font);

// The sentence that the refusal adds: "The largest size of DejaVu Sans that fits is 27
// points." (for a cell height: "The largest cell height of ... is 27 points.").
std::string LargestFitSentence(const std::string& faceName, int size);

}  // namespace trichrome
