// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <memory>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "preview/Layout.h"

namespace Ui {
class SampleView;
}

namespace trichrome {

// The preview's sample: an editable text drawn with the converted font at true size (or at
// the handheld's physical size) and under a loupe in one of three views (screen, pixels,
// bits), at zoom 3x to 36x a pixel (default 6x), in the sub-pixel order chosen, with a line
// that says what the loupe's colours mean. Both pictures are drawn in whole device pixels
// at any scale factor of the desktop. The loupe opens on the first line's baseline and
// follows the character chosen. A click on a character of either picture chooses it.
class SampleView : public QWidget {
  Q_OBJECT

 public:
  explicit SampleView(QWidget* parent = nullptr);
  ~SampleView() override;

  // Draws the text, encoded in `codePage`, with `record` and `strike`; all three must stay
  // unchanged until the next call (the panel holds them). Null for none clears the pictures.
  // A sample that the user has not edited becomes the new code page's own.
  void ShowFont(const FontRecord* record, const Bitmap* strike, const CodePage& codePage);
  // The handheld's pixel pitch, which the physical size is drawn at.
  void SetPanelPitch(double pitchMm);
  // Brings the first character drawn with `code` into the loupe's view, on its baseline.
  void FollowCode(int code);

 signals:
  // The user clicked a character of the sample: the code drawn there.
  void codeChosen(int code);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redraw();
  void DrawTrueSize(const QImage& device, qreal ratio);
  // Scrolls the loupe so that followed_ stands a third in from its left and its line's
  // baseline three quarters down, as far as the picture allows.
  void PlaceLoupe();
  // The code drawn at sub-pixel column `column` of line `line`; -1 for none.
  int CodeAt(std::int64_t column, int line) const;
  // Device pixels to a handheld pixel in the true-size picture (a fraction in the physical
  // size).
  double TrueSizeScale(qreal ratio) const;
  qreal DeviceRatio() const;

  std::unique_ptr<Ui::SampleView> ui_;
  const FontRecord* record_ = nullptr;  // not owned
  const Bitmap* strike_ = nullptr;      // not owned
  const CodePage* codePage_ = nullptr;  // not owned
  preview::TextLayout layout_;          // of the text drawn
  QString defaultText_;                 // the sample as last proposed; edited when different
  double pitchMm_ = 0.17;
  int cell_ = 1;                        // device pixels of a sub-pixel column under the loupe
  qreal drawnAt_ = 1;                   // the device pixel ratio the pictures are made for
  // Where the loupe looks: a line and a sub-pixel column; kept there while `placing_`, until
  // the user scrolls it.
  struct Spot {
    int line = 0;
    std::int64_t column = 0;
  } followed_;
  bool placing_ = true;
};

// The legend under the loupe for view 0 (screen), 1 (pixels) or 2 (bits).
QString LoupeLegend(int view);

}  // namespace trichrome
