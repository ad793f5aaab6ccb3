#pragma once

#include <QWidget>
#include <memory>

#include "platform/Font.h"

namespace Ui {
class QuickControls;
}

namespace trichrome {

// The preview panel's controls that convert again at once, without the font dialog: size,
// bold, italic and hinting. They only say what the user changed; the window converts.
class QuickControls : public QWidget {
  Q_OBJECT

 public:
  explicit QuickControls(QWidget* parent = nullptr);
  ~QuickControls() override;

  // Shows the size, style and hinting of `font` without reporting a change.
  void Show(const Font& font);
  // `font` with the size, bold, italic and hinting shown; its other fields as given.
  Font Apply(Font font) const;

 signals:
  // The user changed one of the controls.
  void changed();

 private:
  std::unique_ptr<Ui::QuickControls> ui_;
};

}  // namespace trichrome
