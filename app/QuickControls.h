// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <memory>

#include "app/RenderingChoice.h"
#include "font/FontRecord.h"
#include "platform/Font.h"

namespace Ui {
class QuickControls;
}

namespace trichrome {

// The preview panel's controls that convert again at once, without the font dialog: size,
// bold, italic, hinting, code page and pixels per inch; the rendering ("FreeType" or "For
// the eye") and the pixel pitch and viewing distance that it and the score are for. They
// only say what the user changed; the window converts.
class QuickControls : public QWidget {
  Q_OBJECT

 public:
  explicit QuickControls(QWidget* parent = nullptr);
  ~QuickControls() override;

  // Shows the size, style, hinting, code page and dpi of `font` without reporting a change,
  // enabled.
  void Show(const Font& font);
  // Shows what a database's header says (size, bold, italic) and nothing for what it does
  // not keep; the inputs are disabled and a note says that they convert a font.
  void ShowDatabase(const FontHeader& header);
  // `font` with the size, dpi, bold, italic, hinting and code page shown (Windows-1252 as no code
  // page); its other fields as given. A code page that iconv cannot build throws
  // std::runtime_error.
  Font Apply(Font font) const;
  // Shows a rendering choice without reporting a change.
  void ShowRendering(const RenderingChoice& choice);
  // `choice` with the rendering, pitch and distance shown (the rendering as given when none
  // is shown, as for a database).
  RenderingChoice ApplyRendering(RenderingChoice choice) const;

 signals:
  // The user changed one of the controls.
  void changed();

 private:
  // The inputs and their labels; the note stays readable.
  void EnableInputs(bool enabled);

  std::unique_ptr<Ui::QuickControls> ui_;
};

}  // namespace trichrome
