// SPDX-License-Identifier: MIT
#include "platform/Font.h"

namespace trichrome {

const char* HintingName(Hinting hinting) {
  switch (hinting) {
    case Hinting::Native: return "native";
    case Hinting::Auto: return "auto";
    case Hinting::None: return "none";
  }
  return "native";
}

bool ParseHinting(const std::string& name, Hinting& hinting) {
  for (Hinting h : {Hinting::Native, Hinting::Auto, Hinting::None}) {
    if (name == HintingName(h)) {
      hinting = h;
      return true;
    }
  }
  return false;
}

}  // namespace trichrome
