// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "app/DialogRunner.h"
#include "platform/MessageHook.h"

namespace trichrome {

// The routines' messages during one command of the window, collected in order instead of
// shown one box each, so that the command can say everything in one box.
class MessageChain {
 public:
  // Collects every message shown through the message hook while the chain lives.
  MessageChain();
  MessageChain(const MessageChain&) = delete;
  MessageChain& operator=(const MessageChain&) = delete;

  bool Empty() const { return messages_.empty(); }
  // The messages collected so far, oldest first; the chain is empty afterwards.
  std::vector<std::string> Take();

 private:
  std::vector<std::string> messages_;
  ScopedMessageSink sink_;
};

// One box for a chain of messages: the first, which names the cause, as the text, the rest
// under the details, one a line. An empty chain gives an empty text.
BoxText ChainBox(const std::string& caption, const std::vector<std::string>& chain, BoxIcon icon);

}  // namespace trichrome
