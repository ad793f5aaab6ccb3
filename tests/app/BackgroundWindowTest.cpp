// SPDX-License-Identifier: MIT
// What the quick controls do while a font converts in the background: the newest request
// wins, a failure keeps the last good font on screen and says why beside the controls, and
// the handheld, the sample's look, the window's size and the last font are remembered.
// Saves with the C array and the bare record are the command line's files.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <optional>

#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "app/CompareWindow.h"
#include "app/ElidingLabel.h"
#include "app/PreviewPanel.h"
#include "convert/Conversion.h"
#include "app/TopLevel.h"
#include "support/ScopedEnv.h"

using namespace trichrome;
using namespace trichrome::test;

namespace {

qint64 ShownRecordBytes(TfrmMain& window) {
  const auto match = QRegularExpression("record ([0-9,]+) of 65,535 bytes").match(Text(window, "lblFigures"));
  return match.hasMatch() ? match.captured(1).remove(',').toLongLong() : -1;
}

// The figures line of the service's conversion of `font`, without its score.
QString ServiceFigures(const Font& font) {
  ConversionRequest request;
  request.font = font;
  const Conversion conversion = ConvertFont(request);
  return RecordFigures(*conversion.record, conversion.strike);
}

bool Idle(TfrmMain& window) { return window.findChild<QWidget*>("prgBusy")->isHidden(); }

// A font or save dialog that stays open until the background conversion is done, as a
// user who takes a while to choose.
class SlowSaveDialog : public ScriptedDialogs {
 public:
  TfrmMain* window = nullptr;
  bool waited = false;
  std::optional<Font> ChooseFont(const Font& current) override {
    waited = QTest::qWaitFor([this] { return Idle(*window); }, 20000);
    return ScriptedDialogs::ChooseFont(current);
  }
  std::optional<std::string> ChooseSaveFile(const std::string& proposed) override {
    // The dialog's own event loop meanwhile; the test then sees whether the conversion ended.
    waited = QTest::qWaitFor([this] { return Idle(*window); }, 20000);
    return ScriptedDialogs::ChooseSaveFile(proposed);
  }
};

}  // namespace

class BackgroundWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(); }
  void init() { settings_.emplace(); }
  void newestRequestWins();
  void failureKeepsTheLastGoodFont();
  void longFailureShowsWholeWords();
  void deviceSetsDpiPitchAndOrder();
  void cellHeightInPixels();
  void rememberedAtTheNextStart();
  void missingRememberedFontSaidPlainly();
  void savesTheCArrayAndTheRecord();
  void sideBySide();
  void saveKeepsTheRecordItNamed();
  void fontChosenMeanwhileWins();

 private:
  std::optional<FreshSettings> settings_;
};

// Presses in a row leave one result, the last one asked for; the box shows each press at once.
void BackgroundWindowTest::newestRequestWins() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  window.findChild<QComboBox*>("cboQuickRendering")->setCurrentIndex(1);
  auto* size = window.findChild<QSpinBox*>("spnQuickSize");
  size->setFocus();
  for (int press = 0; press < 5; ++press) {
    QTest::keyClick(size, Qt::Key_Up);
    QCOMPARE(size->value(), 11 + press);
  }
  QVERIFY(!Idle(window));
  QTRY_VERIFY(Idle(window));
  QCOMPARE(NameBox(window).text(), "DejaVuSans15TRCH");
  QVERIFY(Text(window, "lblShown").startsWith("DejaVu Sans, 15 pt, from "));
  QCOMPARE(Lines(dialogs.boxes), QStringList());
}

