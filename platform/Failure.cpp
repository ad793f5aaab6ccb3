// SPDX-License-Identifier: MIT
#include "platform/Failure.h"

#include <utility>

namespace trichrome {

// The message becomes the chain's first entry, so what() still returns it after Then appends
// others.
Failure::Failure(FailureKind kind, int code, std::string message)
    : value(code), messages{std::move(message)}, kind(kind) {}

const char* Failure::what() const noexcept {
  // A default-constructed Failure has an empty chain, where front() would be undefined.
  return messages.empty() ? "The step failed without saying why." : messages.front().c_str();
}

Failure Failure::Then(int code, std::string message) && {
  value = code;
  messages.push_back(std::move(message));
  // *this is an lvalue even here; without the move the chain would be copied.
  return std::move(*this);
}

Failure LimitFailure(FormatLimit limit, long long value, int code, std::string message) {
  Failure failure(FailureKind::FormatLimit, code, std::move(message));
  failure.limit = limit;
  failure.limitValue = value;
  return failure;
}

}  // namespace trichrome
