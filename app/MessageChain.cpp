// SPDX-License-Identifier: MIT
#include "app/MessageChain.h"

#include <utility>

namespace trichrome {

MessageChain::MessageChain()
    : sink_([this](const std::string&, const std::string& text) { messages_.push_back(text); }) {}

std::vector<std::string> MessageChain::Take() { return std::exchange(messages_, {}); }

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
