// SPDX-License-Identifier: MIT
// The window around its three steps: its size with a font converted, the line that names
// what is shown, the keys, the tab order and the glyph inspector.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <optional>

#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "app/CharacterTableView.h"
#include "app/ElidingLabel.h"
#include "app/GlyphDetail.h"
#include "app/StepColours.h"
#include "app/TopLevel.h"
#include "pdb/LoadFont.h"
#include "platform/CodePage.h"
#include "platform/FontFace.h"

using namespace trichrome;
using namespace trichrome::test;

namespace {

void Convert(TfrmMain& window, ScriptedDialogs& dialogs, const Font& font) {
  dialogs.fontAnswers.push_back(font);
  Click(window, "cmdConvFont");
}

// The place of `widget` in the window, cut to what its parents show of it.
QRect ShownPlace(const QWidget& widget, const QWidget& window) {
  QRect place(widget.mapTo(&window, QPoint(0, 0)), widget.size());
  for (const QWidget* parent = widget.parentWidget(); parent && parent != &window;
       parent = parent->parentWidget()) {
    place &= QRect(parent->mapTo(&window, QPoint(0, 0)), parent->size());
  }
  return place;
}

// Every visible widget of the window at `size`: inside the window, on top of none but its
// own parts, and a wrapped label as high as its text.
void CheckLayout(TfrmMain& window, QSize size) {
  window.resize(size);
  QApplication::processEvents();
  QCOMPARE(window.size(), size);
  QList<QWidget*> shown;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible() || widget->isWindow()) continue;
    const QRect place = ShownPlace(*widget, window);
    if (place.isEmpty()) continue;
    QVERIFY2(window.rect().contains(place), qPrintable(widget->objectName()));
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->pixmap().isNull()) {
    } else if (label && label->wordWrap()) {
      QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
               qPrintable(label->objectName()));
    } else if (label) {
      QVERIFY2(label->minimumSizeHint().height() <= label->height(),
               qPrintable(QString("%1 %2 < %3 at %4").arg(label->objectName()).arg(label->height()).arg(label->minimumSizeHint().height()).arg(size.height())));
    }
    shown << widget;
  }
  for (QWidget* a : shown) {
    for (QWidget* b : shown) {
      if (a == b || a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
      const QRect both = ShownPlace(*a, window) & ShownPlace(*b, window);
      QVERIFY2(both.isEmpty(), qPrintable(QString("%1 (%2) over %3 (%4) at %5x%6")
                                              .arg(a->objectName(), a->metaObject()->className(),
                                                   b->objectName(), b->metaObject()->className())
                                              .arg(size.width())
                                              .arg(size.height())));
    }
  }
}

}  // namespace

class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(); }
  void init() { settings_.emplace(); }
  void fitsTheLeastSize();
  void splitterRemembered();
  void firstLineNamesWhatIsShown();
  void keys();
  void tabLeavesTheSample();
  void tableClickInspectsTheGlyph();
  void readableInLightAndDark();
  void longLinesLeaveOutWholeClauses();

 private:
  std::optional<FreshSettings> settings_;
};


