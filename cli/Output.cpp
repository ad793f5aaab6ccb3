// SPDX-License-Identifier: MIT
#include "cli/Output.h"

#include <cerrno>
#include <cstring>

namespace trichrome::cli {

void StdioOutput::Write(std::string_view text) {
  if (text.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() && failure_ == 0) failure_ = errno ? errno : EIO;
}

bool StdioOutput::Flush() {
  errno = 0;
  if ((std::fflush(file_) != 0 || std::ferror(file_)) && failure_ == 0) failure_ = errno ? errno : EIO;
  return failure_ == 0;
}

std::string StdioOutput::FailureReason() const { return failure_ ? std::strerror(failure_) : ""; }

bool FlushedStandardOutput(Output& out, Output& err, std::string_view program) {
  if (out.Flush()) return true;
  err << program << ": could not write to standard output\n";
  return false;
}

}  // namespace trichrome::cli
