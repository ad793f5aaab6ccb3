// SPDX-License-Identifier: MIT
// Draws the main window into a PNG, as a user sees it after choosing a font on a 1366 x 768
// screen, the glyph inspector showing "g", and the loupe's three views of a short text; with
// --compare, the side-by-side window of FreeType's bits and the bits for the eye of that text
// at the loupe's zoom, "g" inspected in both:
//   trichrome-window-shot [--compare COMPARE.png] WINDOW.png GLYPH.png LOUPE.png [FAMILY [POINTS]]
// Runs on any Qt platform; scripts/screenshot.sh uses the offscreen one, so the picture
// does not depend on a desktop's theme or window decorations.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "app/CharacterTableView.h"
#include "app/CompareWindow.h"
#include "app/DialogRunner.h"
#include "app/TopLevel.h"
#include "app/Unit1.h"
#include "platform/PrintableText.h"

namespace {

// Answers the font dialog with one font and counts the boxes that a failure shows.
class OneFont : public trichrome::DialogRunner {
 public:
  explicit OneFont(trichrome::Font font) : font_(std::move(font)) {}

  std::optional<trichrome::Font> ChooseFont(const trichrome::Font&) override { return font_; }
  std::optional<std::string> ChooseSaveFile(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseDatabaseFile() override { return std::nullopt; }
  void StartSavesIn(const std::string&) override {}
  void StartOpensIn(const std::string&) override {}
  bool ShowBox(const trichrome::BoxText& box) override {
    std::fprintf(stderr, "trichrome-window-shot: %s\n", trichrome::Printable(box.text).c_str());
    ++boxes;
    return false;
  }

  int boxes = 0;  // a picture of a failed conversion is no use

 private:
  trichrome::Font font_;
};

// Written beside the target and put in place whole, or not at all.
bool Save(const QImage& image, const QString& path) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit()) return true;
  std::fprintf(stderr, "trichrome-window-shot: cannot write %s\n",
               trichrome::Printable(QFile::encodeName(path).toStdString()).c_str());
  return false;
}

// The loupe's three views of `text` one under the other, each under its name.
QImage LoupeViews(QWidget& window, const QString& text) {
  window.findChild<QPlainTextEdit*>(QStringLiteral("txtSample"))->setPlainText(text);
  window.findChild<QSpinBox*>(QStringLiteral("spnZoom"))->setValue(4);
  auto* view = window.findChild<QComboBox*>(QStringLiteral("cboLoupeView"));
  auto* loupe = window.findChild<QLabel*>(QStringLiteral("lblSampleMagnified"));
  QList<QPair<QString, QImage>> views;
  int width = 0, height = 0;
  const int caption = 24;
  for (int row = 0; row < view->count(); ++row) {
    view->setCurrentIndex(row);
    views.append({view->itemText(row), loupe->pixmap().toImage()});
    width = std::max(width, views.back().second.width());
    height += caption + views.back().second.height();
  }
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  int y = 0;
  for (const auto& [name, image] : views) {
    painter.setPen(Qt::black);
    painter.drawText(QRect(4, y, width - 8, caption), Qt::AlignLeft | Qt::AlignVCenter, name);
    painter.drawImage(0, y + caption, image);
    y += caption + image.height();
  }
  return picture;
}


// The side-by-side window once both renderings are converted, at the size it opens.
QImage SideBySide(QWidget& window) {
  window.findChild<QPushButton*>(QStringLiteral("cmdCompare"))->click();
  const QWidget* busy = window.findChild<QWidget*>(QStringLiteral("prgBusy"));
  while (!busy->isHidden()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  // The screen's view, at a zoom that holds the whole text in each half.
  window.findChild<QComboBox*>(QStringLiteral("cboLoupeView"))->setCurrentIndex(0);
  window.findChild<QSpinBox*>(QStringLiteral("spnZoom"))->setValue(2);
  auto* compare = window.findChild<trichrome::CompareWindow*>(QStringLiteral("wndCompare"));
  compare->resize(1100, 560);
  QApplication::processEvents();
  return compare->grab().toImage();
}

}  // namespace

int main(int argc, char* argv[]) {  QApplication application(argc, argv);
  trichrome::SetApplicationTitle();
  QStringList args = QApplication::arguments();
  QString comparePicture;
  if (args.size() > 2 && args[1] == QStringLiteral("--compare")) {
    comparePicture = args[2];
    args.remove(1, 2);
  }
  if (args.size() < 4 || args.size() > 6) {
    std::fprintf(stderr,
                 "Usage: trichrome-window-shot [--compare COMPARE.png] WINDOW.png GLYPH.png LOUPE.png "
                 "[FAMILY [POINTS]]\n");
    return 2;
  }
  trichrome::Font font;
  font.Name = args.size() > 4 ? args[4].toStdString() : "DejaVu Sans";
  font.Size = args.size() > 5 ? args[5].toInt() : 12;

  // The picture shows a first run, and leaves the user's remembered choices alone.
  const QTemporaryDir settingsFolder;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());

  OneFont dialogs(font);
  trichrome::TfrmMain window(dialogs);
  window.show();
  window.findChild<QPushButton*>(QStringLiteral("cmdConvFont"))->click();
  // As on a laptop's 1366 x 768 screen, once the layouts that the new font asked for are done
  // (a column's width may follow from a table laid out in the first pass).
  window.resize(1366, 768);
  for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
  if (dialogs.boxes != 0) return 1;
  if (!Save(window.grab().toImage(), args[1])) return 1;

  auto* table = window.findChild<trichrome::CharacterTableView*>(QStringLiteral("tblCharacters"));
  const QPointF at = table->CellOf('g').center();
  QMouseEvent press(QEvent::MouseButtonPress, at, table->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(table, &press);
  QApplication::processEvents();
  if (!Save(window.findChild<QWidget*>(QStringLiteral("grpGlyph"))->grab().toImage(), args[2])) {
    return 1;
  }
  if (!Save(LoupeViews(window, QStringLiteral("Tri Chrome")), args[3])) return 1;
  if (!comparePicture.isEmpty() && !Save(SideBySide(window), comparePicture)) return 1;
  return dialogs.boxes == 0 ? 0 : 1;
}
