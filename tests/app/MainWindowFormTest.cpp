// SPDX-License-Identifier: MIT
// The main window as the user first sees it: its components, their places, captions,
// colours and fonts, the tab order, the limit of the name box and the ranges of the quick
// controls' boxes.

#include <QApplication>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <optional>
#include <vector>

#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "app/FirstPaint.h"
#include "app/HandheldPanels.h"
#include "app/QuickControls.h"
#include "app/StepColours.h"
#include "app/TopLevel.h"
#include "convert/Limits.h"
#include "quality/Panel.h"

using namespace trichrome;
using namespace trichrome::test;

class MainWindowFormTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(); }
  void init() { settings_.emplace(); }
  void window();
  void components_data();
  void components();
  void tabOrder();
  void nameBoxTakes31Characters();
  void spinBoxesTakeTheConversionLimits();
  void workWaitsForTheFirstPaint();

 private:
  std::optional<FreshSettings> settings_;
};

void MainWindowFormTest::window() {
  ScriptedDialogs dialogs;
  TfrmMain frmMain(dialogs);
  QCOMPARE(frmMain.objectName(), "frmMain");
  QCOMPARE(frmMain.windowTitle(), "Trichrome Converter");
  // At (192, 124) where the screen has room for the window there, else moved up and left
  // into its free area.
  const QRect free = frmMain.screen()->availableGeometry();
  if (free.contains(QRect(QPoint(192, 124), frmMain.frameGeometry().size()))) {
    QCOMPARE(frmMain.pos(), QPoint(192, 124));
  } else {
    QVERIFY(free.contains(frmMain.frameGeometry()) || frmMain.pos() == free.topLeft());
  }
  // The form's 368 x 221 pixels, right of them the column of "Open database..." and a line
  // where the font will be shown; the window has the size that it keeps with a font shown,
  // so that the first conversion does not make it jump.
  auto* open = frmMain.findChild<QPushButton*>("cmdOpenDatabase");
  QVERIFY(open);
  QCOMPARE(open->text(), "&Open database...");
  frmMain.show();
  QVERIFY(open->x() >= 368);
  QVERIFY(frmMain.width() >= 800 && frmMain.height() >= 560);
  const QSize before = frmMain.size();
  QCOMPARE(QApplication::applicationDisplayName(), "Tri Chrome Converter");
  // The seven components of the three steps, the two companions of a save, the open button,
  // the side-by-side button and busy sign, hidden, and the line; no preview panel before a
  // font is converted.
  QCOMPARE(frmMain.findChildren<QWidget*>().size(), 13);
  QVERIFY(frmMain.findChild<QWidget*>("cmdCompare")->isHidden());
  QVERIFY(frmMain.findChild<QWidget*>("prgBusy")->isHidden());
  QVERIFY(frmMain.findChild<QLabel*>("lblNothingShown")->isVisible());
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(frmMain, "cmdConvFont");
  QCOMPARE(frmMain.size(), before);
  QVERIFY(!frmMain.findChild<QLabel*>("lblNothingShown"));
}

void MainWindowFormTest::components_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRect>("geometry");  // a label's width is that of its text
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("highlight");
  QTest::addColumn<QString>("face");
  const auto row = [](const char* name, const char* kind, QRect geometry, const char* text,
                      bool highlight, const char* face) {
    QTest::newRow(name) << name << kind << geometry << text << highlight << face;
  };
  row("Label1", "QLabel", {8, 16, 148, 16}, "1. Choose font to convert.", true, "Tahoma");
  row("cmdConvFont", "QPushButton", {24, 40, 137, 33}, "Choose Font...", false, "Tahoma");
  row("Label4", "QLabel", {8, 88, 214, 16}, "2. Adjust database name, if required.", true,
      "Tahoma");
  row("Label2", "QLabel", {24, 112, 90, 16}, "Database Name", false, "Tahoma");
  row("txtPDBName", "QLineEdit", {120, 112, 233, 24}, "", false, "MS Sans Serif");
  row("Label5", "QLabel", {8, 152, 129, 16}, "3. Save font database.", true, "Tahoma");
  row("cmdSaveFontData", "QPushButton", {24, 176, 137, 33}, "Save...", false, "Tahoma");
}

void MainWindowFormTest::components() {
  QFETCH(QString, name);
  QFETCH(QString, kind);
  QFETCH(QRect, geometry);
  QFETCH(bool, highlight);
  ScriptedDialogs dialogs;
  TfrmMain frmMain(dialogs);
  frmMain.show();
  auto* widget = frmMain.findChild<QWidget*>(name);
  QVERIFY(widget);
  QCOMPARE(widget->metaObject()->className(), kind);
  // The captions as the user reads them; the buttons' mnemonics are underlined.
  QTEST(widget->property("text").toString().remove('&'), "text");

  if (auto* label = qobject_cast<QLabel*>(widget)) {
    QCOMPARE(widget->pos(), geometry.topLeft());
    QCOMPARE(widget->height(), geometry.height());
    QCOMPARE(widget->width(), label->sizeHint().width());
  } else {
    QCOMPARE(widget->geometry(), geometry);
  }
  if (name == "Label2") {
    QVERIFY(widget->geometry().right() < NameBox(frmMain).x());
    QCOMPARE(static_cast<QLabel*>(widget)->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
  }

  QTEST(widget->font().family(), "face");
  QCOMPARE(QFontInfo(widget->font()).pixelSize(), 13);
  // The steps' labels in the highlight colour, or the shade of it that reads on the window.
  const QPalette palette = QApplication::palette(&frmMain);
  const QColor stepColour =
      ReadableShade(palette.color(QPalette::Highlight), palette.color(QPalette::Window));
  QCOMPARE(widget->palette().color(widget->foregroundRole()) == stepColour, highlight);
  QVERIFY(stepColour.toHsl().hslHue() == palette.color(QPalette::Highlight).toHsl().hslHue() ||
          stepColour == palette.color(QPalette::Highlight));
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());
  }
}