// With a font converted the window goes down to 800 x 560; at that size and at 1024 x 600,
// with the glyph inspector and without, and with a quick control's failure said under the
// controls, no widget stands on another or outside the window, and the loupe has the height
// of a line at its zoom.
void WindowLayoutTest::fitsTheLeastSize() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  Convert(window, dialogs, MakeFont("DejaVu Sans", 12));
  QCOMPARE(window.minimumSize(), QSize(800, 560));
  QVERIFY2(window.minimumSizeHint().width() <= 800 && window.minimumSizeHint().height() <= 560,
           qPrintable(QString("%1x%2").arg(window.minimumSizeHint().width()).arg(window.minimumSizeHint().height())));
  auto* loupe = window.findChild<QScrollArea*>("scrSampleMagnified");
  const int line = 19 * 3 * window.findChild<QSpinBox*>("spnZoom")->value();
  for (const QSize size : {QSize(1024, 600), QSize(800, 560)}) {
    QVERIFY(!window.findChild<QWidget*>("grpGlyph")->isVisible());
    CheckLayout(window, size);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(loupe->viewport()->height() >= (size.height() >= 600 ? line : line * 2 / 3),
             qPrintable(QString::number(loupe->viewport()->height())));
  }
  auto* table = window.findChild<CharacterTableView*>("tblCharacters");
  QTest::mouseClick(table, Qt::LeftButton, {}, table->CellOf('g').center());
  for (const QSize size : {QSize(1024, 600), QSize(800, 560)}) {
    QVERIFY(window.findChild<QWidget*>("grpGlyph")->isVisible());
    CheckLayout(window, size);
    if (QTest::currentTestFailed()) return;
  }
  // A size that no database holds: the line that says why, with its button, takes its row
  // under the controls; the loupe keeps its height.
  window.findChild<QSpinBox*>("spnQuickSize")->setValue(40);
  QTRY_VERIFY(window.findChild<QWidget*>("prgBusy")->isHidden());
  QVERIFY(window.findChild<QWidget*>("lblQuickStatus")->isVisible());
  QVERIFY(window.findChild<QWidget*>("btnQuickUseFit")->isVisible());
  for (const QSize size : {QSize(1024, 600), QSize(800, 560)}) {
    CheckLayout(window, size);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(loupe->viewport()->height() >= (size.height() >= 600 ? line : line * 2 / 3),
             qPrintable(QString("%1 at %2").arg(loupe->viewport()->height()).arg(size.height())));
  }
  // A wider window gives its room to the panel, and a taller one to the loupe.
  const int loupeHeight = loupe->height();
  window.resize(1366, 768);
  QApplication::processEvents();
  QVERIFY(loupe->height() > loupeHeight);
}

// The splitter between the table and the glyph comes back where the last run left it.
void WindowLayoutTest::splitterRemembered() {
  QList<int> left;
  {
    ScriptedDialogs dialogs;
    TfrmMain window(dialogs);
    window.show();
    Convert(window, dialogs, MakeFont("DejaVu Sans", 12));
    window.resize(1366, 768);
    QApplication::processEvents();
    auto* table = window.findChild<CharacterTableView*>("tblCharacters");
    QTest::mouseClick(table, Qt::LeftButton, {}, table->CellOf('A').center());
    auto* splitter = window.findChild<QSplitter*>("splPreview");
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    splitter->setSizes({total - 200, 200});
    left = splitter->sizes();
    QCOMPARE(left.value(1), 200);
  }
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  Convert(window, dialogs, MakeFont("DejaVu Sans", 12));
  window.resize(1366, 768);
  QApplication::processEvents();
  auto* table = window.findChild<CharacterTableView*>("tblCharacters");
  QTest::mouseClick(table, Qt::LeftButton, {}, table->CellOf('A').center());
  QApplication::processEvents();
  QCOMPARE(window.findChild<QSplitter*>("splPreview")->sizes().value(1), left.value(1));
}

// The panel's first line says which font or file is shown, and after a refused size that
// nothing is, as "Save..." does.
void WindowLayoutTest::firstLineNamesWhatIsShown() {
  TempFolder folder;
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  Convert(window, dialogs, MakeFont("DejaVu Sans", 10, fsBold));
  const std::string file = FontFaceFile(*OpenFontFace(MakeFont("DejaVu Sans", 10, fsBold)));
  QCOMPARE(Text(window, "lblShown"),
           QString("DejaVu Sans, 10 pt, bold, from %1").arg(QString::fromStdString(file)));

  dialogs.saveAnswers.push_back(folder.File("x.pdb"));
  Click(window, "cmdSaveFontData");
  dialogs.openAnswers.push_back(folder.File("x.pdb"));
  Click(window, "cmdOpenDatabase");
  QCOMPARE(Text(window, "lblShown"), QString("Opened %1").arg(QString::fromStdString(folder.File("x.pdb"))));
  QCOMPARE(window.findChild<QSpinBox*>("spnQuickSize")->value(), 10);
  QVERIFY(!window.findChild<QSpinBox*>("spnQuickSize")->isEnabled());
  QVERIFY(!window.findChild<QLabel*>("lblQuickNote")->isHidden());

  Convert(window, dialogs, MakeFont("DejaVu Sans", 30));
  QCOMPARE(Text(window, "lblShown"),
           "DejaVu Sans, 30 pt: not converted; Save... needs a converted font (the name box "
           "keeps the last name proposed).");
  QCOMPARE(NameBox(window).text(), "DejaVuSans10BTRCH");
  dialogs.boxes.clear();
  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList{"Error|Please load a font first.|error icon"});
}