// A size that no database holds: the font converted before stays shown and saved, the line
// beside the controls says why and offers the size that fits, which converts when taken.
void BackgroundWindowTest::failureKeepsTheLastGoodFont() {
  TempFolder folder;
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 12));
  Click(window, "cmdConvFont");
  const qint64 bytes = ShownRecordBytes(window);
  const QString shown = Text(window, "lblShown");
  window.findChild<QSpinBox*>("spnQuickSize")->setValue(40);
  QTRY_VERIFY(Idle(window));
  QCOMPARE(Lines(dialogs.boxes), QStringList());
  const QString status = Text(window, "lblQuickStatus");
  QVERIFY2(status.startsWith("Not converted: The font record is ") &&
               status.endsWith("The largest size of DejaVu Sans that fits is " +
                               QRegularExpression("Use ([0-9]+) pt")
                                   .match(window.findChild<QPushButton*>("btnQuickUseFit")->text().remove('&'))
                                   .captured(1) +
                               " points."),
           qPrintable(status));
  QCOMPARE(ShownRecordBytes(window), bytes);
  QCOMPARE(Text(window, "lblShown"), shown);
  QCOMPARE(NameBox(window).text(), "DejaVuSans12TRCH");
  dialogs.saveAnswers.push_back(folder.File("kept.pdb"));
  Click(window, "cmdSaveFontData");
  QCOMPARE(dialogs.namesProposed, std::vector<std::string>{"DejaVuSans12.pdb"});
  QCOMPARE(static_cast<qint64>(ReadFile(folder.File("kept.pdb")).size()) - 86, bytes);

  auto* fit = window.findChild<QPushButton*>("btnQuickUseFit");
  QVERIFY(fit->isVisible());
  const int size = QRegularExpression("Use ([0-9]+) pt").match(fit->text().remove('&')).captured(1).toInt();
  QVERIFY(size > 12 && size < 40);
  QTest::mouseClick(fit, Qt::LeftButton);
  QTRY_COMPARE(NameBox(window).text(), QString("DejaVuSans%1TRCH").arg(size));
  QCOMPARE(Text(window, "lblQuickStatus"), QString());
  QVERIFY(!fit->isVisible());
}

// At the least width the failure is too long for its line: what is shown is whole words of
// both its ends around a "…", its first words and the size that fits, within the line.
void BackgroundWindowTest::longFailureShowsWholeWords() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 12));
  Click(window, "cmdConvFont");
  window.resize(800, 600);
  window.findChild<QSpinBox*>("spnQuickSize")->setValue(40);
  QTRY_VERIFY(Idle(window));
  QApplication::processEvents();
  QCOMPARE(window.width(), 800);
  auto* status = window.findChild<ElidingLabel*>("lblQuickStatus");
  const QString text = status->text(), shown = status->ShownText();
  QVERIFY2(text.endsWith(" that fits is 28 points."), qPrintable(text));
  QVERIFY2(status->fontMetrics().horizontalAdvance(text) > status->contentsRect().width(), qPrintable(text));
  QVERIFY(status->fontMetrics().horizontalAdvance(shown) <= status->contentsRect().width());
  const qsizetype dots = shown.indexOf(QChar(0x2026));
  QVERIFY2(dots > 0, qPrintable(shown));
  const QString head = shown.left(dots).trimmed(), tail = shown.mid(dots + 1).trimmed();
  QVERIFY2(text.startsWith(head + ' ') && text.endsWith(' ' + tail) && tail.endsWith(" 28 points."),
           qPrintable(shown));
  // The label paints what it says it shows.
  QImage drawn(status->size(), QImage::Format_RGB32);
  drawn.fill(status->palette().color(QPalette::Window));
  {
    QPainter painter(&drawn);
    painter.setFont(status->font());
    painter.setPen(status->palette().color(status->foregroundRole()));
    painter.drawText(status->contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
  }
  QCOMPARE(status->grab().toImage().convertToFormat(QImage::Format_RGB32), drawn);
}

// A handheld from the list sets dpi, pitch and order together and the em follows; changing
// one of them by hand makes it "Other".
void BackgroundWindowTest::deviceSetsDpiPitchAndOrder() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 12));
  Click(window, "cmdConvFont");
  auto* device = window.findChild<QComboBox*>("cboQuickDevice");
  auto* order = window.findChild<QComboBox*>("cboSubpixelOrder");
  QCOMPARE(device->currentText(), "Other");
  QCOMPARE(Text(window, "lblQuickEm"), "em 16 px");
  order->setCurrentIndex(3);  // BGR, filtered
  const int row = device->findText("320 x 320, double density");
  QVERIFY(row >= 0);
  device->setCurrentIndex(row);
  emit device->activated(row);
  QCOMPARE(window.findChild<QSpinBox*>("spnQuickDpi")->value(), 144);
  QCOMPARE(window.findChild<QDoubleSpinBox*>("spnQuickPitch")->value(), 0.15);
  QCOMPARE(order->currentText(), "RGB, filtered");
  QCOMPARE(Text(window, "lblQuickEm"), "em 24 px");
  QTRY_VERIFY(Idle(window));
  QVERIFY(Text(window, "lblShown").startsWith("DejaVu Sans, 12 pt at 144 dpi"));
  QVERIFY(Text(window, "lblFigures").startsWith("2"));  // twice the 14 px of 96 dpi, about
  window.findChild<QDoubleSpinBox*>("spnQuickPitch")->setValue(0.2);
  QCOMPARE(device->currentText(), "Other");
}

