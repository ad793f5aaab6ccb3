// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "quality/FontScore.h"
#include "preview/Loupe.h"
#include "preview/Paint.h"
#include "quality/Panel.h"

namespace Ui {
class PreviewPanel;
}

namespace trichrome {

class GlyphDetail;
class QuickControls;

// How the sample is shown, for a picture drawn beside it.
struct SampleLook {
  QString text;
  int zoom = 2;
  preview::LoupeView view = preview::LoupeView::screen;
  preview::PaintStyle style;
};

// The panel right of the window's three steps: a line that names what is shown, quick
// controls, the record's figures, the sample text at true size and magnified, and after a
// save where the file went; and the column of the character table and the glyph inspector,
// which the window puts under its steps. It draws from the finished record and strike, so
// what it shows is what the database holds.
class PreviewPanel : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewPanel(QWidget* parent = nullptr);
  ~PreviewPanel() override;

  // Shows a converted font; the panel keeps copies of the record and the strike, and shares
  // the code page that the record's codes are in (null: Windows-1252). `quality` is the eye
  // model's total for it, when scored (whole-pixel 1-bit text being 100).
  void ShowRecord(const FontRecord& record, const Bitmap& strike,
                  std::shared_ptr<const CodePage> codePage,
                  std::optional<quality::QualityScore> quality = std::nullopt);
  // The figures of the record shown, with its score once known.
  void ShowQuality(const std::optional<quality::QualityScore>& quality);
  // Shows, after the score, the scored text's lines and type measures in the figures'
  // tooltip (FreeType's bits' beside them unless `freetype`), and in the figures the measures
  // where the bits are worse than FreeType's.
  void ShowTextQuality(const quality::TextQuality& text, bool freetype);
  // Shows that there is no record, after a failed conversion; `why` is the first line.
  void ShowNoRecord(const QString& why = {});
  // The first line: what is shown ("DejaVu Sans, 10 pt, bold, from /usr/share/...").
  void ShowSource(const QString& line);
  // "Saved PATH, N bytes" under the figures; `path` is shown as given.
  void ShowSaved(const QString& path, qint64 bytes);

  // The quick controls, whose changes the window turns into conversions.
  QuickControls& Controls();
  // The glyph inspector; it shows the code chosen in the panel, and hides while none is.
  GlyphDetail& Inspector() { return *inspector_; }
  // The character table with its coverage line above the glyph inspector, with a splitter
  // between them whose place is remembered: the window puts it under its steps.
  QWidget& GlyphColumn();

  // The sub-pixel order that the loupe shows.
  quality::StripeOrder Order() const;
  // The sample's text, zoom, view and paint style.
  SampleLook Look() const;

 signals:
  // The loupe's sub-pixel order changed (by the user or a device chosen).
  void orderChanged();
  // The sample's text, zoom, view or order changed.
  void lookChanged();
  // A glyph was chosen for the inspector.
  void codeChosen(int code);

 private:
  void ShowFigures(const QString& figures);
  void ShowPictures();
  void ChooseCode(int code);
  // Starts the sample on the last run's order, zoom, view and text, and remembers them.
  void SetUpRememberedLook();

  std::unique_ptr<Ui::PreviewPanel> ui_;
  FontRecord record_;
  Bitmap strike_;
  std::shared_ptr<const CodePage> codePage_;
  bool hasRecord_ = false;
  // The code chosen in the table or the sample, kept across conversions; -1 for none.
  int chosen_ = -1;
  GlyphDetail* inspector_;  // in the glyph column
};

// "15 px high, ascent 12, descent 3, strike 3,972 columns, record 8,859 of 65,535 bytes",
// then with a score "; quality 47.1 (1-bit text: 100)", or "; quality cannot be given: none
// of the sample's characters has ink" for a font that draws nothing there.
QString RecordFigures(const FontRecord& record, const Bitmap& strike,
                      const std::optional<quality::QualityScore>& quality = std::nullopt);

// The figures' tooltip: the lines' score and the type measures, one a line.
QString TextQualityTip(const quality::TextQuality& text, bool freetype);

// "Saved /home/u/DejaVuSans10.pdb, 15,740 bytes".
QString SavedLine(const QString& path, qint64 bytes);

}  // namespace trichrome
