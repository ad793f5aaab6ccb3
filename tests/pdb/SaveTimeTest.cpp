// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pdb/SaveTime.h"
#include "platform/Failure.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

struct EpochCase {
  std::string value;
  std::optional<std::uint32_t> time;  // nothing: refused
};

class SaveTimeFromSourceDateEpoch : public testing::TestWithParam<EpochCase> {};

TEST_P(SaveTimeFromSourceDateEpoch, TakesPlainDecimalSecondsOnly) {
  const EpochCase& c = GetParam();
  test::ScopedEnv epoch("SOURCE_DATE_EPOCH", c.value);

  if (c.time) {
    EXPECT_EQ(SaveTime(), *c.time);
    return;
  }
  try {
    SaveTime();
    FAIL() << "accepted";
  } catch (const FailureCode& failure) {
    EXPECT_EQ(failure.value, 3);
    EXPECT_EQ(failure.kind, FailureKind::BadUsage);
    ASSERT_EQ(failure.messages.size(), 1u);
    EXPECT_EQ(failure.messages[0].rfind("SOURCE_DATE_EPOCH is \"" + c.value + "\"; ", 0), 0u) << failure.messages[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, SaveTimeFromSourceDateEpoch,
    testing::Values(EpochCase{"0", 2082844800u}, EpochCase{"1700000000", 3782844800u},
                    EpochCase{"0001", 2082844801u},
                    // The last second that 32 bits hold, and the one after it.
                    EpochCase{"2212122495", 0xFFFFFFFFu}, EpochCase{"2212122496", std::nullopt},
                    EpochCase{"99999999999999999999999", std::nullopt}, EpochCase{"", std::nullopt},
                    EpochCase{"-1", std::nullopt}, EpochCase{"+1", std::nullopt},
                    EpochCase{" 1", std::nullopt}, EpochCase{"1 ", std::nullopt},
                    EpochCase{"1.5", std::nullopt}, EpochCase{"1e9", std::nullopt},
                    EpochCase{"now", std::nullopt}));

}  // namespace
}  // namespace trichrome
