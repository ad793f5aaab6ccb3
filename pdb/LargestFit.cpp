#include "pdb/LargestFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <exception>
#include <new>

#include "font/WriteFont.h"
#include "pdb/DatabaseLayout.h"
#include "platform/MessageHook.h"

namespace trichrome {

namespace {

// A conversion of `font` from the held face whose record fits a font database, or none.
// Its messages are shown nowhere.
FontRecordPtr ConvertIfFits(const FontFacePtr& face, const Font& font, Bitmap& strike) {
  ScopedMessageSink quiet([](const std::string&, const std::string&) {});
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

std::optional<FittingConversion> LargestConversionThatFits(const FontFacePtr& face,
                                                           const Font& font,
                                                           double refusedStrikeBytes) {
  const int sign = font.Size < 0 ? -1 : 1;
  const int refused = std::abs(font.Size);
  // The search's answer is the largest size asked about that fits: its conversion is kept.
  FittingConversion kept;
  std::map<int, bool> answers;
  std::optional<int> measured;  // an estimate from the last conversion that made a strike
  const auto fits = [&](int size) {
    if (const auto known = answers.find(size); known != answers.end()) return known->second;
    Font trial = font;
    trial.Size = sign * size;
    Bitmap strike;
    FontRecordPtr record = ConvertIfFits(face, trial, strike);
    if (const auto estimate = EstimateFittingSize(size, StrikeBytes(strike))) measured = estimate;
    answers[size] = record != nullptr;
    if (record && size > kept.size) kept = {size, std::move(record), std::move(strike)};
    return answers[size];
  };
  // Without the refused size's strike (the window asks with none; a font refused before
  // its glyphs were measured) nothing tells where to start: a first question at a quarter
  // of the size, cheap and all but sure to convert, measures one.
  // When even that size does not fit, the answer lies below it.
  int above = refused;  // a size that does not fit
  std::optional<int> estimate = EstimateFittingSize(refused, refusedStrikeBytes);
  if (!estimate && refused >= 2) {
    const int quarter = std::max(1, refused / 4);
    if (!fits(quarter)) above = quarter;
    estimate = measured;
  }
  const auto largest = LargestFittingSize(above, fits, estimate);
  if (!largest || kept.size != *largest) return std::nullopt;
  kept.size *= sign;
  return kept;
}

std::optional<int> LargestSizeThatFits(const FontFacePtr& face, const Font& font) {
  const auto found = LargestConversionThatFits(face, font, 0);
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
