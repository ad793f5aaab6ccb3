#include "app/QtDialogRunner.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "app/FontDialog.h"

namespace trichrome {

QtDialogRunner::QtDialogRunner(QWidget* owner)
    : owner_(owner), dlgFont(new FontDialog(owner)), dlgSaveFontData(new QFileDialog(owner)) {
  dlgSaveFontData->setObjectName(QStringLiteral("dlgSaveFontData"));
  dlgSaveFontData->setAcceptMode(QFileDialog::AcceptSave);
  dlgSaveFontData->setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog everywhere: its name filters ignore case, so "*.pdb" also lists
  // FONT.PDB, and it honours every option below on every desktop.
  dlgSaveFontData->setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
  dlgSaveFontData->setNameFilter(QStringLiteral("Palm Database (*.pdb)"));
  dlgSaveFontData->setDefaultSuffix(QStringLiteral("pdb"));
}

std::optional<Font> QtDialogRunner::ChooseFont(const Font& current) {
  dlgFont->SetFont(current);
  if (dlgFont->exec() != QDialog::Accepted) return std::nullopt;
  return dlgFont->GetFont();
}

std::optional<std::string> QtDialogRunner::ChooseSaveFile(const std::string& proposed) {
  dlgSaveFontData->selectFile(QString::fromStdString(proposed));
  if (dlgSaveFontData->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dlgSaveFontData->selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return QFile::encodeName(files.front()).toStdString();
}

void QtDialogRunner::StartSavesIn(const std::string& folder) {
  dlgSaveFontData->setDirectory(QFile::decodeName(folder.c_str()));
}

void QtDialogRunner::ShowBox(const std::string& caption, const std::string& text, BoxIcon icon) {
  const bool error = icon == BoxIcon::Error;
  QMessageBox box(error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok,
                  error ? owner_ : nullptr);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace trichrome
