// SPDX-License-Identifier: MIT
// The preview panel right of the steps: shown after the first conversion, drawn from the
// record, and its quick controls convert again through the same path as the font dialog.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <optional>

#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "app/CharacterTableView.h"
#include "app/PreviewPanel.h"
#include "app/TopLevel.h"
#include "convert/Conversion.h"

using namespace trichrome;
using namespace trichrome::test;

namespace {

// The record's size in bytes, read from the figures line.
qint64 RecordBytes(TfrmMain& window) {
  const auto match =
      QRegularExpression("record ([0-9,]+) of 65,535 bytes").match(Text(window, "lblFigures"));
  return match.hasMatch() ? match.captured(1).remove(',').toLongLong() : -1;
}

// What the figures line says of a font's quality when the service scores it: the total
// for `rendering` on a panel seen from `distance` cm.
QString ServiceQuality(const Font& font, quality::Rendering rendering, double distance) {
  ConversionRequest request;
  request.font = font;
  request.rendering = rendering;
  request.panel.distanceCm = distance;
  request.score = true;
  const Conversion conversion = ConvertFont(request);
  return QStringLiteral("; quality %1 (1-bit text: 100)").arg(conversion.quality->total, 0, 'f', 1);
}

// Whether the service finds the eye's bits worse than FreeType's by a type measure.
bool ServiceWorse(const Font& font, double distance) {
  ConversionRequest request;
  request.font = font;
  request.rendering = quality::Rendering::Eye;
  request.panel.distanceCm = distance;
  request.score = true;
  const Conversion conversion = ConvertFont(request);
  return conversion.text && !quality::WorseThanFreeType(*conversion.text).empty();
}

QList<QRect> StepGeometries(TfrmMain& window) {
  QList<QRect> places;
  for (const char* name : {"Label1", "cmdConvFont", "Label4", "Label2", "txtPDBName", "Label5",
                           "cmdSaveFontData"}) {
    places << window.findChild<QWidget*>(name)->geometry();
  }
  return places;
}

}  // namespace

class PreviewPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(); }
  void init() { settings_.emplace(); }
  void shownAfterFirstConversion();
  void quickControlsConvertAgain();
  void renderingAndScore();
  void savedLine();
  void sampleText();
  void sampleInTheCodePage();
  void loupeFollowsTheChoice();
  void physicalSize();

 private:
  std::optional<FreshSettings> settings_;
};

// No panel before a font is converted; afterwards it stands right of the steps, which keep
// their places, shows the record, and takes the room when the window grows.
void PreviewPanelTest::shownAfterFirstConversion() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  const QList<QRect> steps = StepGeometries(window);
  QVERIFY(!window.findChild<PreviewPanel*>());

  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  QApplication::processEvents();
  auto* panel = window.findChild<PreviewPanel*>("pnlPreview");
  QVERIFY(panel);
  QVERIFY(panel->isVisible());
  QVERIFY(panel->x() >= 368);
  QVERIFY(window.width() > 368);
  QCOMPARE(StepGeometries(window), steps);

  const auto* table = window.findChild<CharacterTableView*>("tblCharacters");
  QCOMPARE(table->Codes().size(), 224);
  QCOMPARE(table->Codes().front(), 32);
  // Coverage said once, in the command line's words.
  const QString coverage = Text(window, "lblCodeCoverage");
  QVERIFY2(QRegularExpression("^\\d+ drawn, (none missing|\\d+ missing(: |, )?.*)$").match(coverage).hasMatch(),
           qPrintable(coverage));
  QVERIFY(!window.findChild<QLabel*>("lblCoverage"));
  QVERIFY(RecordBytes(window) > 60 + 6 * 224);

  const QPixmap trueSize = window.findChild<QLabel*>("lblSampleTrue")->pixmap();
  const QPixmap loupe = window.findChild<QLabel*>("lblSampleMagnified")->pixmap();
  QVERIFY(!trueSize.isNull());
  // A device pixel is three screen pixels a sub-pixel wide, and as high.
  QCOMPARE(window.findChild<QSpinBox*>("spnZoom")->value(), 2);
  QCOMPARE(loupe.size(), trueSize.size() * 6);

  const int panelWidth = panel->width();
  window.resize(window.width() + 200, window.height() + 100);
  QApplication::processEvents();
  QCOMPARE(StepGeometries(window), steps);
  // The column under the steps takes no more than its table needs; the panel the rest.
  QVERIFY(panel->width() > panelWidth);
  auto* tableArea = window.findChild<QWidget*>("scrCharacters");
  QVERIFY(tableArea->width() <= tableArea->sizeHint().width() || panel->width() == panelWidth + 200);
}

