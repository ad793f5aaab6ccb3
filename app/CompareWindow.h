// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "app/PreviewPanel.h"
#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "quality/Rendering.h"

class QLabel;

namespace trichrome {

class GlyphPicture;

// FreeType's bits and the bits for the eye of the same font side by side, in a window of
// their own: each its score, the sample at true size and under the loupe as the panel shows
// it, and the glyph being inspected. The window converts nothing: it is given both records.
class CompareWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CompareWindow(QWidget* parent = nullptr);
  ~CompareWindow() override;

  // One rendering of the font: its record, strike and eye-model total (the panel keeps
  // copies). The code page is the records' own, shared.
  void ShowRendering(quality::Rendering rendering, const FontRecord& record, const Bitmap& strike,
                     std::optional<double> quality);
  void ShowCodePage(std::shared_ptr<const CodePage> codePage);
  // A rendering's score, once known.
  void ShowQuality(quality::Rendering rendering, std::optional<double> quality);
  // Draws both with the sample's text, zoom, view and order.
  void ShowLook(const SampleLook& look);
  // The glyph shown under each; -1 for none.
  void ShowCode(int code);
  // A line above both: what is shown, or why it is out of date.
  void ShowLine(const QString& line);

  // The total shown for a rendering ("FreeType: quality 78.6 (1-bit text: 100)").
  QString Caption(quality::Rendering rendering) const;

 private:
  struct Side {
    FontRecord record;
    Bitmap strike;
    std::optional<double> quality;
    bool shown = false;
    QLabel* caption = nullptr;
    QLabel* trueSize = nullptr;
    QLabel* loupe = nullptr;
    GlyphPicture* glyph = nullptr;
  };

  void Redraw(Side& side, const char* name);

  std::array<Side, 2> sides_;  // FreeType's, then the eye's
  std::shared_ptr<const CodePage> codePage_;
  SampleLook look_;
  int code_ = -1;
  QLabel* line_;
};

}  // namespace trichrome
