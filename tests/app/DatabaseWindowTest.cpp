// SPDX-License-Identifier: MIT
// Databases in the window: opened with "Open database..." or dropped on the window, shown in
// the preview panel and saved again; and every save read back and compared.

#include <QCheckBox>
#include <QDropEvent>
#include <QSpinBox>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <cstdio>
#include <optional>

#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "app/PreviewPanel.h"
#include "app/QuickControls.h"
#include "app/TopLevel.h"
#include "pdb/VerifySave.h"
#include "support/FailDevice.h"
#include "support/ScopedEnv.h"

using namespace trichrome;
using namespace trichrome::test;

namespace {

// Converts a font and saves it at `path`; the panel's coverage and figures lines, the
// figures without the quality score, which a database has no outline to be scored against.
QStringList ConvertAndSave(const Font& font, const std::string& path) {
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.fontAnswers.push_back(font);
  dialogs.saveAnswers.push_back(path);
  Click(window, "cmdConvFont");
  Click(window, "cmdSaveFontData");
  return {Text(window, "lblCodeCoverage"), Text(window, "lblFigures").section("; quality", 0, 0)};
}

// Drops a URL on the window as a file manager does, offering a copy or a move: true when the
// window took it, and took it as a copy.
bool DropUrl(TfrmMain& window, const QUrl& url) {
  QMimeData mime;
  mime.setUrls({url});
  const QPoint at(200, 100);
  const Qt::DropActions offered = Qt::MoveAction | Qt::CopyAction;
  QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), offered, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  return drop.isAccepted() && enter.dropAction() == Qt::CopyAction && drop.dropAction() == Qt::CopyAction;
}

// The file's URL made from its path's bytes, as a file manager encodes a name that is not UTF-8.
bool Drop(TfrmMain& window, const std::string& path) {
  return DropUrl(window, QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/")));
}

}  // namespace

class DatabaseWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(); }
  void init() { settings_.emplace(); }
  void openShowsAndSavesAgain_data();
  void openShowsAndSavesAgain();
  void brokenDatabase();
  void onlyDatabasesAreTakenFromADrop();
  void aDroppedNameIsTheURLsBytes();
  void saveThatReadsBackDifferently();

 private:
  std::optional<FreshSettings> settings_;
};

void DatabaseWindowTest::openShowsAndSavesAgain_data() {
  QTest::addColumn<bool>("dropped");
  QTest::newRow("Open database...") << false;
  QTest::newRow("dropped on the window") << true;
}

// An opened database shows as the converted font did, and "Save..." writes the same bytes
// again under another name.
void DatabaseWindowTest::openShowsAndSavesAgain() {
  QFETCH(bool, dropped);
  const ScopedEnv epoch("SOURCE_DATE_EPOCH", "1234567890");
  TempFolder folder;
  const QStringList converted =
      ConvertAndSave(MakeFont("Liberation Serif", 11, fsItalic), folder.File("first.pdb"));

  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  if (dropped) {
    QVERIFY(Drop(window, folder.File("first.pdb")));
  } else {
    dialogs.openAnswers.push_back(folder.File("first.pdb"));
    Click(window, "cmdOpenDatabase");
  }
  QCOMPARE(Lines(dialogs.boxes), QStringList());
  QVERIFY(window.findChild<PreviewPanel*>("pnlPreview"));
  QCOMPARE((QStringList{Text(window, "lblCodeCoverage"), Text(window, "lblFigures")}), converted);
  QCOMPARE(NameBox(window).text(), "LiberationSerif11ITRCH");
  // The quick controls show the database's size and style, and convert nothing.
  QVERIFY(!window.findChild<QSpinBox*>("spnQuickSize")->isEnabled());
  QCOMPARE(window.findChild<QSpinBox*>("spnQuickSize")->value(), 11);
  QVERIFY(window.findChild<QCheckBox*>("chkQuickItalic")->isChecked());

  NameBox(window).setText("Again");
  dialogs.saveAnswers.push_back(folder.File("second.pdb"));
  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList());
  QCOMPARE(dialogs.namesProposed, std::vector<std::string>{"first.pdb"});
  const std::string first = ReadFile(folder.File("first.pdb"));
  const std::string second = ReadFile(folder.File("second.pdb"));
  QVERIFY(second.starts_with("Again"));
  QCOMPARE(second.size(), first.size());
  QVERIFY(second.substr(32) == first.substr(32));  // all but the name field
}

