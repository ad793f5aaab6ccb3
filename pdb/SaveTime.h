// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace trichrome {

// The time value of a save: seconds since 1904-01-01 00:00 UTC, as an unsigned 32-bit
// number. From the clock, or, when the environment variable SOURCE_DATE_EPOCH is set, from
// its seconds since 1970, so that a build can make identical files. A value that is not a
// plain decimal number, or lies past what 32 bits hold (February 2040), raises, with a message,
// FailureCode 3.
std::uint32_t SaveTime();

}  // namespace trichrome
