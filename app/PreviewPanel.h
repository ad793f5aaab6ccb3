#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"

namespace Ui {
class PreviewPanel;
}

namespace trichrome {

class QuickControls;

// The panel right of the window's three steps: quick controls, the sample text at true size
// and magnified, the character table with its coverage line, the record's figures and,
// after a save, where the file went. It draws from the finished record and strike, so what
// it shows is what the database holds.
class PreviewPanel : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewPanel(QWidget* parent = nullptr);
  ~PreviewPanel() override;

  // Shows a converted font; the panel keeps copies of the record and the strike, and shares
  // the code page that the record's codes are in (null: Windows-1252).
  void ShowRecord(const FontRecord& record, const Bitmap& strike,
                  std::shared_ptr<const CodePage> codePage);
  // Shows that there is no record, after a failed conversion.
  void ShowNoRecord();
  // "Saved PATH, N bytes" under the figures; `path` is shown as given.
  void ShowSaved(const QString& path, qint64 bytes);

  // The quick controls, whose changes the window turns into conversions.
  QuickControls& Controls();

 private:
  void ShowPictures();

  std::unique_ptr<Ui::PreviewPanel> ui_;
  FontRecord record_;
  Bitmap strike_;
  std::shared_ptr<const CodePage> codePage_;
  bool hasRecord_ = false;
};

// "15 px high, ascent 12, descent 3, strike 3,972 columns, record 8,859 of 65,535 bytes".
QString RecordFigures(const FontRecord& record, const Bitmap& strike);

// "Saved /home/u/DejaVuSans10.pdb, 15,740 bytes".
QString SavedLine(const QString& path, qint64 bytes);

}  // namespace trichrome