void MainWindowFormTest::tabOrder() {
  ScriptedDialogs dialogs;
  TfrmMain frmMain(dialogs);
  QStringList order;
  QWidget* widget = frmMain.findChild<QWidget*>("cmdConvFont");
  for (int i = 0; i < 6; ++i) {
    order << widget->objectName();
    do {
      widget = widget->nextInFocusChain();
    } while (!(widget->focusPolicy() & Qt::TabFocus) || widget->isHidden());
  }
  QCOMPARE(order, (QStringList{"cmdConvFont", "txtPDBName", "cmdSaveFontData", "chkSaveCArray",
                               "chkSaveRecord", "cmdOpenDatabase"}));
  QCOMPARE(widget->objectName(), "cmdConvFont");
}

void MainWindowFormTest::nameBoxTakes31Characters() {
  ScriptedDialogs dialogs;
  TfrmMain frmMain(dialogs);
  QCOMPARE(NameBox(frmMain).text(), QString());
  QCOMPARE(NameBox(frmMain).maxLength(), 31);
  Type(NameBox(frmMain), QString(40, 'x'));
  QCOMPARE(NameBox(frmMain).text(), QString(31, 'x'));
}

// The preview panel's quick controls take what the command line takes, from the one table of limits, and
// start at its defaults; the cell box goes up to the largest size's cell at the resolution
// shown, and a taller cell gives way when the resolution falls.
void MainWindowFormTest::spinBoxesTakeTheConversionLimits() {
  QuickControls frmMain;
  const auto range = [&](const char* name) {
    const auto* box = frmMain.findChild<QSpinBox*>(name);
    return std::pair{box->minimum(), box->maximum()};
  };
  const auto whole = [](const Limit& limit) {
    return std::pair{static_cast<int>(limit.least), static_cast<int>(limit.most)};
  };
  QCOMPARE(range("spnQuickSize"), whole(kLimits.points));
  QCOMPARE(range("spnQuickDpi"), whole(kLimits.pixelsPerInch));
  QCOMPARE(range("spnQuickDistance"), whole(kLimits.distanceCm));
  auto* pitch = frmMain.findChild<QDoubleSpinBox*>("spnQuickPitch");
  QCOMPARE(pitch->minimum(), kLimits.pitchMm.least);
  QCOMPARE(pitch->maximum(), kLimits.pitchMm.most);
  QCOMPARE(frmMain.findChild<QSpinBox*>("spnQuickDpi")->value(), Font{}.PixelsPerInch);
  QCOMPARE(pitch->value(), quality::Panel{}.pitchMm);
  QCOMPARE(frmMain.findChild<QSpinBox*>("spnQuickDistance")->value(), static_cast<int>(quality::Panel{}.distanceCm));

  auto* dpi = frmMain.findChild<QSpinBox*>("spnQuickDpi");
  auto* cell = frmMain.findChild<QSpinBox*>("spnQuickCell");
  for (const int resolution : {static_cast<int>(kLimits.pixelsPerInch.most), 96, 72}) {
    dpi->setValue(resolution);
    QCOMPARE(cell->minimum(), 0);
    QCOMPARE(CellPoints(cell->maximum(), resolution), static_cast<int>(kLimits.points.most));
    QVERIFY(CellPoints(cell->maximum() + 1, resolution) > kLimits.points.most);
  }
  dpi->setValue(144);
  cell->setValue(cell->maximum());
  dpi->setValue(72);
  QCOMPARE(cell->value(), CellPixels(static_cast<int>(kLimits.points.most), 72));
}

namespace {

// Counts the paint events that a widget receives.
class PaintCount : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    paints += event->type() == QEvent::Paint ? 1 : 0;
    return false;
  }
};

}  // namespace

// Start-up work put off until the window is first painted runs once, after that paint.
void MainWindowFormTest::workWaitsForTheFirstPaint() {
  ScriptedDialogs dialogs;
  TfrmMain frmMain(dialogs);
  PaintCount count;
  frmMain.installEventFilter(&count);
  std::vector<int> paintsBeforeWork;
  AfterFirstPaint(frmMain, [&] { paintsBeforeWork.push_back(count.paints); });
  QCoreApplication::processEvents();
  QVERIFY(paintsBeforeWork.empty());
  frmMain.show();
  QTRY_COMPARE(paintsBeforeWork.size(), size_t{1});
  QVERIFY(paintsBeforeWork[0] >= 1);
  frmMain.repaint();
  QCoreApplication::processEvents();
  QCOMPARE(paintsBeforeWork.size(), size_t{1});
}

TRICHROME_WINDOW_TEST(MainWindowFormTest)
#include "MainWindowFormTest.moc"
