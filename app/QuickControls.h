// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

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
  // is shown, as for a database), and the sub-pixel order last given to ShowOrder.
  RenderingChoice ApplyRendering(RenderingChoice choice) const;
  // The sub-pixel order that the loupe shows, which the device list matches and the
  // rendering for the eye and the score are for. Reports no change.
  void ShowOrder(quality::StripeOrder order);

  // The device list and the cell height with what the size comes to in pixels: under the
  // other controls unless the window places them elsewhere.
  QWidget& DeviceControls();
  // A line beside the controls: why the values shown did not convert, or a warning of the
  // conversion; `fit`, the largest size that fits, is offered as a button ("Use 27 pt").
  // Empty: no line.
  void ShowStatus(const QString& text, std::optional<int> fit = std::nullopt);
  QString Status() const;

 signals:
  // The user changed one of the controls.
  void changed();
  // The user chose a device: its sub-pixel order is for the loupe to show (changed follows).
  void orderChosen(quality::StripeOrder order);
  // The user took the offered size that fits.
  void sizeTaken(int points);

 private:
  // The inputs and their labels; the note stays readable.
  void EnableInputs(bool enabled);
  // Sets dpi, pitch and order from the chosen device.
  void DeviceChosen(int row);
  // Selects the device whose settings are shown, or "Other".
  void ShowMatchingDevice();
  // The em (or cell) in pixels of the size and dpi shown.
  void ShowSizeInPixels();
  // The cell heights the box takes at the resolution shown: up to the largest size's.
  void FitCellRange();

  quality::StripeOrder order_ = quality::StripeOrder::Rgb;
  std::optional<int> fit_;

  std::unique_ptr<Ui::QuickControls> ui_;
};

}  // namespace trichrome
