#pragma once

#include <QWidget>
#include <memory>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"

namespace Ui {
class SampleView;
}

namespace trichrome {

// The preview's sample: an editable text drawn with the converted font at true size and
// magnified under a loupe (zoom 1 to 12, default 6), in the sub-pixel order chosen.
class SampleView : public QWidget {
  Q_OBJECT

 public:
  explicit SampleView(QWidget* parent = nullptr);
  ~SampleView() override;

  // Draws the text, encoded in `codePage`, with `record` and `strike`; all three must stay
  // unchanged until the next call (the panel holds them). Null for none clears the pictures.
  void ShowFont(const FontRecord* record, const Bitmap* strike, const CodePage& codePage);

 private:
  void Redraw();

  std::unique_ptr<Ui::SampleView> ui_;
  const FontRecord* record_ = nullptr;  // not owned
  const Bitmap* strike_ = nullptr;      // not owned
  const CodePage* codePage_ = nullptr;  // not owned
};

}  // namespace trichrome
