// SPDX-License-Identifier: MIT
#include "convert/LargestFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <exception>
#include <new>

#include "font/ConversionBound.h"
#include "font/WriteFont.h"
#include "pdb/DatabaseLayout.h"

namespace trichrome {

namespace {

// A conversion of `font` from the held face whose record fits a font database, or none.
// Its warnings and messages are said nowhere.
FontRecordPtr ConvertIfFits(const FontFacePtr& face, const Font& font, Bitmap& strike) {
  try {
    FontRecordPtr record = WriteFont(face, font, strike);
    if (RecordSize(*record, strike) <= kMaxRecordSize) return record;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    // Whatever refused this size, it does not fit.
  }
  return nullptr;
}

// Halving down from `high`, which does not fit, to a size that fits, then a bisection up
// to the edge; the smallest sizes can fail for reasons of their own (a cell under a
// pixel), so the search does not start from 1.
std::optional<int> HalvingDown(int high, const std::function<bool(int)>& fits) {
  int low = high / 2;
  while (low >= 1 && !fits(low)) {
    high = low;
    low /= 2;
  }
  if (low < 1) return std::nullopt;
  // fits(low) holds and fits(high) does not, all the way down to high == low + 1.
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

}  // namespace

bool FitsFontDatabase(const FontFacePtr& face, const Font& font) {
  Bitmap strike;
  return ConvertIfFits(face, font, strike) != nullptr;
}

std::optional<int> LargestFittingSize(int refused, const std::function<bool(int)>& fits,
                                      std::optional<int> estimate) {
  if (refused < 2) return std::nullopt;
  const int first = std::clamp(estimate.value_or(refused / 2), 1, refused - 1);
  if (!fits(first)) {
    // Below the estimate: its neighbour, else on down.
    if (first == 1) return std::nullopt;
    if (fits(first - 1)) return first - 1;
    return HalvingDown(first - 1, fits);
  }
  // At or above the estimate: its neighbour, else a bisection up to the refused size.
  int low = first, high = refused;
  if (first + 1 < refused) {
    if (!fits(first + 1)) return first;
    low = first + 1;
  }
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

double StrikeBytes(const Bitmap& strike) {
  return static_cast<double>(strike.Height()) * static_cast<double>(RowBytes(strike.Width()));
}

std::optional<int> EstimateFittingSize(int refused, double bytes) {
  if (!(bytes > 0)) return std::nullopt;
  // What a record holds less the header and the glyph table (about 1.4 KB for 224 codes).
  constexpr double kStrikeRoom = kMaxRecordSize - 1400.0;
  const double size = std::abs(refused) * std::sqrt(kStrikeRoom / bytes);
  return static_cast<int>(std::min(size, 1e6));
}

namespace {

// Whether a conversion of `font` is sure to fit, from the bound on its record (no glyph
// rendered): the record's face name when it is, nothing when only a conversion can tell.
std::optional<std::string> ProvenToFit(const FontFacePtr& face, const Font& font) {
  const std::optional<ConversionBound> bound = BoundConversion(face, font);
  if (!bound) return std::nullopt;
  const std::size_t bytes = RecordSize(FontRecord::BlockSizeOf(static_cast<std::size_t>(bound->codes)), bound->height,
                                       static_cast<int>(bound->strikeColumns));
  if (bytes > kMaxRecordSize) return std::nullopt;
  return RecordFaceName(bound->faceName);
}

// The largest size that fits, with its conversion when `keep` asks for it, and the face name
// of its record.
struct Found {
  FittingConversion kept;
  std::string faceName;
};

// The search. Every answer is the one a conversion gives, so the questions, and the size
// found, are the same whichever way each is answered: a size that the bound proves to fit
// needs no conversion unless the conversion is to be kept. A size that does not fit is
// always converted: nothing short of its glyphs' ink can show that.
std::optional<Found> Search(const FontFacePtr& face, const Font& font, double refusedStrikeBytes, bool keep) {
  const int sign = font.Size < 0 ? -1 : 1;
  const int refused = std::abs(font.Size);
  // The search's answer is the largest size asked about that fits: its conversion is kept.
  Found found;
  std::map<int, bool> answers;
  std::optional<int> measured;  // an estimate from the last conversion that made a strike
  const auto ask = [&](int size, bool mayProve) {
    if (const auto known = answers.find(size); known != answers.end()) return known->second;
    Font trial = font;
    trial.Size = sign * size;
    if (mayProve) {
      if (std::optional<std::string> name = ProvenToFit(face, trial)) {
        if (size > found.kept.size) found = {{size, nullptr, Bitmap()}, std::move(*name)};
        return answers[size] = true;
      }
    }
    Bitmap strike;
    FontRecordPtr record = ConvertIfFits(face, trial, strike);
    if (const auto estimate = EstimateFittingSize(size, StrikeBytes(strike))) measured = estimate;
    answers[size] = record != nullptr;
    if (record && size > found.kept.size) {
      found.faceName = RecordFaceName(record->header.faceName);
      found.kept = {size, keep ? std::move(record) : nullptr, keep ? std::move(strike) : Bitmap()};
    }
    return answers[size];
  };
  // The bound costs a good part of a conversion; it is worth asking only of sizes that the
  // estimate expects to fit.
  int likelyFit = 0;
  const auto fits = [&](int size) { return ask(size, !keep && size <= likelyFit); };
  // Without the refused size's strike (the window asks with none; a font refused before
  // its glyphs were measured) nothing tells where to start: a first question at a quarter
  // of the size, cheap and all but sure to convert, measures one.
  // When even that size does not fit, the answer lies below it.
  int above = refused;  // a size that does not fit
  std::optional<int> estimate = EstimateFittingSize(refused, refusedStrikeBytes);
  if (!estimate && refused >= 2) {
    const int quarter = std::max(1, refused / 4);
    // Converted, to measure its strike, even when the bound would prove it.
    if (!ask(quarter, false)) above = quarter;
    estimate = measured;
  }
  likelyFit = estimate.value_or(above / 2);
  const auto largest = LargestFittingSize(above, fits, estimate);
  if (!largest || found.kept.size != *largest) return std::nullopt;
  found.kept.size *= sign;
  return found;
}

}  // namespace

std::optional<FittingConversion> LargestConversionThatFits(const FontFacePtr& face,
                                                           const Font& font,
                                                           double refusedStrikeBytes) {
  std::optional<Found> found = Search(face, font, refusedStrikeBytes, true);
  if (!found) return std::nullopt;
  return std::move(found->kept);
}

std::optional<FittingSize> LargestFittingSizeOf(const FontFacePtr& face, const Font& font,
                                                double refusedStrikeBytes) {
  const std::optional<Found> found = Search(face, font, refusedStrikeBytes, false);
  if (!found) return std::nullopt;
  return FittingSize{found->kept.size, found->faceName};
}

std::optional<int> LargestSizeThatFits(const FontFacePtr& face, const Font& font) {
  const auto found = LargestFittingSizeOf(face, font, 0);
  if (!found) return std::nullopt;
  return found->size;
}

std::optional<int> LargestSizeThatFits(const Font& font) {
  return LargestSizeThatFits(OpenFontFace(font), font);
}

std::string LargestFitSentence(const std::string& faceName, int size) {
  const char* what = size < 0 ? "cell height" : "size";
  return std::string("The largest ") + what + " of " + faceName + " that fits is " +
         std::to_string(std::abs(size)) + (std::abs(size) == 1 ? " point." : " points.");
}

}  // namespace trichrome
