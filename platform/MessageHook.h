// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

namespace trichrome {

// Receives every message of the conversion and writing routines: a caption and a text.
// The window shows a modal box, the command line prints a line on stderr, tests record.
using MessageSink = std::function<void(const std::string& caption, const std::string& text)>;

// Shows a message through the sink installed on the calling thread and returns when the
// sink returns. Without a sink the message goes to stderr as "caption: text".
void ShowMessage(const std::string& text, const std::string& caption = "Error");

// Installs a sink on the calling thread for as long as the object lives; the thread's
// previous sink comes back afterwards. Each thread has its own sink, so a conversion on one
// thread never shows its messages in another's sink. Create and destroy it on one thread.
class ScopedMessageSink {
 public:
  explicit ScopedMessageSink(MessageSink sink);
  ~ScopedMessageSink();
  ScopedMessageSink(const ScopedMessageSink&) = delete;
  ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

 private:
  MessageSink previous_;
};

}  // namespace trichrome
