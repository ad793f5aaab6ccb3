#include "app/QtDialogRunner.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/FontDialog.h"

namespace trichrome {

QtDialogRunner::QtDialogRunner(QWidget* owner)
    : owner_(owner),
      dlgFont(new FontDialog(owner)),
      dlgSaveFontData(new QFileDialog(owner)),
      dlgOpenDatabase(new QFileDialog(owner)) {
  dlgOpenDatabase->setObjectName(QStringLiteral("dlgOpenDatabase"));
  dlgOpenDatabase->setAcceptMode(QFileDialog::AcceptOpen);
  dlgOpenDatabase->setFileMode(QFileDialog::ExistingFile);
  dlgOpenDatabase->setOption(QFileDialog::DontUseNativeDialog);
  dlgOpenDatabase->setNameFilters(
      {QStringLiteral("Palm Database (*.pdb)"), QStringLiteral("All files (*)")});
  dlgSaveFontData->setObjectName(QStringLiteral("dlgSaveFontData"));
  dlgSaveFontData->setAcceptMode(QFileDialog::AcceptSave);
  dlgSaveFontData->setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog everywhere: its name filters ignore case, so "*.pdb" also lists
  // FONT.PDB, and it honours every option below on every desktop.
  dlgSaveFontData->setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
  dlgSaveFontData->setNameFilter(QStringLiteral("Palm Database (*.pdb)"));
  dlgSaveFontData->setDefaultSuffix(QStringLiteral("pdb"));
}

void HideCompletions(QFileDialog& dialog) {
  for (const QCompleter* completer : dialog.findChildren<QCompleter*>()) {
    if (QAbstractItemView* popup = completer->popup()) popup->hide();
  }
}

std::optional<Font> QtDialogRunner::ChooseFont(const Font& current) {
  dlgFont->SetFont(current);
  if (dlgFont->exec() != QDialog::Accepted) return std::nullopt;
  return dlgFont->GetFont();
}

std::optional<std::string> QtDialogRunner::ChooseSaveFile(const std::string& proposed) {
  dlgSaveFontData->selectFile(QString::fromStdString(proposed));
  const int result = dlgSaveFontData->exec();
  HideCompletions(*dlgSaveFontData);
  if (result != QDialog::Accepted) return std::nullopt;
  const QStringList files = dlgSaveFontData->selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QFile::encodeName(files.front()).toStdString();
}

std::optional<std::string> QtDialogRunner::ChooseDatabaseFile() {
  const int result = dlgOpenDatabase->exec();
  HideCompletions(*dlgOpenDatabase);
  if (result != QDialog::Accepted) return std::nullopt;
  const QStringList files = dlgOpenDatabase->selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QFile::encodeName(files.front()).toStdString();
}

void QtDialogRunner::StartSavesIn(const std::string& folder) {
  dlgSaveFontData->setDirectory(QFile::decodeName(folder.c_str()));
}

void QtDialogRunner::StartOpensIn(const std::string& folder) {
  dlgOpenDatabase->setDirectory(QFile::decodeName(folder.c_str()));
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
