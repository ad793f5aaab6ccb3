// SPDX-License-Identifier: MIT
#include "platform/MessageHook.h"

#include "platform/Failure.h"

#include <cstdio>
#include <utility>

namespace trichrome {
namespace {

// One sink per thread: conversions that run side by side each report to their own.
MessageSink& CurrentSink() {
  thread_local MessageSink sink;
  return sink;
}

}  // namespace

void ShowMessage(const std::string& text, const std::string& caption) {
  if (const MessageSink& sink = CurrentSink()) {
    sink(caption, text);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void ShowAndRaise(const std::string& message, int code, FailureKind kind) {
  Failure failure;
  failure.kind = kind;
  ShowAndRaise(message, code, std::move(failure));
}

void ShowAndRaiseLimit(const std::string& message, int code, FormatLimit limit, long long value) {
  Failure failure;
  failure.kind = FailureKind::FormatLimit;
  failure.limit = limit;
  failure.limitValue = value;
  ShowAndRaise(message, code, std::move(failure));
}

void ShowAndRaise(const std::string& message, int code, Failure earlier) {
  ShowMessage(message);
  earlier.value = code;
  earlier.messages.push_back(message);
  throw earlier;
}

ScopedMessageSink::ScopedMessageSink(MessageSink sink)
    : previous_(std::exchange(CurrentSink(), std::move(sink))) {}

ScopedMessageSink::~ScopedMessageSink() { CurrentSink() = std::move(previous_); }

}  // namespace trichrome
