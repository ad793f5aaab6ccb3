// SPDX-License-Identifier: MIT
// The two commands of the main window, driven by clicks on its buttons, with the dialogs
// answered in the user's place and every message box recorded.

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <unistd.h>
#include <filesystem>
#include <optional>

#include <fstream>

#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "app/FontDialog.h"
#include "app/TopLevel.h"
#include "convert/LargestFit.h"
#include "pdb/ProposedNames.h"
#include "pdb/VerifySave.h"
#include "platform/FontLookup.h"
#include "support/FailDevice.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

using namespace trichrome;
using namespace trichrome::test;

namespace {

constexpr char kEpoch[] = "1234567890";
const QString kLoadFirst = "Error|Please load a font first.|error icon";
const QString kNoName = "Error|Please specify a PDB name.|error icon";
const QString kSaveFailed = "Error|Error saving font data.|error icon";
const QString kUnhandled =
    "Tri Chrome Converter|The command failed and could not be completed.|error icon";

// The 32-byte name field at the start of a database file, up to its first zero byte.
QByteArray DatabaseName(const std::string& bytes) {
  return QByteArray::fromStdString(bytes.substr(0, 32)).split('\0').front();
}

// The face name in the record's font header (record byte 8, after the 86-byte file header).
QByteArray RecordFaceName(const std::string& bytes) {
  return QByteArray::fromStdString(bytes.substr(86 + 8, 32)).split('\0').front();
}

QStringList Entries(const TempFolder& folder) {
  QStringList names;
  for (const std::string& name : folder.Entries()) names << QString::fromStdString(name);
  return names;
}

}  // namespace

class MainWindowCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(); }
  void init() { settings_.emplace(); }

  void proposedNames_data();
  void proposedNames();
  void saveBeforeAnyFont();
  void saveIsReadBack();
  void convertProposesNames_data();
  void convertProposesNames();
  void cancelFontDialog_data();
  void cancelFontDialog();
  void newFontReplacesRecordAndName();
  void failedConversion_data();
  void failedConversion();
  void failureWithItsOwnWords();
  void databaseName_data();
  void databaseName();
  void emptyName();
  void failedSave_data();
  void failedSave();
  void sameBytesAsCommandLine();
  void notOverTheFontFile_data();
  void recordTooLargeSaidAtOnce();
  void largestSizeThatFitsOffered();
  void warningsAfterAConversion();
  void notOverTheFontFile();

 private:
  std::optional<FreshSettings> settings_;
};

// The names follow the font dialog's font, converted or not.
void MainWindowCommandsTest::proposedNames_data() {
  QTest::addColumn<QString>("face");
  QTest::addColumn<int>("size");
  QTest::addColumn<int>("style");
  QTest::addColumn<QString>("base");
  QTest::addColumn<QString>("database");
  QTest::addColumn<QString>("file");
  const auto row = [](const char* name, const QString& face, int size, int style,
                      const QString& base, const QString& database, const QString& file) {
    QTest::newRow(name) << face << size << style << base << database << file;
  };
  const QString a27(27, 'a'), b29(29, 'b'), c31(31, 'c');
  row("italic", "Courier New", 9, fsItalic, "CourierNew9I", "CourierNew9ITRCH", "CourierNew9I.pdb");
  row("bold, 128 points", "Courier New", 128, fsBold, "CourierNew128B", "CourierNew128BTRCH",
      "CourierNew128B.pdb");
  row("bold italic", "Times New Roman", 12, fsBold | fsItalic, "TimesNewRoman12BI",
      "TimesNewRoman12BITRCH", "TimesNewRoman12BI.pdb");
  row("only blanks go", "A\tB C", 10, 0, "A\tBC10", "A\tBC10TRCH", "A\tBC10.pdb");
  row("29-character base", a27, 10, 0, a27 + "10", a27 + "10TR", a27 + "10.pdb");
  row("31-character base", b29, 10, 0, b29 + "10", b29 + "10", b29 + "10.pdb");
  row("33-character base", c31, 10, fsBold, c31 + "10B", c31, c31 + "10B.pdb");
}

void MainWindowCommandsTest::proposedNames() {
  QFETCH(QString, face);
  QFETCH(int, size);
  QFETCH(int, style);
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(
      MakeFont(face.toStdString(), size, static_cast<std::uint8_t>(style)));
  Click(window, "cmdConvFont");

  const std::string base = window.FontBaseName();
  QTEST(QString::fromStdString(base), "base");
  QTEST(QString::fromStdString(DefaultDatabaseName(base)), "database");
  QTEST(QString::fromStdString(DefaultFileName(base)), "file");
}

