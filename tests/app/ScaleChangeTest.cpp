// SPDX-License-Identifier: MIT
// The window moved to a screen of another scale: ctest runs this class on an offscreen
// desktop of two screens (TwoScreens.json), the second at a scale of 1.5. Qt tells each
// widget of a window that changes screens; the pictures are then made again in the new
// device pixels, each handheld pixel whole ones.

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <optional>

#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "app/CharacterTableView.h"
#include "app/PreviewImage.h"
#include "app/TopLevel.h"

using namespace trichrome;
using namespace trichrome::test;

namespace {

// Whether each block of `factor` x `factor` device pixels of `image` is one colour.
bool InWholeBlocks(const QImage& image, int factor) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  if (rgb.width() % factor != 0) return false;
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      if (rgb.pixel(x, y) != rgb.pixel(x - x % factor, y - y % factor)) return false;
    }
  }
  return true;
}

}  // namespace

class ScaleChangeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(); }
  void init() { settings_.emplace(); }
  void picturesFollowTheScreensScale();

 private:
  std::optional<FreshSettings> settings_;
};

void ScaleChangeTest::picturesFollowTheScreensScale() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() != 2) QSKIP("needs the two screens of TwoScreens.json (QT_QPA_PLATFORM=offscreen:configfile=...)");
  QCOMPARE(screens[0]->devicePixelRatio(), 1.0);
  QCOMPARE(screens[1]->devicePixelRatio(), 1.5);
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 12));
  Click(window, "cmdConvFont");
  QApplication::processEvents();
  auto* trueSize = window.findChild<QLabel*>("lblSampleTrue");
  auto* loupe = window.findChild<QLabel*>("lblSampleMagnified");
  auto* table = window.findChild<CharacterTableView*>("tblCharacters");
  const QSize tableAtOne = table->sizeHint();
  const QSize trueSizeAtOne = trueSize->pixmap().deviceIndependentSize().toSize();
  QCOMPARE(trueSize->pixmap().devicePixelRatio(), 1.0);

  for (QScreen* screen : {screens[1], screens[0]}) {
    window.windowHandle()->setScreen(screen);
    QApplication::processEvents();
    const qreal ratio = screen->devicePixelRatio();
    QCOMPARE(window.devicePixelRatioF(), ratio);
    // Both pictures made for the new ratio, a handheld pixel whole device pixels at true size.
    QCOMPARE(trueSize->pixmap().devicePixelRatio(), ratio);
    QCOMPARE(loupe->pixmap().devicePixelRatio(), ratio);
    const int factor = WholePixelFactor(ratio);
    QVERIFY(InWholeBlocks(trueSize->pixmap().toImage(), factor));
    QCOMPARE(trueSize->pixmap().deviceIndependentSize().toSize(),
             (QSizeF(trueSizeAtOne) * factor / ratio).toSize());
    // The table's cells too: at 1.5 each glyph pixel is 2 x 2 device pixels, so its cells
    // are larger in the desktop's pixels.
    QCOMPARE(table->sizeHint() == tableAtOne, factor == ratio);
  }
}

TRICHROME_WINDOW_TEST(ScaleChangeTest)
#include "ScaleChangeTest.moc"
