// SPDX-License-Identifier: MIT
#include "app/QtDialogRunner.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/FontDialog.h"

namespace trichrome {

QtDialogRunner::QtDialogRunner(QWidget* owner) : owner_(owner) {}

void QtDialogRunner::MakeDialogs() {
  FontDlg();
  SaveDlg();
  OpenDlg();
}

// Each dialog is made when first needed: making them costs more than the whole window, at
// start and again at exit, and most runs use one or two of them.
FontDialog& QtDialogRunner::FontDlg() {
  if (!dlgFont) dlgFont = new FontDialog(owner_);
  return *dlgFont;
}

QFileDialog& QtDialogRunner::SaveDlg() {
  if (dlgSaveFontData) return *dlgSaveFontData;
  dlgSaveFontData = new QFileDialog(owner_);
  dlgSaveFontData->setObjectName(QStringLiteral("dlgSaveFontData"));
  dlgSaveFontData->setAcceptMode(QFileDialog::AcceptSave);
  dlgSaveFontData->setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog everywhere: its name filters ignore case, so "*.pdb" also lists
  // FONT.PDB, and it honours every option below on every desktop.
  dlgSaveFontData->setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
  dlgSaveFontData->setNameFilter(QStringLiteral("Palm Database (*.pdb)"));
  dlgSaveFontData->setDefaultSuffix(QStringLiteral("pdb"));
  if (!saveFolder_.isEmpty()) dlgSaveFontData->setDirectory(saveFolder_);
  return *dlgSaveFontData;
}

QFileDialog& QtDialogRunner::OpenDlg() {
  if (dlgOpenDatabase) return *dlgOpenDatabase;
  dlgOpenDatabase = new QFileDialog(owner_);
  dlgOpenDatabase->setObjectName(QStringLiteral("dlgOpenDatabase"));
  dlgOpenDatabase->setAcceptMode(QFileDialog::AcceptOpen);
  dlgOpenDatabase->setFileMode(QFileDialog::ExistingFile);
  dlgOpenDatabase->setOption(QFileDialog::DontUseNativeDialog);
  dlgOpenDatabase->setNameFilters(
      {QStringLiteral("Palm Database (*.pdb)"), QStringLiteral("All files (*)")});
  if (!openFolder_.isEmpty()) dlgOpenDatabase->setDirectory(openFolder_);
  return *dlgOpenDatabase;
}

void HideCompletions(QFileDialog& dialog) {
  for (const QCompleter* completer : dialog.findChildren<QCompleter*>()) {
    if (QAbstractItemView* popup = completer->popup()) popup->hide();
  }
}

std::optional<Font> QtDialogRunner::ChooseFont(const Font& current) {
  FontDialog& dialog = FontDlg();
  dialog.SetFont(current);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.GetFont();
}

std::optional<std::string> QtDialogRunner::ChooseSaveFile(const std::string& proposed) {
  QFileDialog& dialog = SaveDlg();
  dialog.selectFile(QString::fromStdString(proposed));
  const int result = dialog.exec();
  HideCompletions(dialog);
  if (result != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QFile::encodeName(files.front()).toStdString();
}

std::optional<std::string> QtDialogRunner::ChooseDatabaseFile() {
  QFileDialog& dialog = OpenDlg();
  const int result = dialog.exec();
  HideCompletions(dialog);
  if (result != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QFile::encodeName(files.front()).toStdString();
}

void QtDialogRunner::StartSavesIn(const std::string& folder) {
  saveFolder_ = QFile::decodeName(folder.c_str());
  if (dlgSaveFontData) dlgSaveFontData->setDirectory(saveFolder_);
}

void QtDialogRunner::StartOpensIn(const std::string& folder) {
  openFolder_ = QFile::decodeName(folder.c_str());
  if (dlgOpenDatabase) dlgOpenDatabase->setDirectory(openFolder_);
}

bool QtDialogRunner::ShowBox(const BoxText& text) {
  const QMessageBox::Icon icon = text.icon == BoxIcon::Error     ? QMessageBox::Critical
                                 : text.icon == BoxIcon::Warning ? QMessageBox::Warning
                                                                 : QMessageBox::NoIcon;
  QMessageBox box(icon, QString::fromStdString(text.caption), QString::fromStdString(text.text),
                  QMessageBox::Ok, text.icon == BoxIcon::None ? nullptr : owner_);
  box.setObjectName(QStringLiteral("boxMessage"));
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText(QString::fromStdString(text.beneath));
  box.setDetailedText(QString::fromStdString(text.details));
  const QAbstractButton* choice =
      text.choice.empty()
          ? nullptr
          : box.addButton(QString::fromStdString(text.choice), QMessageBox::AcceptRole);
  box.setDefaultButton(QMessageBox::Ok);
  box.exec();
  return choice && box.clickedButton() == choice;
}

}  // namespace trichrome
