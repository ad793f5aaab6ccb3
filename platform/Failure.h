#pragma once

namespace trichrome {

// The integer failure code that a routine raises after its message has been shown.
// A code identifies a failure within the routine that raised it only.
struct FailureCode {
  int value;
};

}  // namespace trichrome