void MainWindowCommandsTest::saveBeforeAnyFont() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  QCOMPARE(NameBox(window).text(), QString());

  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList{kLoadFirst});
  QVERIFY(dialogs.namesProposed.empty());
}

// A file that differs from the conversion when it is read back after the save (here
// changed in between through the test seam) is named in an error box.
void MainWindowCommandsTest::saveIsReadBack() {
  TempFolder folder;
  ScriptedDialogs dialogs;
  test::FailDevice disk;
  TfrmMain window(dialogs, disk);
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  dialogs.saveAnswers = {folder.File("good.pdb"), folder.File("changed.pdb")};
  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList());

  disk.beforeReadBack = [](const std::string& path) {
    std::string bytes = ReadFile(path);
    bytes.at(86 + 6) = '\xEE';  // the font header's pointSize
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  };
  Click(window, "cmdSaveFontData");
  QCOMPARE(dialogs.boxes.size(), std::size_t{1});
  const Box& box = dialogs.boxes.front();
  QCOMPARE(box.text, std::string("Error saving font data."));
  QVERIFY2(box.beneath.starts_with("The saved file does not read back as written: pointSize: read 238, "
                                   "expected "),
           box.beneath.c_str());
}

void MainWindowCommandsTest::convertProposesNames_data() {
  QTest::addColumn<Font>("font");
  QTest::addColumn<QString>("database");
  QTest::addColumn<QString>("file");
  QTest::newRow("regular") << MakeFont("DejaVu Sans", 10) << "DejaVuSans10TRCH"
                           << "DejaVuSans10.pdb";
  QTest::newRow("italic") << MakeFont("DejaVu Sans Mono", 9, fsItalic)
                          << "DejaVuSansMono9ITRCH"
                          << "DejaVuSansMono9I.pdb";
  QTest::newRow("bold italic") << MakeFont("Liberation Serif", 12, fsBold | fsItalic)
                               << "LiberationSerif12BITRCH"
                               << "LiberationSerif12BI.pdb";
  // A font file's names come from the face that the conversion found in it.
  std::string why;
  const std::string file = LocateFont(MakeFont("DejaVu Sans", 10), why).value().file;
  QTest::newRow("font file") << MakeFont(file, 10, fsBold) << "DejaVuSans10BTRCH"
                             << "DejaVuSans10B.pdb";
}

// A conversion proposes the database name; every save proposes the file name afresh, and a
// cancelled save writes nothing.
void MainWindowCommandsTest::convertProposesNames() {
  QFETCH(Font, font);
  QFETCH(QString, file);
  TempFolder folder;
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(font);
  Click(window, "cmdConvFont");
  QTEST(NameBox(window).text(), "database");

  dialogs.saveAnswers = {folder.File("chosen.pdb"), std::nullopt};
  Click(window, "cmdSaveFontData");
  Click(window, "cmdSaveFontData");
  QCOMPARE(dialogs.namesProposed, (std::vector<std::string>(2, file.toStdString())));
  QCOMPARE(Entries(folder), QStringList{"chosen.pdb"});
  QCOMPARE(Lines(dialogs.boxes), QStringList());
}

void MainWindowCommandsTest::cancelFontDialog_data() {
  QTest::addColumn<bool>("convertFirst");
  QTest::newRow("before any font") << false;
  QTest::newRow("after a conversion") << true;
}

// Cancelling the font dialog leaves the record, the strike, the name box and the dialog's
// font as they were.
void MainWindowCommandsTest::cancelFontDialog() {
  QFETCH(bool, convertFirst);
  const ScopedEnv epoch("SOURCE_DATE_EPOCH", kEpoch);
  TempFolder folder;
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  Font expectedFont = DefaultFont();
  if (convertFirst) {
    expectedFont = MakeFont("DejaVu Sans", 10);
    dialogs.fontAnswers.push_back(expectedFont);
    Click(window, "cmdConvFont");
    Type(NameBox(window), "Edited");
    dialogs.saveAnswers.push_back(folder.File("before.pdb"));
    Click(window, "cmdSaveFontData");
  }
  const QString nameBefore = NameBox(window).text();

  Click(window, "cmdConvFont");
  Click(window, "cmdConvFont");
  QCOMPARE(NameBox(window).text(), nameBefore);
  QCOMPARE(dialogs.fontsShown.back().Name, expectedFont.Name);
  QCOMPARE(dialogs.fontsShown.back().Size, expectedFont.Size);
  QCOMPARE(dialogs.fontsShown.back().Style, expectedFont.Style);

  dialogs.saveAnswers.push_back(folder.File("after.pdb"));
  Click(window, "cmdSaveFontData");
  if (convertFirst) {
    QCOMPARE(Lines(dialogs.boxes), QStringList());
    QVERIFY(ReadFile(folder.File("after.pdb")) == ReadFile(folder.File("before.pdb")));
  } else {
    QCOMPARE(Lines(dialogs.boxes), QStringList{kLoadFirst});
  }
}

