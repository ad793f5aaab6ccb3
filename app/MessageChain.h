// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "app/DialogRunner.h"

namespace trichrome {

// One box for a chain of messages: the first, which names the cause, as the text, the rest
// under the details, one a line. An empty chain gives an empty text.
BoxText ChainBox(const std::string& caption, const std::vector<std::string>& chain, BoxIcon icon);

}  // namespace trichrome
