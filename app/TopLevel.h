// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <optional>
#include <string>

namespace trichrome {

// The application's title: the name the desktop shows for it and the caption of the boxes
// that report a failure no command handled.
inline constexpr char kApplicationTitle[] = "Tri Chrome Converter";

// What a failure without words of its own (an integer failure code) is reported as.
inline constexpr char kUnhandledFailureText[] = "The command failed and could not be completed.";

// Gives the running application its title. Call once the QApplication exists.
void SetApplicationTitle();

// The title that SetApplicationTitle gave, as the caption of a top-level report.
std::string ApplicationTitle();

// The text that reports `failure`: a std::exception's what(), else kUnhandledFailureText.
std::string FailureText(const std::exception_ptr& failure);

// A std::exception's what(); nothing for a failure without words (an integer code).
std::optional<std::string> FailureWords(const std::exception_ptr& failure);

}  // namespace trichrome