// A new font replaces the record and overwrites a name that the user typed.
void MainWindowCommandsTest::newFontReplacesRecordAndName() {
  TempFolder folder;
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers = {MakeFont("DejaVu Sans", 10),
                         MakeFont("Liberation Serif", 12, fsBold)};
  Click(window, "cmdConvFont");
  NameBox(window).clear();
  Type(NameBox(window), "Mine");
  Click(window, "cmdConvFont");
  QCOMPARE(NameBox(window).text(), "LiberationSerif12BTRCH");

  dialogs.saveAnswers.push_back(folder.File("new.pdb"));
  Click(window, "cmdSaveFontData");
  QCOMPARE(dialogs.namesProposed, std::vector<std::string>{"LiberationSerif12B.pdb"});
  QCOMPARE(RecordFaceName(ReadFile(folder.File("new.pdb"))), "Liberation Serif");
  QCOMPARE(Lines(dialogs.boxes), QStringList());
}

void MainWindowCommandsTest::failedConversion_data() {
  QTest::addColumn<bool>("convertFirst");
  QTest::addColumn<Font>("font");
  QTest::addColumn<QString>("box");
  // The chain under the cause: the routines that gave up after it.
  const QString measuringFailed =
      "|details: GetTextMetrics failed in InitFont\nException in WriteFont after InitFont.";
  // Beneath the cause, what the user might have meant.
  const QString suggestion = QString::fromStdString(
      SuggestFamilies(MakeFont("No Such Family", 10)).value_or("(no suggestion)"));
  const QString notInstalled =
      "Tri Chrome Converter|The font \"No Such Family\" is not installed.|error icon|beneath: " +
      suggestion + measuringFailed;
  const QString sizeZero =
      "Tri Chrome Converter|A font of size 0 cannot be converted. Choose a size of at least 1 "
      "point.|error icon" +
      measuringFailed;
  QTest::newRow("not installed, first font")
      << false << MakeFont("No Such Family", 10) << notInstalled;
  QTest::newRow("not installed, after a conversion")
      << true << MakeFont("No Such Family", 10) << notInstalled;
  QTest::newRow("0 points, after a conversion")
      << true << MakeFont("DejaVu Sans", 0) << sizeZero;
}

// One box per failed command: the cause as its text, the rest of the chain in its details.
// The window is left without a record, with the name it had, and the dialog reopens on the
// font that failed.
void MainWindowCommandsTest::failedConversion() {
  QFETCH(bool, convertFirst);
  QFETCH(Font, font);
  QFETCH(QString, box);
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  if (convertFirst) {
    dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
    Click(window, "cmdConvFont");
  }
  const QString nameBefore = NameBox(window).text();

  dialogs.fontAnswers.push_back(font);
  Click(window, "cmdConvFont");
  QCOMPARE(Lines(dialogs.boxes), QStringList{box});
  QCOMPARE(NameBox(window).text(), nameBefore);

  dialogs.boxes.clear();
  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList{kLoadFirst});
  QVERIFY(dialogs.namesProposed.empty());

  Click(window, "cmdConvFont");
  QCOMPARE(dialogs.fontsShown.back().Name, font.Name);
  QCOMPARE(dialogs.fontsShown.back().Size, font.Size);
}

// A failure that brings its own text is reported with it, and the window goes on.
void MainWindowCommandsTest::failureWithItsOwnWords() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontDialogFailure = "The font list could not be read.";
  Click(window, "cmdConvFont");
  QCOMPARE(Lines(dialogs.boxes),
           QStringList{"Tri Chrome Converter|The font list could not be read.|error icon"});

  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  QCOMPARE(NameBox(window).text(), "DejaVuSans10TRCH");
  QCOMPARE(dialogs.boxes.size(), std::size_t{1});
}

void MainWindowCommandsTest::databaseName_data() {
  QTest::addColumn<QString>("typed");  // replaces the proposed name unless null
  QTest::addColumn<QByteArray>("stored");
  QTest::newRow("proposed") << QString() << QByteArray("DejaVuSans10TRCH");
  QTest::newRow("the user's own") << "My Font" << QByteArray("My Font");
  QTest::newRow("only blanks") << "   " << QByteArray("   ");
  QTest::newRow("Windows-1252 letters")
      << QString::fromUtf8("Schrift \u00C4\u20AC") << QByteArray("Schrift \xC4\x80");
}

