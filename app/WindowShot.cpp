// Draws the main window into a PNG, as a user sees it after choosing a font:
//   trichrome-window-shot OUTPUT.png [FAMILY [POINTS]]
// Runs on any Qt platform; scripts/screenshot.sh uses the offscreen one, so the picture
// does not depend on a desktop's theme or window decorations.
#include <QApplication>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "app/DialogRunner.h"
#include "app/TopLevel.h"
#include "app/Unit1.h"

namespace {

// Answers the font dialog with one font and counts the boxes that a failure shows.
class OneFont : public trichrome::DialogRunner {
 public:
  explicit OneFont(trichrome::Font font) : font_(std::move(font)) {}

  std::optional<trichrome::Font> ChooseFont(const trichrome::Font&) override { return font_; }
  std::optional<std::string> ChooseSaveFile(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseDatabaseFile() override { return std::nullopt; }
  void StartSavesIn(const std::string&) override {}
  bool ShowBox(const trichrome::BoxText& box) override {
    std::fprintf(stderr, "trichrome-window-shot: %s\n", box.text.c_str());
    ++boxes;
    return false;
  }

  int boxes = 0;  // a picture of a failed conversion is no use

 private:
  trichrome::Font font_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  trichrome::SetApplicationTitle();
  const QStringList args = QApplication::arguments();
  if (args.size() < 2 || args.size() > 4) {
    std::fprintf(stderr, "Usage: trichrome-window-shot OUTPUT.png [FAMILY [POINTS]]\n");
    return 2;
  }
  trichrome::Font font;
  font.Name = args.size() > 2 ? args[2].toStdString() : "DejaVu Sans";
  font.Size = args.size() > 3 ? args[3].toInt() : 12;

  // The picture shows a first run, and leaves the user's remembered choices alone.
  const QTemporaryDir settingsFolder;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());

  OneFont dialogs(font);
  trichrome::TfrmMain window(dialogs);
  window.show();
  window.findChild<QPushButton*>(QStringLiteral("cmdConvFont"))->click();
  // As on a laptop's 1366 x 768 screen.
  window.resize(1366, 768);
  QApplication::processEvents();
  if (dialogs.boxes != 0) return 1;
  // Written beside the target and put in place whole, or not at all.
  QSaveFile file(args[1]);
  if (!file.open(QIODevice::WriteOnly) || !window.grab().save(&file, "PNG") || !file.commit()) {
    std::fprintf(stderr, "trichrome-window-shot: cannot write %s\n", qPrintable(args[1]));
    return 1;
  }
  return 0;
}
