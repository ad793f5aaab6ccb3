#pragma once

#include <QWidget>
#include <memory>

#include "platform/Font.h"

namespace Ui {
class QuickControls;
}

namespace trichrome {

// The preview panel's controls that convert again at once, without the font dialog: size,
// bold, italic, hinting and code page. They only say what the user changed; the window converts.
class QuickControls : public QWidget {
  Q_OBJECT

 public:
  explicit QuickControls(QWidget* parent = nullptr);
  ~QuickControls() override;

  // Shows the size, style, hinting and code page of `font` without reporting a change.
  void Show(const Font& font);
  // `font` with the size, bold, italic, hinting and code page shown (Windows-1252 as no code
  // page); its other fields as given. A code page that iconv cannot build throws
  // std::runtime_error.
  Font Apply(Font font) const;

 signals:
  // The user changed one of the controls.
  void changed();

 private:
  std::unique_ptr<Ui::QuickControls> ui_;
};

}  // namespace trichrome
