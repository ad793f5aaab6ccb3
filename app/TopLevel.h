// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace trichrome {

// The application's title: the name the desktop shows for it and the caption of the boxes
// that report a failure no command handled.
inline constexpr char kApplicationTitle[] = "Tri Chrome Converter";

// What a failure without words of its own is reported as.
inline constexpr char kUnhandledFailureText[] = "The command failed and could not be completed.";

// Gives the running application its title. Call once the QApplication exists.
void SetApplicationTitle();

// The title that SetApplicationTitle gave, as the caption of a top-level report.
std::string ApplicationTitle();

// The text that reports `failure`: a std::exception's what(), else kUnhandledFailureText.
std::string FailureText(const std::exception_ptr& failure);

// A std::exception's what() (a Failure's cause); nothing for a failure without words.
std::optional<std::string> FailureWords(const std::exception_ptr& failure);

// A failure as the window says it.
struct FailureReport {
  // A Failure's warnings, said before it failed, then its chain, the cause first; another
  // exception's what(); nothing for a failure without words.
  std::vector<std::string> messages;
  // A family that is not installed: the installed families near its name.
  std::optional<std::string> suggestion;
  // A size refused for the format's limits: the largest size that fits, when one does.
  std::optional<int> largestFit;
};
FailureReport ReportOf(const std::exception_ptr& failure);

// What "Error saving font data." says of a failed save: the writer's messages or the file's
// failure; for a file that does not read back as written that and the first difference,
// then the reader's messages. Never empty.
std::vector<std::string> SaveFailureReasons(const std::exception_ptr& failure);

}  // namespace trichrome
