// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "app/DialogRunner.h"

class QFileDialog;
class QWidget;

namespace trichrome {

class FontDialog;

// Hides the completion list of a file dialog's name box, which Qt leaves on screen when the
// dialog closes while it shows (a typed path, then Return).
void HideCompletions(QFileDialog& dialog);

// The real dialogs and message boxes. The font dialog (`dlgFont`), the save dialog
// (`dlgSaveFontData`) and the open dialog (`dlgOpenDatabase`) are made once, when first run,
// as children of the owner window, over which they open; they keep their state between
// runs, as the directory last visited.
class QtDialogRunner : public DialogRunner {
 public:
  // `owner` must outlive the runner.
  explicit QtDialogRunner(QWidget* owner);

  std::optional<Font> ChooseFont(const Font& current) override;
  std::optional<std::string> ChooseSaveFile(const std::string& proposed) override;
  std::optional<std::string> ChooseDatabaseFile() override;
  void StartSavesIn(const std::string& folder) override;
  void StartOpensIn(const std::string& folder) override;
  bool ShowBox(const BoxText& box) override;

  // Makes every dialog now rather than when first run, so that it can be looked at.
  void MakeDialogs();

 private:
  FontDialog& FontDlg();
  QFileDialog& SaveDlg();
  QFileDialog& OpenDlg();

  QWidget* owner_;
  FontDialog* dlgFont = nullptr;           // owned by owner_; made when first needed
  QFileDialog* dlgSaveFontData = nullptr;  // owned by owner_; made when first needed
  QFileDialog* dlgOpenDatabase = nullptr;  // owned by owner_; made when first needed
  QString saveFolder_;                     // where the save dialog starts; empty: Qt's choice
  QString openFolder_;                     // where the open dialog starts
};

}  // namespace trichrome
