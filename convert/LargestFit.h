// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/Failure.h"
#include "platform/Font.h"
#include "platform/FontFace.h"

namespace trichrome {

// Whether the font converts from the held face and its record fits a font database:
// WriteFont succeeds and the record is at most 65,535 bytes. A full conversion; its
// messages are shown nowhere. The face is used on the calling thread only.
bool FitsFontDatabase(const FontFacePtr& face, const Font& font);

// The largest whole size from 1 up to `refused` - 1 for which `fits` holds, given that it
// does not hold at `refused`. The first question is `estimate` (clamped to that range;
// refused / 2 without one), the second its neighbour: a good estimate ends the search in
// two. Otherwise a bisection up to `refused`, or halving down to a size that fits and a
// bisection up to the edge, at most 2 x log2(refused) + 2 questions. The size returned fits,
// was asked about, and the next one up does not fit; the largest size asked about that
// fits. Nothing when no size that halving reaches fits.
std::optional<int> LargestFittingSize(int refused, const std::function<bool(int)>& fits,
                                      std::optional<int> estimate = std::nullopt);

// Where the search for `refused`'s largest fit starts, from the bytes of the strike that
// size made or would have made (rows of bytes, the bulk of a record, grow about as the
// square of the size): the size whose strike would just fill what a record holds. Nothing
// for an empty strike.
std::optional<int> EstimateFittingSize(int refused, double strikeBytes);
// A strike's bytes as a record holds them.
double StrikeBytes(const Bitmap& strike);

// The largest size that fits and its conversion, kept from the search.
struct FittingConversion {
  int size = 0;
  FontRecordPtr record;
  Bitmap strike;
};

// LargestSizeThatFits with the conversion at the size found, which the search made already,
// starting from the estimate that the refused size's strike gives (its bytes, when known:
// the strike made, or WriteFontNotes::refusedStrikeBytes).
std::optional<FittingConversion> LargestConversionThatFits(const FontFacePtr& face,
                                                           const Font& font,
                                                           double refusedStrikeBytes);

// The largest size that fits and the face name its record holds (UTF-8), without its
// conversion.
struct FittingSize {
  int size = 0;
  std::string faceName;
};

// The same search as LargestConversionThatFits, for the size alone: a size that the bound
// on its record (BoundConversion) proves to fit is answered without converting it; every
// other question is a conversion. The size found is the one full conversions find.
std::optional<FittingSize> LargestFittingSizeOf(const FontFacePtr& face, const Font& font,
                                                double refusedStrikeBytes);

// For a font refused at its size for the database's limits: the largest whole size below
// it, at the same resolution, style, hinting and code page, that converts and fits, from
// the held face (LargestFittingSizeOf without the refused size's strike). A negative size
// (a cell height) gives a negative result. Nothing when no size fits.
std::optional<int> LargestSizeThatFits(const FontFacePtr& face, const Font& font);
// The same, opening the font's face for the search.
std::optional<int> LargestSizeThatFits(const Font& font);

// The sentence that the refusal adds: "The largest size of DejaVu Sans that fits is 27
// points." (for a cell height: "The largest cell height of ... is 27 points.").
std::string LargestFitSentence(const std::string& faceName, int size);

}  // namespace trichrome
