#include <gtest/gtest.h>

#include "pdb/ByteOrder.h"

namespace trichrome {
namespace {

TEST(ByteOrder, SwapReversesTheBytes) {
  EXPECT_EQ(SwapWord(0x0100), 0x0001);
  EXPECT_EQ(SwapWord(0xABCD), 0xCDAB);
  EXPECT_EQ(SwapLong(0x00000056u), 0x56000000u);
  EXPECT_EQ(SwapLong(0x01020304u), 0x04030201u);
  EXPECT_EQ(SwapLong(SwapLong(0xB7C07A80u)), 0xB7C07A80u);
}

}  // namespace
}  // namespace trichrome
