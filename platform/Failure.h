#pragma once

#include <exception>
#include <string>
#include <vector>

namespace trichrome {

// The integer failure code that a routine raises after its message has been shown.
// A code identifies a failure within the routine that raised it only; `messages` holds
// the texts shown on the way to it, the cause first and the raising routine's own last,
// so that a caller without a message sink can still tell the user why.
struct FailureCode {
  int value;
  std::vector<std::string> messages;
};

// Shows the message through the message hook (caption "Error"), then raises the code
// with the message as its whole chain.
[[noreturn]] void ShowAndRaise(const std::string& message, int code);

// For a routine that fails because a routine it called failed: shows its own message,
// then raises the code with the chain `earlier` (already shown) followed by the message.
[[noreturn]] void ShowAndRaise(const std::string& message, int code, std::vector<std::string> earlier);

// The messages that a caught exception carries: a FailureCode's chain, or the what() of
// any other std::exception; empty for anything else or a null pointer.
std::vector<std::string> MessagesOf(const std::exception_ptr& error);

}  // namespace trichrome
