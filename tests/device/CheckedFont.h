// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TriChromeDraw.h"

namespace trichrome::test {

inline const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// The checked font of `record`, which must outlive it.
inline TcFont CheckedFont(const std::string& record) {
  TcFont font{};
  EXPECT_EQ(TcCheckFont(Bytes(record), record.size(), &font), TC_OK);
  return font;
}

}  // namespace trichrome::test
