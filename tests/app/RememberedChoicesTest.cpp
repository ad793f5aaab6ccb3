// SPDX-License-Identifier: MIT
// The window remembers the last converted font and the last save folder between runs, in
// its settings file, and starts on them while they still exist.

#include <QSettings>
#include <QDir>
#include <QTest>
#include <filesystem>
#include <optional>

#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "app/FontDialog.h"
#include "app/TopLevel.h"
#include "platform/CodePageChoices.h"
#include "platform/FontLookup.h"

using namespace trichrome;
using namespace trichrome::test;

namespace {

Font WithHinting(Font font, Hinting hinting) {
  font.hinting = hinting;
  return font;
}

// The parts of a font that the window remembers, as one line for comparisons.
QString Remembered(const Font& font) {
  return QString::fromStdString(font.Name) + "|" + QString::number(font.FaceIndex) + "|" +
         QString::number(font.Size) + "|" + QString::number(font.Style) + "|" +
         HintingName(font.hinting) + "|" + QString::fromStdString(CodePageOf(font).Name());
}

// The font that the window's font dialog opens on first.
Font FirstFontShown(ScriptedDialogs& dialogs, TfrmMain& window) {
  Click(window, "cmdConvFont");
  return dialogs.fontsShown.front();
}

}  // namespace

class RememberedChoicesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(); }
  void init() { settings_.emplace(); }
  void roundTrip_data();
  void roundTrip();
  void goneSinceLastRun_data();
  void goneSinceLastRun();
  void failuresAreNotRemembered();
  void openFolderAndDpi();

 private:
  std::optional<FreshSettings> settings_;
};

void RememberedChoicesTest::roundTrip_data() {
  QTest::addColumn<Font>("font");
  std::string why;
  const std::string file = LocateFont(MakeFont("DejaVu Serif", 10), why).value().file;
  QTest::newRow("family, bold italic, auto hinting")
      << WithHinting(MakeFont("Liberation Serif", 12, fsBold | fsItalic), Hinting::Auto);
  QTest::newRow("family, regular, no hinting")
      << WithHinting(MakeFont("DejaVu Sans Mono", 9), Hinting::None);
  QTest::newRow("font file, bold") << MakeFont(file, 11, fsBold);
  Font cyrillic = MakeFont("DejaVu Sans", 10);
  cyrillic.codePage = OfferedCodePage(*FindCodePageChoice("cp1251"));
  QTest::newRow("code page") << cyrillic;
}

// One run converts and saves; the next starts on that font and in that folder.
void RememberedChoicesTest::roundTrip() {
  QFETCH(Font, font);
  TempFolder folder;
  std::filesystem::create_directory(folder.File("fonts"));
  {
    ScriptedDialogs dialogs;
    TfrmMain window(dialogs);
    QVERIFY(dialogs.saveFolder.empty());
    dialogs.fontAnswers.push_back(font);
    dialogs.saveAnswers.push_back(folder.File("fonts/mine.pdb"));
    Click(window, "cmdConvFont");
    Click(window, "cmdSaveFontData");
    QCOMPARE(Lines(dialogs.boxes), QStringList());
  }
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  QCOMPARE(dialogs.saveFolder, folder.File("fonts"));
  QCOMPARE(Remembered(FirstFontShown(dialogs, window)), Remembered(font));
  QCOMPARE(NameBox(window).text(), QString());  // nothing is converted unasked
}

void RememberedChoicesTest::goneSinceLastRun_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("family no longer installed") << "No Such Family";
  QTest::newRow("font file removed") << "/nonexistent/Gone.ttf";
}

// A font or a folder that has gone since the last run is passed over: the window starts
// as on its first run.
void RememberedChoicesTest::goneSinceLastRun() {
  QFETCH(QString, name);
  {
    QSettings stored(QSettings::IniFormat, QSettings::UserScope, kApplicationTitle);
    stored.setValue("Font/Name", name);
    stored.setValue("Font/Size", 14);
    stored.setValue("Font/Style", 0);
    stored.setValue("Save/Folder", "/nonexistent/folder");
  }
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  QVERIFY(dialogs.saveFolder.empty());
  QCOMPARE(Remembered(FirstFontShown(dialogs, window)), Remembered(DefaultFont()));
}

// A font that failed to convert and a save that failed leave the remembered ones as they
// were.
void RememberedChoicesTest::failuresAreNotRemembered() {
  TempFolder folder;
  const Font good = MakeFont("DejaVu Sans", 10);
  {
    ScriptedDialogs dialogs;
    TfrmMain window(dialogs);
    dialogs.fontAnswers = {good, MakeFont("DejaVu Sans", 0)};
    dialogs.saveAnswers = {folder.File("good.pdb"), folder.File("missing/bad.pdb")};
    Click(window, "cmdConvFont");
    Click(window, "cmdSaveFontData");
    Click(window, "cmdSaveFontData");
    Click(window, "cmdConvFont");
    QVERIFY(!dialogs.boxes.empty());
  }
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  QCOMPARE(dialogs.saveFolder, folder.Path());
  QCOMPARE(Remembered(FirstFontShown(dialogs, window)), Remembered(good));
}

// The open dialog starts where the last save went, then where the last database was
// opened from; the dpi of the last conversion comes back with its font.
void RememberedChoicesTest::openFolderAndDpi() {
  TempFolder saved, opened;
  Font font = MakeFont("DejaVu Sans", 10);
  font.PixelsPerInch = 120;
  {
    ScriptedDialogs dialogs;
    TfrmMain window(dialogs);
    dialogs.fontAnswers = {font};
    dialogs.saveAnswers = {opened.File("b.pdb"), saved.File("a.pdb")};
    Click(window, "cmdConvFont");
    Click(window, "cmdSaveFontData");
    Click(window, "cmdSaveFontData");
  }
  {
    ScriptedDialogs dialogs;
    TfrmMain window(dialogs);
    QCOMPARE(dialogs.openFolder, saved.Path());
    QCOMPARE(FirstFontShown(dialogs, window).PixelsPerInch, 120);
    dialogs.openAnswers = {opened.File("b.pdb")};
    Click(window, "cmdOpenDatabase");
    QCOMPARE(Lines(dialogs.boxes), QStringList());
  }
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  QCOMPARE(dialogs.openFolder, opened.Path());
  // The file that the README names, in the user's configuration folder.
  QCOMPARE(QDir(QString::fromStdString(settings_->Folder().Path())).entryList(QDir::Files),
           QStringList{"Tri Chrome Converter.ini"});
}

TRICHROME_WINDOW_TEST(RememberedChoicesTest)
#include "RememberedChoicesTest.moc"
