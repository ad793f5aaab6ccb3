// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "platform/Font.h"

namespace trichrome {

// The icon of a message box.
enum class BoxIcon { None, Warning, Error };

// What a message box says. Texts are UTF-8 and shown as plain text.
struct BoxText {
  std::string caption;
  std::string text;     // the first thing the user reads: what happened, or its cause
  std::string beneath;  // a second paragraph under the text, such as the system's reason
  std::string details;  // the rest, behind the box's details button; one item a line
  BoxIcon icon = BoxIcon::None;
  std::string choice;  // a second button beside OK that offers a way out; empty: OK only
};

// Runs the main window's modal dialogs and message boxes. The window asks through this
// interface so that tests can answer in the user's place. Texts are UTF-8.
class DialogRunner {
 public:
  virtual ~DialogRunner() = default;

  // Runs the font dialog, opened on `current`. The confirmed font, or nothing on cancel.
  virtual std::optional<Font> ChooseFont(const Font& current) = 0;

  // Runs the save dialog with its file name set to `proposed` (a name without a folder).
  // The full path of the confirmed file in the file system's encoding, or nothing on cancel.
  virtual std::optional<std::string> ChooseSaveFile(const std::string& proposed) = 0;

  // Runs the open dialog for a font database. The full path of the chosen file in the file
  // system's encoding, or nothing on cancel.
  virtual std::optional<std::string> ChooseDatabaseFile() = 0;

  // Opens the next save dialogs in `folder` (file system encoding), as remembered from the
  // last run.
  virtual void StartSavesIn(const std::string& folder) = 0;

  // Opens the next open dialogs for a database in `folder` (file system encoding), as
  // remembered from the last run.
  virtual void StartOpensIn(const std::string& folder) = 0;

  // Shows a modal box and returns when it is closed: true when the user took the box's
  // choice, false for OK or closing it. A box with an icon opens over the window; one
  // without belongs to no window.
  virtual bool ShowBox(const BoxText& box) = 0;
};

}  // namespace trichrome
