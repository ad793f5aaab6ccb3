// SPDX-License-Identifier: MIT
#include "app/TopLevel.h"

#include <QGuiApplication>

#include "platform/Failure.h"

namespace trichrome {

void SetApplicationTitle() {
  // The application name rather than the display name: Qt appends a display name to every
  // window's caption on X11, and the main window's caption is its own.
  QGuiApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
}

std::string ApplicationTitle() { return QGuiApplication::applicationDisplayName().toStdString(); }

std::optional<std::string> FailureWords(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return std::string(e.what());
  } catch (...) {
    return std::nullopt;
  }
}

std::string FailureText(const std::exception_ptr& failure) {
  return FailureWords(failure).value_or(kUnhandledFailureText);
}

FailureReport ReportOf(const std::exception_ptr& failure) {
  FailureReport report;
  try {
    std::rethrow_exception(failure);
  } catch (const Failure& refused) {
    report.messages = refused.warnings;
    report.messages.insert(report.messages.end(), refused.messages.begin(), refused.messages.end());
    if (refused.kind == FailureKind::FontNotInstalled) {
      report.suggestion = refused.suggestion;
    } else {
      report.largestFit = refused.largestFit;
    }
  } catch (...) {
    if (std::optional<std::string> words = FailureWords(std::current_exception())) report.messages = {*words};
  }
  return report;
}

std::vector<std::string> SaveFailureReasons(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Failure& refused) {
    if (refused.messages.empty()) return {kUnhandledFailureText};
    // The read-back's difference: a failure to read that no file operation raised.
    if (refused.kind == FailureKind::ReadFailure && refused.reason.empty()) {
      std::vector<std::string> reasons = {"The saved file does not read back as written: " +
                                          refused.messages.front()};
      reasons.insert(reasons.end(), refused.messages.begin() + 1, refused.messages.end());
      return reasons;
    }
    return refused.messages;
  } catch (...) {
    return {FailureText(std::current_exception())};
  }
}

}  // namespace trichrome
