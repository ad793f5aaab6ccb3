// SPDX-License-Identifier: MIT
// The sample and the loupe in whole device pixels, whatever the desktop's scale factor:
// ctest runs this class at QT_SCALE_FACTOR 1, 1.5 and 2. The window is grabbed as Qt paints
// it, and every device pixel of the pictures must be a colour of the unscaled picture (no
// grey that smoothing would mix) and each handheld pixel a square of one colour; the glyph
// inspector's grid lines and cells each of one width in device pixels.

#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <optional>
#include <vector>
#include <utility>
#include <QtMath>

#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "app/CharacterTableView.h"
#include "app/GlyphPicture.h"
#include "app/LoupeColours.h"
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
  void glyphGridOnDevicePixels();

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

namespace {

// The runs of `line` (a row or a column of an image) whose colour `isLine` picks, as the
// place each starts and its length.
struct Run {
  int start, length;
};
std::vector<Run> Runs(const std::vector<QRgb>& line, const std::function<bool(QRgb)>& isLine) {
  std::vector<Run> runs;
  for (int i = 0; i < static_cast<int>(line.size()); ++i) {
    if (!isLine(line[i])) continue;
    if (!runs.empty() && runs.back().start + runs.back().length == i) {
      ++runs.back().length;
    } else {
      runs.push_back({i, 1});
    }
  }
  return runs;
}

}  // namespace

// The glyph inspector's grid lands on device pixels at every scale: its lines are all one
// width, the sub-pixel cells between them all one width, rows three cells high, and no
// colour but the picture's own.
void WholePixelsTest::glyphGridOnDevicePixels() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 12));
  Click(window, "cmdConvFont");
  window.resize(1366, 768);
  auto* table = window.findChild<CharacterTableView*>("tblCharacters");
  QTest::mouseClick(table, Qt::LeftButton, {}, table->CellOf('H').center());
  QApplication::processEvents();
  auto* picture = window.findChild<GlyphPicture*>("picGlyph");
  const qreal ratio = window.devicePixelRatioF();
  const QImage image = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QCOMPARE(image.size(), (QSizeF(picture->size()) * ratio).toSize());
  const QSet<QRgb> own = {loupe::kInk.rgb(),      loupe::kPaper.rgb(),    loupe::kSubpixelLine.rgb(),
                          loupe::kPixelLine.rgb(), loupe::kBaseline.rgb(), loupe::kPen.rgb(),
                          loupe::kLeftBearing.rgb(), loupe::kRightBearing.rgb()};
  QVERIFY(Colours(image).subtract(own).isEmpty());
  const auto isGrid = [](QRgb c) { return c == loupe::kPixelLine.rgb() || c == loupe::kSubpixelLine.rgb(); };
  const auto isPen = [](QRgb c) { return c == loupe::kPen.rgb(); };
  const auto row = [&](int y) {
    std::vector<QRgb> pixels(static_cast<std::size_t>(image.width()));
    for (int x = 0; x < image.width(); ++x) pixels[static_cast<std::size_t>(x)] = image.pixel(x, y) | 0xFF000000u;
    return pixels;
  };
  const auto column = [&](int x) {
    std::vector<QRgb> pixels(static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) pixels[static_cast<std::size_t>(y)] = image.pixel(x, y) | 0xFF000000u;
    return pixels;
  };
  // Across a row of cells (the device row with the most vertical lines): the grid's lines
  // and the pen's two, which stand on a grid line and reach one line further left, so that
  // every line ends one step after the one before.
  int across = 0;
  for (int y = 0; y < image.height(); ++y) {
    if (Runs(row(y), isGrid).size() > Runs(row(across), isGrid).size()) across = y;
  }
  const int width = std::max(1, static_cast<int>(ratio));
  const std::vector<Run> lines = Runs(row(across), [&](QRgb c) { return isGrid(c) || isPen(c); });
  QVERIFY2(lines.size() > 10, qPrintable(QString::number(lines.size())));
  const auto end = [](const Run& run) { return run.start + run.length; };
  const int step = end(lines[1]) - end(lines[0]);
  QVERIFY(step > width);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool pen = isPen(row(across)[static_cast<std::size_t>(lines[i].start)]);
    QVERIFY2(lines[i].length == (pen ? 2 : 1) * width,
             qPrintable(QString("line %1 at %2: %3 wide").arg(i).arg(lines[i].start).arg(lines[i].length)));
    if (i > 0) {
      QVERIFY2(end(lines[i]) - end(lines[i - 1]) == step,
               qPrintable(QString("cell %1 at %2: %3 wide, not %4").arg(i).arg(end(lines[i - 1]))
                              .arg(end(lines[i]) - end(lines[i - 1])).arg(step)));
    }
  }
  // The thin lines where a cell is 3 of the desktop's pixels wide: then a step is one cell,
  // else a pixel's three.
  const std::vector<Run> thin = Runs(row(across), [](QRgb c) { return c == loupe::kSubpixelLine.rgb(); });
  const int cell = thin.empty() ? step / 3 : step;
  QCOMPARE(thin.empty() ? step % 3 : 0, 0);
  QCOMPARE(thin.empty(), cell < 3 * ratio);
  // Down a column of cells, inside the first: rows three cells apart (the baseline, a line
  // of its own, stands over one of them).
  const std::vector<Run> rows = Runs(column(lines[0].start + width), [](QRgb c) { return c == loupe::kPixelLine.rgb(); });
  QVERIFY(rows.size() > 5);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    QCOMPARE(rows[i].length, width);
    QCOMPARE((rows[i].start - rows[i - 1].start) % (3 * cell), 0);
  }
}

TRICHROME_WINDOW_TEST(WholePixelsTest)
#include "WholePixelsTest.moc"
