#include "pdb/LargestFit.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <string_view>

#include "font/WriteFont.h"
#include "pdb/DatabaseLayout.h"
#include "platform/MessageHook.h"

namespace trichrome {

bool RefusedForLimits(const FailureCode& failure) {
  constexpr std::string_view kAsk = "Choose a smaller size.";
  for (const std::string& message : failure.messages) {
    if (std::string_view(message).ends_with(kAsk)) return true;
  }
  return false;
}

bool FitsFontDatabase(const FontFacePtr& face, const Font& font) {
  ScopedMessageSink quiet([](const std::string&, const std::string&) {});
  try {
    Bitmap strike;
    const FontRecordPtr record = WriteFont(face, font, strike);
    return RecordSize(*record, strike) <= kMaxRecordSize;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    // Whatever refused this size, it does not fit.
    return false;
  }
}

std::optional<int> LargestFittingSize(int refused, const std::function<bool(int)>& fits) {
  // Halving from the refused size finds one that fits; the smallest sizes can fail for
  // reasons of their own (a cell under a pixel), so the search does not start from 1.
  int high = refused, low = refused / 2;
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

std::optional<int> LargestSizeThatFits(const FontFacePtr& face, const Font& font) {
  const int sign = font.Size < 0 ? -1 : 1;
  const auto largest = LargestFittingSize(std::abs(font.Size), [&](int size) {
    Font trial = font;
    trial.Size = sign * size;
    return FitsFontDatabase(face, trial);
  });
  if (!largest) return std::nullopt;
  return sign * *largest;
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
