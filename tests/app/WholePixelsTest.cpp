// SPDX-License-Identifier: MIT
// The sample and the loupe in whole device pixels, whatever the desktop's scale factor:
// ctest runs this class at QT_SCALE_FACTOR 1, 1.5 and 2. The window is grabbed as Qt paints
// it, and every device pixel of the pictures must be a colour of the unscaled picture (no
// grey that smoothing would mix) and each handheld pixel a square of one colour.

#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <optional>
#include <utility>
#include <QtMath>

#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "app/PreviewImage.h"
#include "app/TopLevel.h"

using namespace trichrome;
using namespace trichrome::test;

namespace {

QSet<QRgb> Colours(const QImage& image) {
  QSet<QRgb> colours;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) colours.insert(rgb.pixel(x, y) | 0xFF000000u);
  }
  return colours;
}

// What the window shows of `label`'s picture, as painted, and the same part of the picture
// itself, in device pixels: the part inside the scroll area's viewport around it.
std::pair<QImage, QImage> PictureAsPainted(QWidget& window, QLabel& label) {
  const qreal ratio = window.devicePixelRatioF();
  const QImage grabbed = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QWidget& viewport = *label.parentWidget();
  // In the label's logical pixels.
  const QRect seen = QRect(label.mapFrom(&viewport, QPoint(0, 0)), viewport.size()) &
                     QRect(QPoint(0, 0), label.pixmap().deviceIndependentSize().toSize());
  const QPoint at = label.mapTo(&window, seen.topLeft());
  const QRect inPicture(QPoint(qRound(seen.x() * ratio), qRound(seen.y() * ratio)),
                        QSize(qFloor(seen.width() * ratio), qFloor(seen.height() * ratio)));
  return {grabbed.copy(QRect(QPoint(qRound(at.x() * ratio), qRound(at.y() * ratio)), inPicture.size())),
          label.pixmap().toImage().convertToFormat(QImage::Format_RGB32).copy(inPicture)};
}

}  // namespace

class WholePixelsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(); }
  void init() { settings_.emplace(); }
  void picturesInWholePixels();

 private:
  std::optional<FreshSettings> settings_;
};

void WholePixelsTest::picturesInWholePixels() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 12));
  Click(window, "cmdConvFont");
  window.resize(1366, 768);
  QApplication::processEvents();
  const qreal ratio = window.devicePixelRatioF();
  QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());

  auto* trueSize = window.findChild<QLabel*>("lblSampleTrue");
  auto* loupe = window.findChild<QLabel*>("lblSampleMagnified");
  const int factor = WholePixelFactor(ratio);
  const int cell = LoupeCell(window.findChild<QSpinBox*>("spnZoom")->value(), ratio);
  QCOMPARE(factor, ratio < 1.5 ? 1 : 2);
  QCOMPARE(trueSize->pixmap().devicePixelRatio(), ratio);
  QCOMPARE(loupe->pixmap().devicePixelRatio(), ratio);

  // True size: each handheld pixel `factor` x `factor` device pixels of one colour.
  const auto [shown, part] = PictureAsPainted(window, *trueSize);
  QCOMPARE(shown, part);
  const QImage drawn = trueSize->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(drawn.width() % factor, 0);
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (drawn.pixel(x, y) != drawn.pixel(x - x % factor, y - y % factor)) {
        QFAIL(qPrintable(QString("true size: device pixel %1,%2").arg(x).arg(y)));
      }
    }
  }
  // Under the loupe: the stripes whole device pixels, cell wide, and only the loupe's colours.
  const auto [shownLoupe, loupePart] = PictureAsPainted(window, *loupe);
  QVERIFY(!shownLoupe.isNull());
  QCOMPARE(shownLoupe, loupePart);
  QVERIFY(Colours(shownLoupe).size() <= 8);  // black, the three primaries, their mixes
  QCOMPARE(loupe->pixmap().width() % (3 * cell), 0);
}

TRICHROME_WINDOW_TEST(WholePixelsTest)
#include "WholePixelsTest.moc"
