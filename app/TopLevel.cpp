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

namespace {

// What one catch makes of a failure: the Failure it is, if it is one, and its words.
struct Caught {
  std::optional<Failure> failure;
  std::optional<std::string> words;
};

Caught Catch(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    const auto* refused = dynamic_cast<const Failure*>(&e);
    return {refused ? std::optional<Failure>(*refused) : std::nullopt, std::string(e.what())};
  } catch (...) {
    return {};
  }
}

}  // namespace

std::optional<std::string> FailureWords(const std::exception_ptr& failure) { return Catch(failure).words; }

std::string FailureText(const std::exception_ptr& failure) {
  return FailureWords(failure).value_or(kUnhandledFailureText);
}

FailureReport ReportOf(const std::exception_ptr& failure) {
  const Caught caught = Catch(failure);
  FailureReport report;
  if (const std::optional<Failure>& refused = caught.failure) {
    report.messages = refused->warnings;
    report.messages.insert(report.messages.end(), refused->messages.begin(), refused->messages.end());
    if (refused->kind == FailureKind::FontNotInstalled) {
      report.suggestion = refused->suggestion;
    } else {
      report.largestFit = refused->largestFit;
    }
  } else if (caught.words) {
    report.messages = {*caught.words};
  }
  return report;
}

std::vector<std::string> SaveFailureReasons(const std::exception_ptr& failure) {
  const Caught caught = Catch(failure);
  const std::optional<Failure>& refused = caught.failure;
  if (!refused) return {caught.words.value_or(kUnhandledFailureText)};
  if (refused->messages.empty()) return {kUnhandledFailureText};
  // The read-back's difference: a failure to read that no file operation raised.
  if (refused->kind == FailureKind::ReadFailure && refused->reason.empty()) {
    std::vector<std::string> reasons = {"The saved file does not read back as written: " + refused->messages.front()};
    reasons.insert(reasons.end(), refused->messages.begin() + 1, refused->messages.end());
    return reasons;
  }
  return refused->messages;
}

}  // namespace trichrome