// Size, bold and hinting in the panel convert again at once: the name box, the record, the
// font dialog's font and the saved database follow.
void PreviewPanelTest::quickControlsConvertAgain() {
  TempFolder folder;
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  const qint64 bytesAt10 = RecordBytes(window);
  const QString figuresAt10 = Text(window, "lblFigures");

  auto* size = window.findChild<QSpinBox*>("spnQuickSize");
  QVERIFY(size);
  QCOMPARE(size->value(), 10);
  size->setFocus();
  QTest::keyClick(size, Qt::Key_Up);
  QTest::keyClick(size, Qt::Key_Up);
  // The box answers at once; the conversion follows in the background.
  QCOMPARE(size->value(), 12);
  QTRY_COMPARE(NameBox(window).text(), "DejaVuSans12TRCH");
  QVERIFY(RecordBytes(window) > bytesAt10);
  QVERIFY(Text(window, "lblFigures") != figuresAt10);

  QTest::mouseClick(window.findChild<QCheckBox*>("chkQuickBold"), Qt::LeftButton);
  QTRY_COMPARE(NameBox(window).text(), "DejaVuSans12BTRCH");
  auto* hinting = window.findChild<QComboBox*>("cboQuickHinting");
  hinting->setCurrentIndex(hinting->findText("none"));
  const QString westernCoverage = Text(window, "lblCodeCoverage");
  auto* codePage = window.findChild<QComboBox*>("cboQuickCodePage");
  QVERIFY(codePage);
  QCOMPARE(codePage->currentIndex(), 0);
  codePage->setCurrentIndex(codePage->findText("Windows-1251", Qt::MatchStartsWith));
  QTRY_VERIFY(Text(window, "lblCodeCoverage") != westernCoverage);
  QTRY_VERIFY(window.findChild<QWidget*>("prgBusy")->isHidden());
  QCOMPARE(Lines(dialogs.boxes), QStringList());

  dialogs.saveAnswers.push_back(folder.File("quick.pdb"));
  Click(window, "cmdSaveFontData");
  QCOMPARE(dialogs.namesProposed, std::vector<std::string>{"DejaVuSans12B.pdb"});
  const std::string saved = ReadFile(folder.File("quick.pdb"));
  QVERIFY(saved.starts_with("DejaVuSans12BTRCH"));
  // 78 bytes of database header and an 8-byte record entry precede the record.
  QCOMPARE(static_cast<qint64>(saved.size()) - 86, RecordBytes(window));

  Click(window, "cmdConvFont");
  const Font reopened = dialogs.fontsShown.back();
  QCOMPARE(reopened.Size, 12);
  QCOMPARE(reopened.Style, std::uint8_t{fsBold});
  QCOMPARE(reopened.hinting, Hinting::None);
  QCOMPARE(CodePageOf(reopened).Name(), std::string("Windows-1251"));
}

// The figures end with the service's score; the rendering, pitch and distance convert again
// through the service and are remembered for the next run.
void PreviewPanelTest::renderingAndScore() {
  const Font font = MakeFont("DejaVu Sans", 10);
  {
    ScriptedDialogs dialogs;
    TfrmMain window(dialogs);
    dialogs.fontAnswers.push_back(font);
    Click(window, "cmdConvFont");
    QVERIFY(Text(window, "lblFigures").endsWith(ServiceQuality(font, quality::Rendering::FreeType, 30)));
    auto* distance = window.findChild<QSpinBox*>("spnQuickDistance");
    QCOMPARE(distance->value(), 30);
    distance->setValue(40);
    QTRY_VERIFY(Text(window, "lblFigures").endsWith(ServiceQuality(font, quality::Rendering::FreeType, 40)));
    const QString freeType = Text(window, "lblFigures");
    auto* rendering = window.findChild<QComboBox*>("cboQuickRendering");
    QCOMPARE(rendering->currentText(), "FreeType");
    rendering->setCurrentIndex(rendering->findText("For the eye"));
    // The score, then the type measures where the bits are worse than FreeType's; the
    // measures themselves in the tooltip, FreeType's beside them.
    QTRY_VERIFY(Text(window, "lblFigures").contains(ServiceQuality(font, quality::Rendering::Eye, 40)));
    QCOMPARE(Text(window, "lblFigures").contains("; worse than FreeType's bits: "), ServiceWorse(font, 40));
    const QString tip = window.findChild<QLabel*>("lblFigures")->toolTip();
    QVERIFY(tip.contains("Stem spread across i l n h m u: "));
    QVERIFY(tip.contains("(FreeType's bits "));
    QVERIFY(Text(window, "lblFigures") != freeType);
    QCOMPARE(Lines(dialogs.boxes), QStringList());
  }
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(font);
  Click(window, "cmdConvFont");
  QCOMPARE(window.findChild<QComboBox*>("cboQuickRendering")->currentText(), "For the eye");
  QCOMPARE(window.findChild<QSpinBox*>("spnQuickDistance")->value(), 40);
  QCOMPARE(window.findChild<QDoubleSpinBox*>("spnQuickPitch")->value(), 0.17);
  QVERIFY(Text(window, "lblFigures").contains(ServiceQuality(font, quality::Rendering::Eye, 40)));
  // A font that draws nothing gets no figure, rather than a 0.0 that would read as perfect.
  dialogs.fontAnswers.push_back(MakeFont(test::FixtureFont("blank.ttf"), 10));
  Click(window, "cmdConvFont");
  QVERIFY2(Text(window, "lblFigures").endsWith("; quality cannot be given: none of the sample's characters has ink"),
           qPrintable(Text(window, "lblFigures")));
}