// Every button has a mnemonic, no mnemonic serves twice, and the standard keys open, save
// and quit.
void WindowLayoutTest::keys() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  Convert(window, dialogs, MakeFont("DejaVu Sans", 10));
  QStringList mnemonics;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) text = label->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) text = group->title();
    const qsizetype amp = text.indexOf('&');
    if (qobject_cast<QAbstractButton*>(widget) && !text.isEmpty()) QVERIFY2(amp >= 0, qPrintable(text));
    if (amp >= 0) mnemonics << text.mid(amp + 1, 1).toLower() + " " + widget->objectName();
  }
  mnemonics.sort();
  QCOMPARE(mnemonics, (QStringList{"a grpCharacters", "b chkQuickBold", "c lblQuickDevice",
                                   "d lblQuickDpi", "e lblQuickDistance", "f cmdConvFont",
                                   "g lblQuickCodePage", "h lblQuickHinting",
                                   "i chkQuickItalic", "l chkPhysicalSize", "m lblZoom",
                                   "n Label2", "o cmdOpenDatabase", "p lblSubpixelOrder",
                                   "r lblQuickRendering", "s cmdSaveFontData", "t chkSaveRecord",
                                   "v lblLoupeView", "w cmdCompare", "x lblQuickPitch",
                                   "y chkSaveCArray", "z lblQuickSize"}));
  QStringList keys;
  for (QShortcut* shortcut : window.findChildren<QShortcut*>()) keys << shortcut->key().toString();
  keys.sort();
  QCOMPARE(keys, (QStringList{"Ctrl+O", "Ctrl+Q", "Ctrl+S"}));

  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  dialogs.openAnswers.push_back(std::nullopt);
  QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  QCOMPARE(dialogs.namesProposed, std::vector<std::string>{"DejaVuSans10.pdb"});
  QVERIFY(dialogs.openAnswers.empty());
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  QVERIFY(!window.isVisible());
}

// Tab goes through the controls in reading order and out of the sample, which takes no
// tab character and no Alt key that a disabled control would have taken.
void WindowLayoutTest::tabLeavesTheSample() {
  TempFolder folder;
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  Convert(window, dialogs, MakeFont("DejaVu Sans", 10));
  QStringList order;
  QWidget* widget = window.findChild<QWidget*>("cmdConvFont");
  widget->setFocus();
  for (int i = 0; i < 26 && widget; ++i) {
    order << widget->objectName();
    QTest::keyClick(widget, Qt::Key_Tab);
    widget = QApplication::focusWidget();
  }
  QCOMPARE(order, (QStringList{"cmdConvFont", "txtPDBName", "cmdSaveFontData", "chkSaveCArray",
                               "chkSaveRecord", "cboQuickDevice", "spnQuickCell",
                               "cmdOpenDatabase", "cmdCompare", "spnQuickSize", "chkQuickBold",
                               "chkQuickItalic", "cboQuickHinting", "cboQuickCodePage",
                               "spnQuickDpi", "cboQuickRendering", "spnQuickPitch",
                               "spnQuickDistance", "txtSample", "chkPhysicalSize", "spnZoom",
                               "cboLoupeView", "cboSubpixelOrder", "scrSampleMagnified",
                               "tblCharacters", "cmdConvFont"}));

  // The table shows that it has the keys, with or without a chosen cell.
  auto* table = window.findChild<CharacterTableView*>("tblCharacters");
  window.findChild<QWidget*>("cmdConvFont")->setFocus();
  const QImage unfocused = table->grab().toImage();
  table->setFocus(Qt::TabFocusReason);
  QVERIFY(table->hasFocus());
  QVERIFY(table->grab().toImage() != unfocused);

  auto* sample = window.findChild<QPlainTextEdit*>("txtSample");
  const QString before = sample->toPlainText();
  dialogs.saveAnswers.push_back(folder.File("x.pdb"));
  Click(window, "cmdSaveFontData");
  dialogs.openAnswers.push_back(folder.File("x.pdb"));
  Click(window, "cmdOpenDatabase");
  sample->setFocus();
  for (const Qt::Key key : {Qt::Key_Z, Qt::Key_S, Qt::Key_B}) QTest::keyClick(sample, key, Qt::AltModifier);
  QCOMPARE(sample->toPlainText(), before);
}

