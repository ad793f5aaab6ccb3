// SPDX-License-Identifier: MIT
// The glyph cache's index: every glyph put in is found again with its slot, past the table's
// first size and at indexes that share a home, and nothing else is found.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/GlyphSlots.h"

namespace trichrome {
namespace {

TEST(GlyphSlots, FindsWhatWasPutInAcrossGrowthAndNothingElse) {
  GlyphSlots slots;
  slots.Reset(65535);
  EXPECT_TRUE(slots.InFace(65534));
  EXPECT_FALSE(slots.InFace(65535));
  // 1,000 glyphs, every 61st index: four times the first table's half.
  for (int k = 0; k < 1000; ++k) slots.Insert(static_cast<std::uint16_t>(k * 61 % 65535), k);
  for (int k = 0; k < 1000; ++k) {
    const std::int32_t* slot = slots.Find(static_cast<std::uint16_t>(k * 61 % 65535));
    ASSERT_NE(slot, nullptr) << k;
    EXPECT_EQ(*slot, k);
  }
  EXPECT_EQ(slots.Find(1), nullptr);
  slots.Reset(10);
  EXPECT_EQ(slots.Find(0), nullptr);
  EXPECT_FALSE(slots.InFace(10));
}

}  // namespace
}  // namespace trichrome
