#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

#include "platform/Font.h"

namespace Ui {
class FontDialog;
}

namespace trichrome {

// The installed families that scale smoothly and that the conversion finds, sorted as Qt's
// font database gives them.
QStringList ScalableFamilies();

// The font that the font dialog starts on: the family that the desktop resolves
// "sans-serif" to, as the dialog lists it, at 8 points and regular.
Font DefaultFont();

// Picks a font to convert: a family of ScalableFamilies(), regular, italic, bold or bold
// italic, and a size of 0 to 128 points. It offers no effects (underline, strike-out,
// colour), and OK is only enabled while a listed family is selected.
class FontDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FontDialog(QWidget* parent = nullptr);
  ~FontDialog() override;

  // Shows `font`: selects its family when listed, its style and its size.
  void SetFont(const Font& font);
  // The font shown: the one last given to SetFont with the family, the size and the style
  // (fsBold, fsItalic, both or neither) that the user picked.
  Font GetFont() const;

 private:
  void UpdateSample();

  std::unique_ptr<Ui::FontDialog> ui_;
  Font font_;
};

}  // namespace trichrome
