// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace trichrome::cli {

// Where a command prints: its standard output or error, or a string that collects what a
// conversion prints until it is its turn. Text and whole numbers only, in decimal, formatted
// by hand or with std::to_chars: the programs print nothing through the C++ streams, whose
// locale set-up every process would otherwise pay for at start.
class Output {
 public:
  virtual ~Output() = default;

  virtual void Write(std::string_view text) = 0;

  // True when everything written so far has reached its destination.
  virtual bool Flush() { return true; }

  // The system's words for why a write failed ("No space left on device"); empty when
  // nothing failed or the destination has none.
  virtual std::string FailureReason() const { return {}; }

  Output& operator<<(std::string_view text) {
    Write(text);
    return *this;
  }
  Output& operator<<(const char* text) { return *this << std::string_view(text); }
  Output& operator<<(const std::string& text) { return *this << std::string_view(text); }
  Output& operator<<(char c) { return *this << std::string_view(&c, 1); }
  // Neither would print as a stream prints it; say what is meant instead.
  Output& operator<<(bool) = delete;
  Output& operator<<(std::floating_point auto) = delete;

  template <std::integral Number>
    requires(!std::is_same_v<Number, char> && !std::is_same_v<Number, bool> &&
             !std::is_same_v<Number, signed char> && !std::is_same_v<Number, unsigned char>)
  Output& operator<<(Number number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
  }
};

// Collects what is printed.
class StringOutput final : public Output {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  const std::string& Text() const { return text_; }
  std::string& Text() { return text_; }

 private:
  std::string text_;
};

// A C stdio stream: stdout (buffered) or stderr (not).
class StdioOutput final : public Output {
 public:
  explicit StdioOutput(std::FILE* file) : file_(file) {}
  void Write(std::string_view text) override;
  bool Flush() override;
  std::string FailureReason() const override;

 private:
  std::FILE* file_;
  int failure_ = 0;  // the errno of the first write or flush that failed; 0: none
};

// Flushes what a command printed on `out`, its standard output. False, after saying so on
// `err` as "PROGRAM: could not write to standard output", when that could not be written (a
// full disk): what the user asked for is lost, and the command must not report success.
// Here rather than beside the conversion, so that trichrome-inspect, which calls it too,
// does not link the conversion service and the eye model with it.
bool FlushedStandardOutput(Output& out, Output& err, std::string_view program);

}  // namespace trichrome::cli