// A file that is no database is refused in one box, and the window holds no record.
void DatabaseWindowTest::brokenDatabase() {
  TempFolder folder;
  WriteFile(folder.File("notes.pdb"), "not a font database");
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  dialogs.openAnswers.push_back(folder.File("notes.pdb"));
  Click(window, "cmdOpenDatabase");
  QCOMPARE(dialogs.boxes.size(), std::size_t{1});
  QCOMPARE(dialogs.boxes.front().icon, BoxIcon::Error);
  QVERIFY2(QString::fromStdString(dialogs.boxes.front().text).contains("notes.pdb"),
           dialogs.boxes.front().text.c_str());

  dialogs.boxes.clear();
  Click(window, "cmdSaveFontData");
  QCOMPARE(Lines(dialogs.boxes), QStringList{"Error|Please load a font first.|error icon"});
}

// A font file converts as one chosen with "Font file..."; any other file is not taken.
void DatabaseWindowTest::onlyDatabasesAreTakenFromADrop() {
  TempFolder folder;
  WriteFile(folder.File("notes.txt"), "x");
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  QVERIFY(!Drop(window, folder.File("notes.txt")));
  QVERIFY(!window.findChild<PreviewPanel*>());
  QCOMPARE(Lines(dialogs.boxes), QStringList());

  QVERIFY(Drop(window, kDejaVuSans));
  QCOMPARE(Lines(dialogs.boxes), QStringList());
  QVERIFY(window.findChild<PreviewPanel*>());
  QVERIFY2(NameBox(window).text().startsWith("DejaVuSans"), qPrintable(NameBox(window).text()));
}

// A database whose name is not UTF-8 opens from a drop, as on the command line; a URL whose
// path holds %00 names no file, and the window says so.
void DatabaseWindowTest::aDroppedNameIsTheURLsBytes() {
  TempFolder folder;
  ConvertAndSave(MakeFont("DejaVu Sans", 8), folder.File("plain.pdb"));
  const std::string latin1 = folder.File("caf\xE9.pdb");
  QCOMPARE(std::rename(folder.File("plain.pdb").c_str(), latin1.c_str()), 0);
  ScriptedDialogs dialogs;
  TfrmMain window(dialogs);
  QVERIFY(Drop(window, latin1));
  QCOMPARE(Lines(dialogs.boxes), QStringList());
  QCOMPARE(NameBox(window).text(), "DejaVuSans8TRCH");

  QVERIFY(DropUrl(window, QUrl::fromEncoded(QByteArray::fromStdString("file://" + folder.File("caf%00.pdb")))));
  QCOMPARE(dialogs.boxes.size(), std::size_t{1});
  QCOMPARE(dialogs.boxes.front().icon, BoxIcon::Error);
  QCOMPARE(dialogs.boxes.front().text,
           "Cannot read " + folder.File("caf\\x00.pdb") + ": a file name cannot hold a NUL byte");
}

// A file that changed between the write and the read back is reported with the first
// difference, and never takes the place of the file chosen.
void DatabaseWindowTest::saveThatReadsBackDifferently() {
  TempFolder folder;
  ScriptedDialogs dialogs;
  test::FailDevice disk;
  TfrmMain window(dialogs, disk);
  dialogs.fontAnswers.push_back(MakeFont("DejaVu Sans", 10));
  Click(window, "cmdConvFont");
  disk.beforeReadBack = [](const std::string& path) {
    std::string bytes = ReadFile(path);
    // avgWidth: record byte 40, after the 78-byte header and the 8-byte record entry.
    bytes[86 + 40] = static_cast<char>(bytes[86 + 40] ^ 0x01);
    WriteFile(path, bytes);
  };
  dialogs.saveAnswers.push_back(folder.File("font.pdb"));
  Click(window, "cmdSaveFontData");
  QCOMPARE(dialogs.boxes.size(), std::size_t{1});
  const Box& box = dialogs.boxes.front();
  QCOMPARE(box.text, std::string("Error saving font data."));
  QVERIFY2(box.beneath.starts_with("The saved file does not read back as written: avgWidth"),
           box.beneath.c_str());
  QCOMPARE(Text(window, "lblSaved"), QString());
  QVERIFY(folder.Entries().empty());
}

TRICHROME_WINDOW_TEST(DatabaseWindowTest)
#include "DatabaseWindowTest.moc"
