// SPDX-License-Identifier: MIT
#include "app/TopLevel.h"

#include <QGuiApplication>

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

}  // namespace trichrome
