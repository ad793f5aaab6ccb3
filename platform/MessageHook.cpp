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

void ShowAndRaise(const std::string& message, int code) { ShowAndRaise(message, code, {}); }

void ShowAndRaise(const std::string& message, int code, std::vector<std::string> earlier) {
  ShowMessage(message);
  earlier.push_back(message);
  throw FailureCode{code, std::move(earlier)};
}

std::vector<std::string> MessagesOf(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const FailureCode& failure) {
    return failure.messages;
  } catch (const std::exception& other) {
    return {other.what()};
  } catch (...) {
  }
  return {};
}

ScopedMessageSink::ScopedMessageSink(MessageSink sink)
    : previous_(std::exchange(CurrentSink(), std::move(sink))) {}

ScopedMessageSink::~ScopedMessageSink() { CurrentSink() = std::move(previous_); }

}  // namespace trichrome
