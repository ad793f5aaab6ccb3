#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "quality/FontScore.h"

namespace Ui {
class PreviewPanel;
}

namespace trichrome {

class GlyphDetail;
class QuickControls;

// The panel right of the window's three steps: a line that names what is shown, quick controls, the sample text at true size
// and magnified, the character table with its coverage line, the record's figures and,
// after a save, where the file went; the sample and the table share a splitter whose place
// is remembered. It draws from the finished record and strike, so what
// it shows is what the database holds.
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
                  std::optional<double> quality = std::nullopt);
  // Shows, after ShowRecord, the scored text's lines and type measures in the figures'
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
  // The glyph inspector, which the window places; it shows the code chosen in the panel.
  GlyphDetail& Inspector() { return *inspector_; }

 private:
  void ShowPictures();
  void ChooseCode(int code);

  std::unique_ptr<Ui::PreviewPanel> ui_;
  FontRecord record_;
  Bitmap strike_;
  std::shared_ptr<const CodePage> codePage_;
  bool hasRecord_ = false;
  GlyphDetail* inspector_;  // owned by the widget that the window puts it in
};

// "15 px high, ascent 12, descent 3, strike 3,972 columns, record 8,859 of 65,535 bytes",
// then with a score "; quality 47.1 (1-bit text: 100)".
QString RecordFigures(const FontRecord& record, const Bitmap& strike,
                      std::optional<double> quality = std::nullopt);

// The figures' tooltip: the lines' score and the type measures, one a line.
QString TextQualityTip(const quality::TextQuality& text, bool freetype);

// "Saved /home/u/DejaVuSans10.pdb, 15,740 bytes".
QString SavedLine(const QString& path, qint64 bytes);

}  // namespace trichrome