// A click on a cell chooses its code: the cell is marked and the inspector shows the code's
// entry; the arrow keys move on, and a click on a character of the sample chooses it too.
void WindowLayoutTest::tableClickInspectsTheGlyph() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  Convert(window, dialogs, MakeFont("DejaVu Sans", 12));
  auto* table = window.findChild<CharacterTableView*>("tblCharacters");
  auto* inspector = window.findChild<GlyphDetail*>("grpGlyph");
  QVERIFY(table && inspector);
  QTest::mouseClick(table, Qt::LeftButton, {}, table->CellOf('A').center());
  QCOMPARE(table->SelectedCode(), int('A'));
  QCOMPARE(inspector->Code(), int('A'));
  QTest::keyClick(table, Qt::Key_Right);
  QCOMPARE(inspector->Code(), int('B'));
  QTest::keyClick(table, Qt::Key_Down);
  QCOMPARE(inspector->Code(), int('R'));
  // A click on the sample's first character, at true size and under the loupe.
  auto* trueSize = window.findChild<QLabel*>("lblSampleTrue");
  QTest::mouseClick(trueSize, Qt::LeftButton, {}, QPoint(2, 8));
  QCOMPARE(inspector->Code(), int('T'));
  QCOMPARE(table->SelectedCode(), int('T'));
  QTest::keyClick(table, Qt::Key_Down);
  QCOMPARE(inspector->Code(), int('d'));
  auto* loupe = window.findChild<QLabel*>("lblSampleMagnified");
  QTest::mouseClick(loupe, Qt::LeftButton, {}, QPoint(12, 48));
  QCOMPARE(inspector->Code(), int('T'));
  QTest::keyClick(table, Qt::Key_Left);
  QTest::keyClick(table, Qt::Key_Left);
  QCOMPARE(inspector->Code(), int('R'));

  // The figures are the record's entry, as the saved database holds it.
  TempFolder folder;
  dialogs.saveAnswers.push_back(folder.File("r.pdb"));
  Click(window, "cmdSaveFontData");
  const GlyphEntry r = LoadFont(folder.File("r.pdb")).record.Entry('R');
  QCOMPARE(Text(window, "lblGlyphFigures").split('\n'),
           (QStringList{"Code 0x52 (82); U+0052 LATIN CAPITAL LETTER R",
                        QString("Offset %1, width %2; Left bearing %3, right bearing %4")
                            .arg(r.offset)
                            .arg(r.width)
                            .arg(r.leftBearing)
                            .arg(r.rightBearing),
                        QString("Advance %1 columns; Missing: no")
                            .arg(r.leftBearing + r.width + r.rightBearing)}));
  QVERIFY(r.width > 0);
}