// After a save the panel says where the file went and how large it is; a new conversion
// clears the line.
void PreviewPanelTest::savedLine() {
  TempFolder folder;
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers = {MakeFont("Liberation Serif", 10), MakeFont("Liberation Serif", 11)};
  Click(window, "cmdConvFont");
  QCOMPARE(Text(window, "lblSaved"), QString());
  dialogs.saveAnswers.push_back(folder.File("serif.pdb"));
  Click(window, "cmdSaveFontData");
  const qint64 bytes = static_cast<qint64>(ReadFile(folder.File("serif.pdb")).size());
  QCOMPARE(Text(window, "lblSaved"),
           QString("Saved %1, %2 bytes")
               .arg(QString::fromStdString(folder.File("serif.pdb")))
               .arg(QLocale(QLocale::English).toString(bytes)));
  QVERIFY(bytes > 1000);
  QVERIFY(Text(window, "lblSaved").contains(','));

  Click(window, "cmdConvFont");
  QCOMPARE(Text(window, "lblSaved"), QString());
}

// The sample follows its text, zoom and sub-pixel order, and counts the characters that the
// code page cannot hold.
void PreviewPanelTest::sampleText() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  auto* text = window.findChild<QPlainTextEdit*>("txtSample");
  QVERIFY(text);
  text->setPlainText(QString::fromUtf8("Ab \u540D\u524D"));
  QCOMPARE(Text(window, "lblUnheld"),
           "2 characters of the text are not in Windows-1252; drawn as the default character.");
  const QImage trueSize = window.findChild<QLabel*>("lblSampleTrue")->pixmap().toImage();
  const QImage rgb = window.findChild<QLabel*>("lblSampleMagnified")->pixmap().toImage();

  window.findChild<QComboBox*>("cboSubpixelOrder")->setCurrentIndex(1);
  const QImage bgr = window.findChild<QLabel*>("lblSampleMagnified")->pixmap().toImage();
  QCOMPARE(bgr.size(), rgb.size());
  QVERIFY(bgr != rgb);

  window.findChild<QSpinBox*>("spnZoom")->setValue(1);
  QCOMPARE(window.findChild<QLabel*>("lblSampleMagnified")->pixmap().size(), trueSize.size() * 3);

  // Filtered, the sample shows the handheld filter's levels of black on white, half-inked ones
  // among them.
  auto* screen = window.findChild<QComboBox*>("cboSubpixelOrder");
  screen->setCurrentIndex(screen->findText("RGB, filtered"));
  const QImage filtered = window.findChild<QLabel*>("lblSampleTrue")->pixmap().toImage();
  QCOMPARE(filtered.size(), trueSize.size());
  QSet<int> levels;
  for (int y = 0; y < filtered.height(); ++y) {
    for (int x = 0; x < filtered.width(); ++x) {
      const QRgb p = filtered.pixel(x, y);
      levels << qRed(p) << qGreen(p) << qBlue(p);
    }
  }
  QVERIFY(levels.contains(180));
  QVERIFY((QSet<int>{0, 127, 180, 220, 255}).contains(levels));

  text->setPlainText("Ab");
  QCOMPARE(Text(window, "lblUnheld"), QString());
}

// An unedited sample becomes the code page's own, with nothing it cannot hold; an edited one
// stays as the user left it.
void PreviewPanelTest::sampleInTheCodePage() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  auto* text = window.findChild<QPlainTextEdit*>("txtSample");
  const QString western = text->toPlainText();
  auto* codePage = window.findChild<QComboBox*>("cboQuickCodePage");
  codePage->setCurrentIndex(codePage->findText("Windows-1251", Qt::MatchStartsWith));
  QTRY_VERIFY(text->toPlainText() != western);
  QVERIFY2(text->toPlainText().contains(QString::fromUtf8("\u0410\u0411\u0412")),
           qPrintable(text->toPlainText()));
  QCOMPARE(Text(window, "lblUnheld"), QString());
  codePage->setCurrentIndex(0);
  QTRY_COMPARE(text->toPlainText(), western);

  text->setPlainText("mine");
  codePage->setCurrentIndex(codePage->findText("Windows-1251", Qt::MatchStartsWith));
  QTRY_VERIFY(window.findChild<QWidget*>("prgBusy")->isHidden());
  QCOMPARE(text->toPlainText(), QString("mine"));
}

