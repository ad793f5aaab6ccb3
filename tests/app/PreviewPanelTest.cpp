// The preview panel right of the steps: shown after the first conversion, drawn from the
// record, and its quick controls convert again through the same path as the font dialog.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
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
#include "pdb/Conversion.h"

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
  QString coverage = Text(window, "lblCoverage");
  QVERIFY2(QRegularExpression("^\\d+ of 224 codes drawn(; missing( 0x[0-9A-F]{2})+)?$")
               .match(coverage.replace("missing:", "missing"))
               .hasMatch(),
           qPrintable(coverage));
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
  QCOMPARE(panel->width(), panelWidth + 200);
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
    QTRY_VERIFY(Text(window, "lblFigures").endsWith(ServiceQuality(font, quality::Rendering::Eye, 40)));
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
  QVERIFY(Text(window, "lblFigures").endsWith(ServiceQuality(font, quality::Rendering::Eye, 40)));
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

TRICHROME_WINDOW_TEST(PreviewPanelTest)
#include "PreviewPanelTest.moc"
