// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"

namespace trichrome {

// Draws one glyph entry enlarged: each strike bit a cell, ink dark on paper, thin lines
// between sub-pixel columns and stronger ones every three columns from the pen's origin,
// the baseline, the origin and the advance as lines, and the two bearings as bars under the
// glyph. It scales to the room it has.
class GlyphPicture : public QWidget {
  Q_OBJECT

 public:
  explicit GlyphPicture(QWidget* parent = nullptr);

  // `record` and `strike` must stay unchanged until the next call; null for none.
  void ShowEntry(const FontRecord* record, const Bitmap* strike, const GlyphEntry& entry);

  QSize sizeHint() const override { return {200, 160}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const FontRecord* record_ = nullptr;  // not owned
  const Bitmap* strike_ = nullptr;      // not owned
  GlyphEntry entry_{};
};

}  // namespace trichrome
