// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <memory>

#include "platform/Font.h"

class QFileDialog;

namespace Ui {
class FontDialog;
}

namespace trichrome {

// The families of the installed scalable fonts, by their own names (which the conversion
// finds), sorted regardless of case; listed once a process.
QStringList ScalableFamilies();

// The font that the font dialog starts on: the family that the desktop resolves
// "sans-serif" to, as the dialog lists it, at 8 points and regular.
Font DefaultFont();

// True when the font can still be converted as it was chosen: its family is one of
// ScalableFamilies(), or it names a font file that is an existing regular file.
bool IsInstalled(const Font& font);

// Picks a font to convert: a family of ScalableFamilies() or a font file ("Font file..."),
// regular, italic, bold or bold italic, and a size of 0 to 128 points. A filter box above
// the family list narrows it as one types. It offers no effects (underline, strike-out,
// colour), and OK is only enabled while a listed family or a file is chosen. The dialog
// keeps its size: a sample larger than its box scrolls.
class FontDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FontDialog(QWidget* parent = nullptr);
  ~FontDialog() override;

  // Shows `font`: selects its family when listed, its style and its size.
  void SetFont(const Font& font);
  // The font shown: the one last given to SetFont with the family (or the font file's path,
  // as the command line takes it), the size and the style (fsBold, fsItalic, both or
  // neither) that the user picked.
  Font GetFont() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyFilter(const QString& typed);
  void FamilyRowChanged(int row);
  QFileDialog& FontFileDialog();
  void ChooseFontFile();
  void ShowFontFile(const QString& path);
  void UpdateSample();
  // The family that Qt knows the font file under, for the sample; empty when Qt cannot
  // load it. Each file is loaded once.
  QString SampleFamilyOfFile(const QString& path);

  std::unique_ptr<Ui::FontDialog> ui_;
  QFileDialog* dlgFontFile = nullptr;  // owned by this dialog; made when first asked for
  QStringList families_;     // every listed family, unfiltered
  // The chosen font file's path; empty while a family is chosen.
  QString fontFile_;
  QHash<QString, QString> fileFamilies_;
  Font font_;
};

}  // namespace trichrome