// The name box goes into the database; the file name is still proposed from the font.
void MainWindowCommandsTest::databaseName() {
  QFETCH(QString, typed);
  TempFolder folder;
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  if (!typed.isNull()) {
    NameBox(window).clear();
    Type(NameBox(window), typed);
  }

  dialogs.saveAnswers.push_back(folder.File("font.pdb"));
  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList());
  QCOMPARE(dialogs.namesProposed, std::vector<std::string>{"DejaVuSans10.pdb"});
  QTEST(DatabaseName(ReadFile(folder.File("font.pdb"))), "stored");
}

void MainWindowCommandsTest::emptyName() {
  TempFolder folder;
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  NameBox(window).clear();
  dialogs.saveAnswers.push_back(folder.File("font.pdb"));

  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList{kNoName});
  QVERIFY(dialogs.namesProposed.empty());
  QCOMPARE(Entries(folder), QStringList());
}

void MainWindowCommandsTest::failedSave_data() {
  QTest::addColumn<QString>("file");  // in the test's folder
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("boxes");
  // The file as named (FOLDER/ stands for the test's folder) and the system's reason for
  // the call that failed.
  QTest::newRow("missing folder: the system's reason")
      << "missing/font.pdb"
      << "DejaVuSans10TRCH"
      << QStringList{kSaveFailed +
                     "|beneath: Cannot create FOLDER/missing/font.pdb: No such file or directory"};
  QTest::newRow("a folder in the way")
      << "font.pdb/inside.pdb"
      << "DejaVuSans10TRCH"
      << QStringList{kSaveFailed +
                     "|beneath: Cannot create FOLDER/font.pdb/inside.pdb: Not a directory"};
  // An existing file of the kernel's: root may write it but no file can be made beside it.
  QTest::newRow("an existing file where no new file can be made")
      << "/proc/version"
      << "DejaVuSans10TRCH"
      << QStringList{kSaveFailed +
                     (::geteuid() == 0
                          ? "|beneath: Cannot create a new file in /proc to replace "
                            "/proc/version: No such file or directory"
                          : "|beneath: Cannot create /proc/version: Permission denied")};
  QTest::newRow("name outside the code page: the writer's reason")
      << "font.pdb" << QString::fromUtf8("\u540D\u524D")
      << QStringList{kSaveFailed +
                     QString::fromUtf8("|beneath: The database name cannot hold \"\u540D\" "
                                       "(U+540D); it takes only characters of the Windows-1252 "
                                       "code page.")};
}

// A failed save says so once, leaves an existing file as it was, and the next save works.
void MainWindowCommandsTest::failedSave() {
  QFETCH(QString, file);
  QFETCH(QString, name);
  TempFolder folder;
  WriteFile(folder.File("font.pdb"), "old content");
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  NameBox(window).setText(name);

  dialogs.saveAnswers.push_back(file.startsWith('/') ? file.toStdString()
                                                     : folder.File(file.toStdString()));
  Click(window, "cmdSaveFontData");
  QFETCH(QStringList, boxes);
  boxes.replaceInStrings("FOLDER", QString::fromStdString(folder.Path()));
  QCOMPARE(Lines(dialogs.boxes), boxes);
  QCOMPARE(ReadFile(folder.File("font.pdb")), std::string("old content"));
  QCOMPARE(Entries(folder), QStringList{"font.pdb"});

  dialogs.boxes.clear();
  NameBox(window).setText("Again");
  dialogs.saveAnswers.push_back(folder.File("font.pdb"));
  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList());
  QCOMPARE(DatabaseName(ReadFile(folder.File("font.pdb"))), "Again");
}

// One full choose-and-save, over an existing file, gives the command line's bytes.
void MainWindowCommandsTest::sameBytesAsCommandLine() {
#ifndef TRICHROME_CONVERT
  QSKIP("The command line tool is not part of this build.");
#else
  const ScopedEnv epoch("SOURCE_DATE_EPOCH", kEpoch);
  TempFolder folder;
  WriteFile(folder.File("window.pdb"), "an older file in the way");
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  dialogs.saveAnswers.push_back(folder.File("window.pdb"));
  Click(window, "cmdConvFont");
  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList());

  QProcess convert;
  convert.start(TRICHROME_CONVERT, {"--font", "DejaVu Sans", "--size", "10", "-o",
                                    QString::fromStdString(folder.File("cli.pdb"))});
  QVERIFY(convert.waitForFinished(-1));
  QCOMPARE(convert.exitStatus(), QProcess::NormalExit);
  QCOMPARE(convert.exitCode(), 0);

  const std::string fromWindow = ReadFile(folder.File("window.pdb"));
  QVERIFY(fromWindow.size() > 86);
  QVERIFY(fromWindow == ReadFile(folder.File("cli.pdb")));
