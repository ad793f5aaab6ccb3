// SPDX-License-Identifier: MIT
// How the window answers while a font converts in the background, on the Qt platform it is
// started on (bench/time_window.sh runs it on Xvfb): for DejaVu Sans at each size, with
// FreeType's bits and with the bits for the eye,
//   - key: from a size key to the size box's first changed frame (its paint);
//   - block: the longest the event loop went without running a 1 ms timer, from the key
//     until the new font is on screen;
//   - settle: from the last of five size keys 40 ms apart to the new font on screen, beside
//     one conversion of that font alone (conv).
// Prints one line per case, in milliseconds.
//   window_flow_bench [POINTS...]   (default 10 16 24)
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <string>

#include "app/DialogRunner.h"
#include "app/Unit1.h"
#include "convert/Conversion.h"

namespace {

using namespace trichrome;

class OneFont : public DialogRunner {
 public:
  explicit OneFont(Font font) : font_(std::move(font)) {}
  std::optional<Font> ChooseFont(const Font&) override { return font_; }
  std::optional<std::string> ChooseSaveFile(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseDatabaseFile() override { return std::nullopt; }
  void StartSavesIn(const std::string&) override {}
  void StartOpensIn(const std::string&) override {}
  bool ShowBox(const BoxText& box) override {
    std::fprintf(stderr, "window_flow_bench: %s\n", box.text.c_str());
    return false;
  }

 private:
  Font font_;
};

// Notes the first paint of a widget after it is armed.
class FirstPaint : public QObject {
 public:
  QElapsedTimer* clock = nullptr;
  qint64 at = -1;
  bool eventFilter(QObject*, QEvent* event) override {
    if (clock && at < 0 && event->type() == QEvent::Paint) at = clock->elapsed();
    return false;
  }
};

// The longest gap between ticks of a 1 ms timer while it runs.
class Gaps : public QObject {
 public:
  Gaps() {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
      const qint64 now = clock_.nsecsElapsed();
      if (last_ >= 0) longest = std::max(longest, now - last_);
      last_ = now;
    });
  }
  void Start() {
    longest = 0;
    last_ = -1;
    clock_.start();
    timer_.start(1);
  }
  void Stop() { timer_.stop(); }
  qint64 longest = 0;  // nanoseconds

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = -1;
};

void Press(QWidget& widget, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(&widget, &release);
}

bool Busy(TfrmMain& window) { return !window.findChild<QWidget*>(QStringLiteral("prgBusy"))->isHidden(); }

void WaitIdle(TfrmMain& window) {
  while (Busy(window)) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

double OneConversion(const Font& font, quality::Rendering rendering) {
  ConversionRequest request;
  request.font = font;
  request.face = OpenFontFace(font);
  request.rendering = rendering;
  request.refuseOversizeRecord = true;
  request.score = true;
  QElapsedTimer clock;
  clock.start();
  ConvertFont(request);
  return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void RunCase(int points, int renderingRow) {
  Font font;
  font.Name = "DejaVu Sans";
  font.Size = points;
  OneFont dialogs(font);
  TfrmMain window(dialogs);
  window.show();
  window.findChild<QPushButton*>(QStringLiteral("cmdConvFont"))->click();
  window.findChild<QComboBox*>(QStringLiteral("cboQuickRendering"))->setCurrentIndex(renderingRow);
  WaitIdle(window);
  auto* size = window.findChild<QSpinBox*>(QStringLiteral("spnQuickSize"));
  size->setFocus();
  QApplication::processEvents();

  // One key: the frame, and the loop while its conversion runs.
  FirstPaint paint;
  QWidget* editor = size->findChild<QWidget*>(QStringLiteral("qt_spinbox_lineedit"));
  editor->installEventFilter(&paint);
  Gaps gaps;
  QElapsedTimer clock;
  gaps.Start();
  clock.start();
  paint.clock = &clock;
  Press(*size, Qt::Key_Up);
  while (paint.at < 0 || Busy(window)) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  gaps.Stop();
  const qint64 key = paint.at;
  const double block = static_cast<double>(gaps.longest) / 1e6;

  // Five keys 40 ms apart, up and down: the size ends two points above where it was.
  for (int press = 0; press < 5; ++press) {
    Press(*size, press % 2 == 0 ? Qt::Key_Up : Qt::Key_Down);
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 40) QApplication::processEvents(QEventLoop::WaitForMoreEvents, static_cast<int>(40 - pause.elapsed()));
  }
  // The last key was 40 ms ago.
  clock.start();
  const QString name = QStringLiteral("DejaVuSans%1TRCH").arg(size->value());
  auto* nameBox = window.findChild<QLineEdit*>(QStringLiteral("txtPDBName"));
  while (nameBox->text() != name) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  const double shown = static_cast<double>(clock.nsecsElapsed()) / 1e6 + 40;
  WaitIdle(window);
  const double settle = static_cast<double>(clock.nsecsElapsed()) / 1e6 + 40;
  font.Size = size->value();
  const double conversion = OneConversion(font, renderingRow == 1 ? quality::Rendering::Eye : quality::Rendering::FreeType);
  std::printf("%-9s %3d pt: key %3lld ms, block %5.1f ms, shown %6.1f ms, settle %6.1f ms (conv %6.1f ms)\n",
              renderingRow == 1 ? "eye" : "freetype", points, static_cast<long long>(key), block, shown,
              settle, conversion);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QTemporaryDir settingsFolder;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << QString::fromLocal8Bit(argv[i]).toInt();
  if (sizes.isEmpty()) sizes = {10, 16, 24};
  for (const int renderingRow : {0, 1}) {
    for (const int points : sizes) RunCase(points, renderingRow);
  }
  return 0;
}