// The cell in pixels is the command line's negative size: the same record.
void BackgroundWindowTest::cellHeightInPixels() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 12));
  Click(window, "cmdConvFont");
  window.findChild<QSpinBox*>("spnQuickDpi")->setValue(72);
  QTRY_VERIFY(Idle(window));
  window.findChild<QSpinBox*>("spnQuickCell")->setValue(11);
  QVERIFY(!window.findChild<QSpinBox*>("spnQuickSize")->isEnabled());
  QCOMPARE(Text(window, "lblQuickEm"), "cell 11 pt");
  Font cell = MakeFont("DejaVu Sans", -11);
  cell.PixelsPerInch = 72;
  QTRY_VERIFY(Text(window, "lblFigures").startsWith(ServiceFigures(cell)));
  QCOMPARE(NameBox(window).text(), "DejaVuSans-11TRCH");
  // At 96 dpi no whole number of points makes 14 pixels: the next larger cell, said so.
  window.findChild<QSpinBox*>("spnQuickDpi")->setValue(96);
  QCOMPARE(Text(window, "lblQuickEm"), "cell 8 pt");
  window.findChild<QSpinBox*>("spnQuickCell")->setValue(14);
  QCOMPARE(Text(window, "lblQuickEm"), "cell 11 pt = 15 px");
  cell.Size = -11;
  cell.PixelsPerInch = 96;
  QTRY_VERIFY(Text(window, "lblFigures").startsWith(ServiceFigures(cell)));
}

// Sample text, zoom, view, order, the window's size and the font come back at the next
// start, where the font converts again without the dialog.
void BackgroundWindowTest::rememberedAtTheNextStart() {
  {
    ScriptedDialogs dialogs;
    TfrmMain window(dialogs);
    window.show();
    dialogs.fontAnswers.push_back(MakeFont("Liberation Serif", 11, fsBold));
    Click(window, "cmdConvFont");
    window.findChild<QPlainTextEdit*>("txtSample")->setPlainText("Remembered");
    window.findChild<QSpinBox*>("spnZoom")->setValue(5);
    window.findChild<QComboBox*>("cboLoupeView")->setCurrentIndex(2);
    window.findChild<QComboBox*>("cboSubpixelOrder")->setCurrentIndex(3);
    QTRY_VERIFY(Idle(window));
    window.resize(800, 570);
  }
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  QTRY_COMPARE(NameBox(window).text(), "LiberationSerif11BTRCH");
  QVERIFY(Text(window, "lblShown").startsWith("Liberation Serif, 11 pt, bold, from "));
  QCOMPARE(window.findChild<QPlainTextEdit*>("txtSample")->toPlainText(), "Remembered");
  QCOMPARE(window.findChild<QSpinBox*>("spnZoom")->value(), 5);
  QCOMPARE(window.findChild<QComboBox*>("cboLoupeView")->currentIndex(), 2);
  QCOMPARE(window.findChild<QComboBox*>("cboSubpixelOrder")->currentText(), "BGR, filtered");
  QCOMPARE(window.size(), QSize(800, 570));
  QVERIFY(dialogs.fontsShown.empty());
  QCOMPARE(Lines(dialogs.boxes), QStringList());
}

// A remembered font file that is gone is said in the panel's first line, without a box.
void BackgroundWindowTest::missingRememberedFontSaidPlainly() {
  {
    TempFolder fonts;
    WriteFile(fonts.File("gone.ttf"), ReadFile(kDejaVuSans));
    ScriptedDialogs dialogs;
    TfrmMain window(dialogs);
    dialogs.fontAnswers.push_back(MakeFont(fonts.File("gone.ttf"), 10));
    Click(window, "cmdConvFont");
    QCOMPARE(NameBox(window).text(), "DejaVuSans10TRCH");
  }
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  QTRY_VERIFY(Idle(window));
  const QString line = Text(window, "lblShown");
  QVERIFY2(line.startsWith("The font last converted, gone, cannot be converted again: ") && line.contains("gone.ttf"),
           qPrintable(line));
  QCOMPARE(Lines(dialogs.boxes), QStringList());
  QCOMPARE(NameBox(window).text(), QString());
}

