// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace trichrome {

// 70123 as "70,123", for messages.
inline std::string WithThousands(std::size_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace trichrome
