#pragma once

#include <string>

namespace trichrome {

// The integer failure code that a routine raises after its message has been shown.
// A code identifies a failure within the routine that raised it only.
struct FailureCode {
  int value;
};

// Shows the message through the message hook (caption "Error"), then raises the code.
[[noreturn]] void ShowAndRaise(const std::string& message, int code);

}  // namespace trichrome