// With both boxes ticked a save also writes NAME.c and NAME.bin, the bytes that
// trichrome-convert --c-array and --record write.
void BackgroundWindowTest::savesTheCArrayAndTheRecord() {
#ifndef TRICHROME_CONVERT
  QSKIP("The command line tool is not part of this build.");
#else
  const ScopedEnv epoch("SOURCE_DATE_EPOCH", "1234567890");
  TempFolder folder;
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  window.findChild<QCheckBox*>("chkSaveCArray")->setChecked(true);
  window.findChild<QCheckBox*>("chkSaveRecord")->setChecked(true);
  dialogs.saveAnswers.push_back(folder.File("window.pdb"));
  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList());

  QProcess convert;
  convert.start(TRICHROME_CONVERT, {"-f", "DejaVu Sans", "-s", "10", "-q", "-o", QString::fromStdString(folder.File("cli.pdb")),
                                    "--c-array", QString::fromStdString(folder.File("cli.c")), "--record",
                                    QString::fromStdString(folder.File("cli.bin"))});
  QVERIFY(convert.waitForFinished(-1));
  QCOMPARE(convert.exitCode(), 0);
  QVERIFY(ReadFile(folder.File("window.pdb")) == ReadFile(folder.File("cli.pdb")));
  QVERIFY(ReadFile(folder.File("window.c")) == ReadFile(folder.File("cli.c")));
  QVERIFY(ReadFile(folder.File("window.bin")) == ReadFile(folder.File("cli.bin")));
#endif
}

// Both renderings side by side with their scores; the glyph inspected stays in both.
void BackgroundWindowTest::sideBySide() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 12));
  Click(window, "cmdConvFont");
  Click(window, "cmdCompare");
  auto* compare = window.findChild<CompareWindow*>("wndCompare");
  QVERIFY(compare && compare->isVisible());
  QTRY_VERIFY(compare->Caption(quality::Rendering::Eye).startsWith("For the eye: quality "));
  QVERIFY(compare->Caption(quality::Rendering::FreeType).startsWith("FreeType: quality "));
  QVERIFY(Text(window, "lblFigures").endsWith(
      compare->Caption(quality::Rendering::FreeType).mid(QString("FreeType: ").size()).prepend("; ")));
  const QImage freeType = compare->findChild<QLabel*>("lblCompareTrueFreeType")->pixmap().toImage();
  const QImage eye = compare->findChild<QLabel*>("lblCompareTrueEye")->pixmap().toImage();
  QVERIFY(!freeType.isNull() && freeType != eye);
  // A new size converts both.
  window.findChild<QSpinBox*>("spnQuickSize")->setValue(14);
  QTRY_VERIFY(Idle(window));
  QVERIFY(compare->findChild<QLabel*>("lblCompareTrueEye")->pixmap().toImage() != eye);
  QCOMPARE(Lines(dialogs.boxes), QStringList());
}

// A conversion that ends while the save dialog is open does not change what that save
// writes; the window takes it after the save.
void BackgroundWindowTest::saveKeepsTheRecordItNamed() {
  TempFolder folder;
  SlowSaveDialog dialogs;
  TfrmMain window(dialogs);
  dialogs.window = &window;
  window.show();
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  const qint64 bytesAt10 = ShownRecordBytes(window);
  window.findChild<QComboBox*>("cboQuickRendering")->setCurrentIndex(1);
  window.findChild<QSpinBox*>("spnQuickSize")->setValue(20);
  dialogs.saveAnswers.push_back(folder.File("ten.pdb"));
  Click(window, "cmdSaveFontData");
  QVERIFY(dialogs.waited);
  QCOMPARE(dialogs.namesProposed, std::vector<std::string>{"DejaVuSans10.pdb"});
  QCOMPARE(static_cast<qint64>(ReadFile(folder.File("ten.pdb")).size()) - 86, bytesAt10);
  QCOMPARE(Lines(dialogs.boxes), QStringList());
  QTRY_COMPARE(NameBox(window).text(), "DejaVuSans20TRCH");
}

// A conversion that ends while the font dialog is open gives way to the font confirmed in it.
void BackgroundWindowTest::fontChosenMeanwhileWins() {
  SlowSaveDialog dialogs;
  TfrmMain window(dialogs);
  dialogs.window = &window;
  window.show();
  dialogs.fontAnswers = {MakeFont("DejaVu Sans", 10), MakeFont("Liberation Serif", 11)};
  Click(window, "cmdConvFont");
  window.findChild<QComboBox*>("cboQuickRendering")->setCurrentIndex(1);
  window.findChild<QSpinBox*>("spnQuickSize")->setValue(20);
  Click(window, "cmdConvFont");
  QVERIFY(dialogs.waited);
  QCOMPARE(NameBox(window).text(), "LiberationSerif11TRCH");
  // Nothing held back comes after it.
  QTest::qWait(50);
  QCOMPARE(NameBox(window).text(), "LiberationSerif11TRCH");
  QCOMPARE(window.findChild<QSpinBox*>("spnQuickSize")->value(), 11);
  QCOMPARE(Lines(dialogs.boxes), QStringList());
}

TRICHROME_WINDOW_TEST(BackgroundWindowTest)
#include "BackgroundWindowTest.moc"
