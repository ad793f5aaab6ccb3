// SPDX-License-Identifier: MIT
#pragma once

#include <QGroupBox>
#include <QStringList>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"

class QLabel;

namespace trichrome {

class GlyphPicture;

// One glyph alone, enlarged on its sub-pixel grid with the baseline, the pen's origin, the
// advance and both bearings drawn; beneath it the code, its character and its glyph entry.
class GlyphDetail : public QGroupBox {
  Q_OBJECT

 public:
  explicit GlyphDetail(QWidget* parent = nullptr);

  // Shows the glyph of `code` in `record` and `strike`, whose codes are in `codePage`; all
  // three must stay unchanged until the next call (the panel holds them).
  void ShowGlyph(const FontRecord& record, const Bitmap& strike, const CodePage& codePage,
                 int code);
  // Shows no glyph.
  void Clear();
  // The code shown; -1 for none.
  int Code() const { return code_; }

 private:
  GlyphPicture* picture_;
  QLabel* figures_;
  int code_ = -1;
};

// What the inspector says of a code, one item a line: "Code 0x41 (65)", "U+0041 LATIN
// CAPITAL LETTER A", "Offset 120, width 21", "Left bearing 1, right bearing 2",
// "Advance 24 columns", "Missing: no". A code outside the record's range says so.
QStringList GlyphFigures(const FontRecord& record, const CodePage& codePage, int code);

}  // namespace trichrome
