// SPDX-License-Identifier: MIT
#include "cli/Output.h"

namespace trichrome::cli {

void StdioOutput::Write(std::string_view text) {
  if (text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

bool StdioOutput::Flush() {
  if (std::fflush(file_) != 0 || std::ferror(file_)) failed_ = true;
  return !failed_;
}

bool FlushedStandardOutput(Output& out, Output& err, std::string_view program) {
  if (out.Flush()) return true;
  err << program << ": could not write to standard output\n";
  return false;
}

}  // namespace trichrome::cli
