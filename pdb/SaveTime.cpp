// SPDX-License-Identifier: MIT
#include "pdb/SaveTime.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>

#include "pdb/DatabaseLayout.h"
#include "pdb/FailureCodes.h"
#include "platform/Failure.h"

namespace trichrome {
namespace {

constexpr std::uint64_t kLatestEpochSeconds =
    std::numeric_limits<std::uint32_t>::max() - std::uint64_t{kPalmEpochOffset};

[[noreturn]] void RefuseSourceDateEpoch(std::string_view value, const std::string& why) {
  throw Failure(FailureKind::BadUsage, kSaveFontFailed, "SOURCE_DATE_EPOCH is \"" + std::string(value) + "\"; " + why);
}

// Seconds since 1970 from SOURCE_DATE_EPOCH: decimal digits only, no sign, no blanks.
std::uint64_t ParseSourceDateEpoch(std::string_view value) {
  if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
    RefuseSourceDateEpoch(value, "it must be a whole number of seconds since 1970.");
  }
  std::uint64_t seconds = 0;
  const auto result = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (result.ec != std::errc() || seconds > kLatestEpochSeconds) {
    RefuseSourceDateEpoch(value, "a font database holds dates up to " +
                                     std::to_string(kLatestEpochSeconds) +
                                     " seconds since 1970 (February 2040).");
  }
  return seconds;
}

}  // namespace

std::uint32_t SaveTime() {
  if (const char* value = std::getenv("SOURCE_DATE_EPOCH")) {
    return static_cast<std::uint32_t>(ParseSourceDateEpoch(value) + kPalmEpochOffset);
  }
  // The clock's value wraps at 32 bits, as the handheld's own clock does.
  const auto now = static_cast<std::uint64_t>(std::time(nullptr));
  return static_cast<std::uint32_t>(now + kPalmEpochOffset);
}

}  // namespace trichrome