#endif
}

void MainWindowCommandsTest::notOverTheFontFile_data() {
  QTest::addColumn<QString>("chosen");  // the save dialog's answer, in the test's folder
  QTest::newRow("the font file itself") << "font.ttf";
  QTest::newRow("through a link") << "link.pdb";
  QTest::newRow("through another path") << "sub/../font.ttf";
}

// A save onto the font file that is being converted is refused, and the font is untouched.
void MainWindowCommandsTest::notOverTheFontFile() {
  QFETCH(QString, chosen);
  TempFolder folder;
  std::filesystem::create_directory(folder.File("sub"));
  std::filesystem::copy_file(kDejaVuSans, folder.File("font.ttf"));
  std::filesystem::create_symlink(folder.File("font.ttf"), folder.File("link.pdb"));
  const std::string fontBytes = ReadFile(folder.File("font.ttf"));
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(MakeFont(folder.File("font.ttf"), 10));
  dialogs.saveAnswers.push_back(folder.File(chosen.toStdString()));
  Click(window, "cmdConvFont");
  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes),
           QStringList{kSaveFailed + "|beneath: \"" + QString::fromStdString(folder.File(chosen.toStdString())) +
                       "\" is the font file being converted; choose another file."});
  QVERIFY(ReadFile(folder.File("font.ttf")) == fontBytes);

  // Another file is fine.
  dialogs.boxes.clear();
  dialogs.saveAnswers.push_back(folder.File("font.pdb"));
  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList());
}

// A record that no database can hold is refused right after the conversion: one box, no
// name proposed, nothing to save.
void MainWindowCommandsTest::recordTooLargeSaidAtOnce() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 30));
  Click(window, "cmdConvFont");
  QCOMPARE(dialogs.boxes.size(), std::size_t{1});
  const QString box = Lines(dialogs.boxes).front();
  QVERIFY2(QRegularExpression("^Tri Chrome Converter\\|The font record is [0-9]{2,3},[0-9]{3} bytes; "
                              "a font database record holds at most 65,535\\. Choose a smaller "
                              "size\\.\\|error icon")
               .match(box)
               .hasMatch(),
           qPrintable(box));
  QCOMPARE(NameBox(window).text(), QString());

  dialogs.boxes.clear();
  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList{kLoadFirst});
  QVERIFY(dialogs.namesProposed.empty());
}

// The refusal box offers the largest size that fits; taking it converts at that size.
void MainWindowCommandsTest::largestSizeThatFitsOffered() {
  const Font tooLarge = MakeFont("DejaVu Sans", 30);
  const std::optional<int> fits = LargestSizeThatFits(tooLarge);
  QVERIFY(fits && *fits > 1 && *fits < 30);
  const std::string choice = "Use " + std::to_string(*fits) + " pt";
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(tooLarge);
  dialogs.choicesToTake.push_back(choice);
  Click(window, "cmdConvFont");
  QCOMPARE(dialogs.boxes.size(), std::size_t{1});
  QCOMPARE(dialogs.boxes.front().choice, choice);
  QCOMPARE(dialogs.boxes.front().beneath, LargestFitSentence("DejaVu Sans", *fits));
  QCOMPARE(NameBox(window).text(), QString("DejaVuSans%1TRCH").arg(*fits));

  Click(window, "cmdConvFont");
  QCOMPARE(dialogs.fontsShown.back().Size, *fits);
}

// A conversion that succeeds with warnings says them in one warning box, after which the
// font is there to save.
void MainWindowCommandsTest::warningsAfterAConversion() {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(MakeFont(FixtureFont("blank.ttf"), 10));
  Click(window, "cmdConvFont");
  QCOMPARE(Lines(dialogs.boxes),
           QStringList{"Tri Chrome Converter|The font draws nothing visible for codes 32 to 126 "
                       "of Windows-1252.|warning icon"});
  QCOMPARE(NameBox(window).text(), "FixtureBlank10TRCH");
}

TRICHROME_WINDOW_TEST(MainWindowCommandsTest)
#include "MainWindowCommandsTest.moc"
