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

// The preview's sample: an editable text drawn with the converted font at true size and
// under a loupe in one of three views (screen, pixels, bits), at zoom 1 to 12 (default 2;
// a device pixel is 3 x zoom screen pixels), in the sub-pixel order chosen, with a line that
// says what the loupe's colours mean. A click on a character of either picture chooses it.
class SampleView : public QWidget {
  Q_OBJECT

 public:
  explicit SampleView(QWidget* parent = nullptr);
  ~SampleView() override;

  // Draws the text, encoded in `codePage`, with `record` and `strike`; all three must stay
  // unchanged until the next call (the panel holds them). Null for none clears the pictures.
  void ShowFont(const FontRecord* record, const Bitmap* strike, const CodePage& codePage);

 signals:
  // The user clicked a character of the sample: the code drawn there.
  void codeChosen(int code);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redraw();
  // The code drawn at sub-pixel column `column` of line `line`; -1 for none.
  int CodeAt(std::int64_t column, int line) const;

  std::unique_ptr<Ui::SampleView> ui_;
  const FontRecord* record_ = nullptr;  // not owned
  const Bitmap* strike_ = nullptr;      // not owned
  const CodePage* codePage_ = nullptr;  // not owned
  preview::TextLayout layout_;          // of the text drawn
};

// The legend under the loupe for view 0 (screen), 1 (pixels) or 2 (bits).
QString LoupeLegend(int view);

}  // namespace trichrome
