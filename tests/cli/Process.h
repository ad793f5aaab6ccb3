// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace trichrome::test {

// How a finished process ended and what it printed.
struct ProcessResult {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// How to start it.
struct ProcessSetup {
  std::string folder = ".";                                             // working folder
  std::vector<std::pair<std::string, std::optional<std::string>>> env;  // set, or unset
  std::optional<rlim_t> fileSizeLimit;  // bytes a file may reach, as on a nearly full disk
};

// Runs `program` with `args` and waits for it; its output is caught through files.
inline ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                                const ProcessSetup& setup = {}) {
  TempFolder capture;
  const std::string outPath = capture.File("out"), errPath = capture.File("err");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    if (::chdir(setup.folder.c_str()) != 0) ::_exit(126);
    for (const auto& [name, value] : setup.env) {
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    if (setup.fileSizeLimit) {
      // A write past the limit then fails with EFBIG instead of killing the process.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{*setup.fileSizeLimit, *setup.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, ReadFile(outPath), ReadFile(errPath)};
}

// The last line of a text, without its line break.
inline std::string LastLine(const std::string& text) {
  std::string trimmed = text;
  while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
  return trimmed.substr(trimmed.rfind('\n') + 1);
}

}  // namespace trichrome::test

namespace trichrome {

// The programs the process tests run, as this build made them.
inline const std::string kConvert = TRICHROME_CONVERT_EXE;
inline const std::string kReader = TRICHROME_READER_EXE;

}  // namespace trichrome
