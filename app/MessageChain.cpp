// SPDX-License-Identifier: MIT
#include "app/MessageChain.h"

namespace trichrome {

BoxText ChainBox(const std::string& caption, const std::vector<std::string>& chain, BoxIcon icon) {
  BoxText box;
  box.caption = caption;
  box.icon = icon;
  if (chain.empty()) return box;
  box.text = chain.front();
  for (std::size_t i = 1; i < chain.size(); ++i) {
    if (i > 1) box.details += '\n';
    box.details += chain[i];
  }
  return box;
}

}  // namespace trichrome
