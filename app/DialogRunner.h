#pragma once

#include <optional>
#include <string>

#include "platform/Font.h"

namespace trichrome {

// The icon of a message box.
enum class BoxIcon { None, Error };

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

  // Opens the next save dialogs in `folder` (file system encoding), as remembered from the
  // last run.
  virtual void StartSavesIn(const std::string& folder) = 0;

  // Shows a modal box with one OK button and returns when it is closed. A box without an
  // icon carries a conversion or writing routine's message and belongs to no window.
  virtual void ShowBox(const std::string& caption, const std::string& text, BoxIcon icon) = 0;
};

}  // namespace trichrome