// The zoom says the magnification of a pixel; the loupe opens on the first line's baseline,
// a character chosen in the table or at true size comes into its view, and the glyph
// inspector keeps it through a reconversion.
void PreviewPanelTest::loupeFollowsTheChoice() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  window.show();
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 12));
  Click(window, "cmdConvFont");
  window.resize(1024, 600);
  QApplication::processEvents();
  auto* zoom = window.findChild<QSpinBox*>("spnZoom");
  QCOMPARE(zoom->text(), QString("6×"));
  zoom->setFocus();
  zoom->selectAll();
  QTest::keyClicks(zoom, "36");
  QTest::keyClick(zoom, Qt::Key_Enter);
  QCOMPARE(zoom->value(), 12);
  QCOMPARE(zoom->text(), QString("36×"));
  QApplication::processEvents();

  auto* area = window.findChild<QScrollArea*>("scrSampleMagnified");
  const int cell = 12;  // a sub-pixel column at 36x, scale 1
  // The rows above the baseline, read off the figures.
  const int ascent = QRegularExpression("ascent (\\d+)").match(Text(window, "lblFigures")).captured(1).toInt();
  QVERIFY(ascent > 0);
  const int baseline = ascent * 3 * cell;
  const int top = area->verticalScrollBar()->value();
  QVERIFY2(baseline > top && baseline < top + area->viewport()->height(),
           qPrintable(QString("%1 in %2+%3").arg(baseline).arg(top).arg(area->viewport()->height())));
  QVERIFY(top > 0);  // the rows above the ink are not what it opens on

  // "z" of "lazy", far right in the first line.
  auto* table = window.findChild<CharacterTableView*>("tblCharacters");
  QTest::mouseClick(table, Qt::LeftButton, {}, table->CellOf('z').center());
  const int left = area->horizontalScrollBar()->value();
  QVERIFY(left > 0);
  // The loupe shows "z": a click a little right of the viewport's left third picks it.
  auto* loupe = window.findChild<QLabel*>("lblSampleMagnified");
  const QPoint third(left + area->viewport()->width() / 3 + 2 * cell, top + area->viewport()->height() / 2);
  auto* inspector = window.findChild<QWidget*>("grpGlyph");
  QVERIFY(inspector->isVisible());
  QTest::mouseClick(loupe, Qt::LeftButton, {}, third);
  QCOMPARE(table->SelectedCode(), int('z'));
  QCOMPARE(area->horizontalScrollBar()->value(), left);

  // A reconversion keeps the glyph inspected and the table's mark.
  auto* size = window.findChild<QSpinBox*>("spnQuickSize");
  size->setFocus();
  QTest::keyClick(size, Qt::Key_Up);
  QTRY_COMPARE(NameBox(window).text(), "DejaVuSans13TRCH");
  QVERIFY(inspector->isVisible());
  QCOMPARE(table->SelectedCode(), int('z'));
  QVERIFY(Text(window, "lblGlyphFigures").startsWith("Code 0x7A (122)"));
}

// The physical size draws the text at the handheld's pitch on the monitor's resolution.
void PreviewPanelTest::physicalSize() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 12));
  Click(window, "cmdConvFont");
  auto* trueSize = window.findChild<QLabel*>("lblSampleTrue");
  const QSize pixels = trueSize->pixmap().size();
  auto* dpi = window.findChild<QSpinBox*>("spnMonitorDpi");
  QVERIFY(!dpi->isEnabled());
  QTest::mouseClick(window.findChild<QCheckBox*>("chkPhysicalSize"), Qt::LeftButton);
  QVERIFY(dpi->isEnabled());
  // 0.17 mm a pixel on a 254-dpi monitor: 1.7 of its pixels.
  dpi->setValue(254);
  const double pitch = window.findChild<QDoubleSpinBox*>("spnQuickPitch")->value();
  QCOMPARE(trueSize->pixmap().width(), qRound(pixels.width() * pitch * 10));
  QCOMPARE(trueSize->pixmap().height(), qRound(pixels.height() * pitch * 10));
  QTest::mouseClick(window.findChild<QCheckBox*>("chkPhysicalSize"), Qt::LeftButton);
  QCOMPARE(trueSize->pixmap().size(), pixels);
}

TRICHROME_WINDOW_TEST(PreviewPanelTest)
#include "PreviewPanelTest.moc"
