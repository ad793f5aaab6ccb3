#include "platform/MessageHook.h"

#include "platform/Failure.h"

#include <cstdio>
#include <utility>

namespace trichrome {
namespace {

MessageSink& CurrentSink() {
  static MessageSink sink;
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

void ShowAndRaise(const std::string& message, int code) {
  ShowMessage(message);
  throw FailureCode{code};
}

ScopedMessageSink::ScopedMessageSink(MessageSink sink)
    : previous_(std::exchange(CurrentSink(), std::move(sink))) {}

ScopedMessageSink::~ScopedMessageSink() { CurrentSink() = std::move(previous_); }

}  // namespace trichrome