// Every text of the window reads at 4.5:1 or more against its background, in Qt's light
// palette and in a dark one, the steps' labels included.
void WindowLayoutTest::readableInLightAndDark() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(42, 42, 42));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(53, 53, 53));
  dark.setColor(QPalette::ButtonText, Qt::white);
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  const QPalette light = QApplication::palette();
  for (const QPalette& palette : {light, dark}) {
    QApplication::setPalette(palette);
    ScriptedDialogs dialogs;
    TfrmMain window(dialogs);
    window.show();
    Convert(window, dialogs, MakeFont("DejaVu Sans", 10));
    QVERIFY(ContrastRatio(palette.color(QPalette::Highlight), palette.color(QPalette::Window)) < 4.5);
    for (QLabel* label : window.findChildren<QLabel*>()) {
      if (!label->isVisible() || !label->isEnabled() || label->text().isEmpty()) continue;
      const double ratio = ContrastRatio(label->palette().color(label->foregroundRole()),
                                         label->palette().color(QPalette::Window));
      QVERIFY2(ratio >= 4.5, qPrintable(label->objectName() + ": " + QString::number(ratio)));
    }
  }
  QApplication::setPalette(light);
}


// A line too long for its room leaves out whole clauses from its middle, never part of a
// number, and keeps its first and last: the figures line keeps its score in sight, the
// coverage its count and a failure the size that fits.
void WindowLayoutTest::longLinesLeaveOutWholeClauses() {
  const QFontMetrics metrics(QApplication::font());
  const QString figures = "19 px high, ascent 15, descent 4, strike 4,861 columns, record 12,956 of "
                          "65,535 bytes; quality 78.6 (1-bit text: 100)";
  // The fewest clauses left out for each width, nearest the middle; a bracket is one clause.
  const QStringList shown{
      figures,
      "19 px high, ascent 15, descent 4, …, record 12,956 of 65,535 bytes; quality 78.6 (1-bit text: 100)",
      "19 px high, ascent 15, …, record 12,956 of 65,535 bytes; quality 78.6 (1-bit text: 100)",
      "19 px high, ascent 15, …; quality 78.6 (1-bit text: 100)",
      "19 px high, …; quality 78.6 (1-bit text: 100)",
  };
  for (const QString& line : shown) {
    QCOMPARE(ElideClauses(figures, metrics, metrics.horizontalAdvance(line)), line);
  }
  // The coverage keeps its count of missing codes in sight.
  const QString coverage = "218 drawn, 6 missing: 0x7F U+007F, 0x81 undefined, 0x8D undefined, "
                           "0x8F undefined, 0x90 undefined, 0x9D undefined";
  const QString shortCoverage = "218 drawn, 6 missing: …, 0x9D undefined";
  QCOMPARE(ElideClauses(coverage, metrics, metrics.horizontalAdvance(shortCoverage)), shortCoverage);
  // A failure keeps its first words and its last sentence, the size that fits.
  const QString failure = "Not converted: The font record is 130,176 bytes; a font database record "
                          "holds at most 65,535. The largest size of DejaVu Sans that fits is 28 points.";
  const QString shortFailure = "Not converted: … The largest size of DejaVu Sans that fits is 28 points.";
  QCOMPARE(ElideClauses(failure, metrics, metrics.horizontalAdvance(shortFailure)), shortFailure);
  // Too narrow for the first and last clause: whole words, the first clause's and as many
  // of the last as fit, then fewer of the first, then the first words alone; a word is cut
  // only where not even the first fits.
  const QString narrow = ElideClauses(figures, metrics, 120);
  QVERIFY2(metrics.horizontalAdvance(narrow) <= 120 && narrow.startsWith("19 ") && narrow.contains(QChar(0x2026)),
           qPrintable(narrow));
  const struct {
    QString text, room, shown;
  } words[] = {
      {failure, "Not converted: … that fits is 28 points.", "Not converted: … that fits is 28 points."},
      {failure, "Not … 28 points.", "Not … 28 points."},
      {"one, two", "one, tw", "one,…"},
      {"Unconvertible", "Unconv", metrics.elidedText("Unconvertible", Qt::ElideRight, metrics.horizontalAdvance("Unconv"))},
  };
  for (const auto& c : words) {
    QCOMPARE(ElideClauses(c.text, metrics, metrics.horizontalAdvance(c.room)), c.shown);
  }
}

TRICHROME_WINDOW_TEST(WindowLayoutTest)
#include "WindowLayoutTest.moc"
