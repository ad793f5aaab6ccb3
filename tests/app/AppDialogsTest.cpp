// SPDX-License-Identifier: MIT
// The real font dialog, save dialog and message boxes, run by clicks on the window's
// buttons and answered while they are up.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QLabel>
#include <QTest>
#include <optional>
#include <QTimer>
#include <functional>

#include "WindowTestMain.h"
#include "WindowTestSupport.h"
#include "app/FontDialog.h"
#include "app/Unit1.h"
#include "app/QtDialogRunner.h"
#include "app/TopLevel.h"
#include "convert/Limits.h"
#include "platform/FontLookup.h"
#include "support/TempFolder.h"

using namespace trichrome;
using namespace trichrome::test;

namespace {

// While it lives, hands the first modal dialog that opens to `answer`, which closes it.
// Any other modal window, such as a question before replacing a file, is noted and closed,
// and so is the answered dialog if it stays open.
class AnswerModal {
 public:
  explicit AnswerModal(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) { Arm(); }

  bool Answered() const { return answered_ != nullptr; }
  // Window titles of the modal windows that it had to close itself.
  const QStringList& Unexpected() const { return unexpected_; }

 private:
  void Arm() {
    QTimer::singleShot(0, &context_, [this] { Look(); });
  }

  void Look() {
    // Armed again first: the answer may open a nested modal loop.
    Arm();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (!answered_) {
      answered_ = modal;
      answer_(modal);
      return;
    }
    unexpected_ << modal->windowTitle();
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  }

  std::function<void(QWidget*)> answer_;
  QWidget* answered_ = nullptr;
  QStringList unexpected_;
  QObject context_;
};

// What the font dialog shows.
struct FontShown {
  QString family, style;
  int size = -1;
};

FontShown Shown(QWidget* dialog) {
  const auto* family = dialog->findChild<QListWidget*>("lstFamily")->currentItem();
  const auto* style = dialog->findChild<QListWidget*>("lstStyle")->currentItem();
  return {family ? family->text() : QString(), style ? style->text() : QString(),
          dialog->findChild<QSpinBox*>("spnSize")->value()};
}

void ClickButton(QWidget* dialog, QDialogButtonBox::StandardButton which) {
  QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

// Picks a font in the font dialog and confirms it.
void PickFont(QWidget* dialog, const QString& family, const QString& style, int size) {
  auto* families = dialog->findChild<QListWidget*>("lstFamily");
  families->setCurrentItem(families->findItems(family, Qt::MatchExactly).value(0));
  auto* styles = dialog->findChild<QListWidget*>("lstStyle");
  styles->setCurrentItem(styles->findItems(style, Qt::MatchExactly).value(0));
  auto* sizeBox = dialog->findChild<QSpinBox*>("spnSize");
  sizeBox->clear();
  QTest::keyClicks(sizeBox, QString::number(size));
  ClickButton(dialog, QDialogButtonBox::Ok);
}

// Converts DejaVu Sans at 10 points through the real font dialog.
void ConvertDejaVuSans10(TfrmMain& window) {
  const AnswerModal answer([](QWidget* dialog) { PickFont(dialog, "DejaVu Sans", "Regular", 10); });
  Click(window, "cmdConvFont");
}

}  // namespace

class AppDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(); }
  void init() { settings_.emplace(); }
  void fontDialogOffers();
  void chooseFont_data();
  void chooseFont();
  void familyFilter_data();
  void familyFilter();
  void dialogKeepsItsSize();
  void fontFile();
  void saveDialogSettings();
  void saveDialogListsPdbInAnyCase();
  void chooseSaveFile_data();
  void chooseSaveFile();
  void messageBoxes_data();
  void messageBoxes();
  void completionsCloseWithTheDialog();

 private:
  std::optional<FreshSettings> settings_;
};

// Installed scalable families only, four styles, 0 to 128 points and no effects.
void AppDialogsTest::fontDialogOffers() {
  TfrmMain frmMain;
  QtDialogRunner runner(&frmMain);
  runner.MakeDialogs();
  auto* dlgFont = frmMain.findChild<FontDialog*>("dlgFont");
  QVERIFY(dlgFont);
  QStringList families;
  const auto* list = dlgFont->findChild<QListWidget*>("lstFamily");
  for (int row = 0; row < list->count(); ++row) families << list->item(row)->text();
  QVERIFY(families.contains("DejaVu Sans"));
  QVERIFY(families.contains("Liberation Serif"));
  for (const QString& family : families)
    QVERIFY2(QFontDatabase::isSmoothlyScalable(family), qPrintable(family));
  for (const char* generic : {"Sans Serif", "Serif", "Monospace"})
    QVERIFY2(!families.contains(generic), generic);
  // Each listed family is one that the conversion finds under that very name.
  for (const QString& family : families) {
    std::string why;
    const auto location = LocateFont(MakeFont(family.toStdString(), 10), why);
    QVERIFY2(location && QString::fromStdString(location->faceName) == family, qPrintable(family));
  }

  QStringList styles;
  const auto* styleList = dlgFont->findChild<QListWidget*>("lstStyle");
  for (int row = 0; row < styleList->count(); ++row) styles << styleList->item(row)->text();
  QCOMPARE(styles, (QStringList{"Regular", "Italic", "Bold", "Bold Italic"}));

  auto* size = dlgFont->findChild<QSpinBox*>("spnSize");
  // From 0, which the conversion refuses with its reason, to the largest size it takes.
  QCOMPARE(size->minimum(), 0);
  QCOMPARE(size->maximum(), static_cast<int>(kLimits.points.most));
  size->clear();
  QTest::keyClicks(size, "300");
  QVERIFY(size->value() <= kLimits.points.most);
  QVERIFY(dlgFont->findChildren<QCheckBox*>().isEmpty());

  // Each label and "Font file..." has its own letter.
  QStringList letters;
  const auto labels = dlgFont->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
  for (const QLabel* label : labels) {
    if (label->buddy()) letters << label->text().section('&', 1).left(1).toLower();
  }
  letters << dlgFont->findChild<QPushButton*>("btnFontFile")->text().section('&', 1).left(1);
  letters.sort();
  QCOMPARE(letters, (QStringList{"f", "l", "s", "y"}));

  // Only a listed family can be confirmed.
  dlgFont->SetFont(MakeFont("No Such Family", 10));
  QVERIFY(!dlgFont->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
}

void AppDialogsTest::chooseFont_data() {
  QTest::addColumn<QString>("family");
  QTest::addColumn<QString>("style");
  QTest::addColumn<int>("size");
  QTest::addColumn<QString>("database");
  QTest::newRow("regular") << "DejaVu Sans"
                           << "Regular" << 10 << "DejaVuSans10TRCH";
  QTest::newRow("italic") << "Liberation Mono"
                          << "Italic" << 9 << "LiberationMono9ITRCH";
  QTest::newRow("bold") << "Liberation Sans"
                        << "Bold" << 24 << "LiberationSans24BTRCH";
  QTest::newRow("bold italic") << "Liberation Serif"
                               << "Bold Italic" << 12 << "LiberationSerif12BITRCH";
}

// The dialog starts on the desktop's sans-serif family and then reopens on the font last
// confirmed; cancelling it changes nothing.
void AppDialogsTest::chooseFont() {
  QFETCH(QString, family);
  QFETCH(QString, style);
  QFETCH(int, size);
  TfrmMain frmMain;
  FontShown first, second;
  {
    const AnswerModal answer([&](QWidget* dialog) {
      first = Shown(dialog);
      PickFont(dialog, family, style, size);
    });
    Click(frmMain, "cmdConvFont");
    QVERIFY(answer.Answered());
    QCOMPARE(answer.Unexpected(), QStringList());
  }
  std::string why;
  Font sansSerif;
  sansSerif.Name = "sans-serif";
  QCOMPARE(first.family.toStdString(), LocateFont(sansSerif, why).value().faceName);
  QCOMPARE(first.style, "Regular");
  QCOMPARE(first.size, 8);
  QTEST(NameBox(frmMain).text(), "database");

  {
    const AnswerModal answer([&](QWidget* dialog) {
      second = Shown(dialog);
      ClickButton(dialog, QDialogButtonBox::Cancel);
    });
    Click(frmMain, "cmdConvFont");
    QVERIFY(answer.Answered());
  }
  QCOMPARE(second.family, family);
  QCOMPARE(second.style, style);
  QCOMPARE(second.size, size);
  QTEST(NameBox(frmMain).text(), "database");
}

void AppDialogsTest::familyFilter_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("first");  // the first family listed, and the one chosen
  QTest::newRow("exact name before longer ones") << "DejaVu Sans"
                                                 << "DejaVu Sans";
  QTest::newRow("any case, blanks around") << " dejavu sans mono "
                                           << "DejaVu Sans Mono";
  QTest::newRow("start of a name") << "Liberation Se"
                                   << "Liberation Serif";
}

// The filter box narrows the family list to the names that hold what is typed, the exact
// name first and chosen; clearing it lists every family again with the choice kept.
void AppDialogsTest::familyFilter() {
  QFETCH(QString, typed);
  QFETCH(QString, first);
  FontDialog dialog;
  dialog.SetFont(MakeFont("Liberation Mono", 10));
  auto* list = dialog.findChild<QListWidget*>("lstFamily");
  const int everyFamily = list->count();
  auto* filter = dialog.findChild<QLineEdit*>("txtFamilyFilter");
  QVERIFY(filter);
  QTest::keyClicks(filter, typed);
  QVERIFY(list->count() > 0);
  QVERIFY(list->count() < everyFamily);
  for (int row = 0; row < list->count(); ++row) {
    QVERIFY2(list->item(row)->text().contains(typed.trimmed(), Qt::CaseInsensitive),
             qPrintable(list->item(row)->text()));
  }
  QCOMPARE(list->item(0)->text(), first);
  QCOMPARE(QString::fromStdString(dialog.GetFont().Name), first);
  // Down goes on from the filter into the list, on the family chosen; Down again moves on.
  dialog.show();
  dialog.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  filter->setFocus();
  QTest::keyClick(filter, Qt::Key_Down);
  QCOMPARE(QApplication::focusWidget(), list);
  QCOMPARE(list->currentItem()->text(), first);
  if (list->count() > 1) {
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    list->setCurrentRow(0);
  }

  filter->clear();
  QCOMPARE(list->count(), everyFamily);
  QCOMPARE(QString::fromStdString(dialog.GetFont().Name), first);
  QCOMPARE(list->currentItem()->text(), first);
}

// A large sample scrolls inside its box; the dialog keeps the size it opened with.
void AppDialogsTest::dialogKeepsItsSize() {
  TfrmMain frmMain;
  QtDialogRunner runner(&frmMain);
  runner.MakeDialogs();
  auto* dialog = frmMain.findChild<FontDialog*>("dlgFont");
  dialog->SetFont(MakeFont("DejaVu Sans", 8));
  dialog->show();
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  const QSize opened = dialog->size();
  dialog->SetFont(MakeFont("DejaVu Sans", 128, fsBold));
  QApplication::processEvents();
  QCOMPARE(dialog->size(), opened);
  auto* sample = dialog->findChild<QScrollArea*>("scrSample");
  QVERIFY(sample);
  QVERIFY(sample->horizontalScrollBar()->maximum() > 0);
  dialog->hide();
}

// "Font file..." picks a file in place of a family; the dialog gives its path as the
// font's name, reopens on it, and a family picked afterwards replaces it.
void AppDialogsTest::fontFile() {
  std::string why;
  const std::string path = LocateFont(MakeFont("DejaVu Serif", 10), why).value().file;
  FontDialog dialog;
  dialog.SetFont(MakeFont("DejaVu Sans", 10, fsBold));
  auto* button = dialog.findChild<QPushButton*>("btnFontFile");
  QVERIFY(button);
  QCOMPARE(button->text(), "Font fi&le...");
  {
    const AnswerModal answer([&](QWidget* modal) {
      auto* files = qobject_cast<QFileDialog*>(modal);
      QVERIFY(files);
      QCOMPARE(files->objectName(), "dlgFontFile");
      files->selectFile(QString::fromStdString(path));
      ClickButton(files, QDialogButtonBox::Open);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(answer.Answered());
  }
  const Font chosen = dialog.GetFont();
  QCOMPARE(chosen.Name, path);
  QCOMPARE(chosen.Size, 10);
  QCOMPARE(chosen.Style, std::uint8_t{fsBold});
  auto* list = dialog.findChild<QListWidget*>("lstFamily");
  QCOMPARE(list->currentItem(), nullptr);
  QVERIFY(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());

  dialog.SetFont(MakeFont("Liberation Sans", 12));
  dialog.SetFont(chosen);
  QCOMPARE(dialog.GetFont().Name, path);
  QCOMPARE(list->currentItem(), nullptr);

  list->setCurrentItem(list->findItems("DejaVu Sans", Qt::MatchExactly).value(0));
  QCOMPARE(dialog.GetFont().Name, std::string("DejaVu Sans"));
}

void AppDialogsTest::saveDialogSettings() {
  TfrmMain frmMain;
  QtDialogRunner runner(&frmMain);
  runner.MakeDialogs();
  auto* dialog = frmMain.findChild<QFileDialog*>("dlgSaveFontData");
  QVERIFY(dialog);
  QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
  QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
  QCOMPARE(dialog->nameFilters(), QStringList{"Palm Database (*.pdb)"});
  QCOMPARE(dialog->defaultSuffix(), "pdb");
  QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
}

// The filter lists databases whatever the case of their extension.
void AppDialogsTest::saveDialogListsPdbInAnyCase() {
  TempFolder folder;
  for (const char* name : {"a.pdb", "B.PDB", "c.Pdb", "d.txt", "epdb"})
    WriteFile(folder.File(name), "x");
  TfrmMain frmMain;
  QtDialogRunner runner(&frmMain);
  runner.MakeDialogs();
  auto* dialog = frmMain.findChild<QFileDialog*>("dlgSaveFontData");
  auto* model = dialog->findChild<QFileSystemModel*>();
  QVERIFY(model);
  const QString path = QString::fromStdString(folder.Path());
  QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
  dialog->setDirectory(path);
  while (!loaded.contains(QVariantList{path})) QVERIFY(loaded.wait());

  const QModelIndex root = model->index(path);
  QStringList listed;
  for (int row = 0; row < model->rowCount(root); ++row)
    listed << model->index(row, 0, root).data().toString();
  listed.sort();
  QCOMPARE(listed, (QStringList{"B.PDB", "a.pdb", "c.Pdb"}));
}

void AppDialogsTest::chooseSaveFile_data() {
  QTest::addColumn<QString>("typed");  // null: the proposed name as it stands
  QTest::addColumn<bool>("exists");
  QTest::addColumn<QString>("saved");
  QTest::newRow("proposed name") << QString() << false << "DejaVuSans10.pdb";
  QTest::newRow("without extension") << "mine" << false << "mine.pdb";
  QTest::newRow("other extension") << "mine.bin" << false << "mine.bin";
  QTest::newRow("upper-case extension") << "MINE.PDB" << false << "MINE.PDB";
  QTest::newRow("existing file") << "old.pdb" << true << "old.pdb";
}

// The dialog proposes the font's file name on every save, adds the default extension and
// replaces an existing file without a question.
void AppDialogsTest::chooseSaveFile() {
  QFETCH(QString, typed);
  QFETCH(bool, exists);
  QFETCH(QString, saved);
  TempFolder folder;
  if (exists) WriteFile(folder.File(saved.toStdString()), "old content");
  TfrmMain frmMain;
  ConvertDejaVuSans10(frmMain);
  QCOMPARE(NameBox(frmMain).text(), "DejaVuSans10TRCH");

  const auto fileNameBox = [](QWidget* dialog) {
    return dialog->findChild<QLineEdit*>("fileNameEdit");
  };
  QStringList proposed;
  {
    const AnswerModal answer([&](QWidget* dialog) {
      proposed << fileNameBox(dialog)->text();
      static_cast<QFileDialog*>(dialog)->setDirectory(QString::fromStdString(folder.Path()));
      fileNameBox(dialog)->setText(typed.isNull() ? proposed.back() : typed);
      ClickButton(dialog, QDialogButtonBox::Save);
    });
    Click(frmMain, "cmdSaveFontData");
    QVERIFY(answer.Answered());
    QCOMPARE(answer.Unexpected(), QStringList());
  }
  {
    const AnswerModal answer([&](QWidget* dialog) {
      proposed << fileNameBox(dialog)->text();
      ClickButton(dialog, QDialogButtonBox::Cancel);
    });
    Click(frmMain, "cmdSaveFontData");
    QVERIFY(answer.Answered());
  }
  QCOMPARE(proposed, QStringList(2, "DejaVuSans10.pdb"));
  QCOMPARE(folder.Entries(), std::set<std::string>{saved.toStdString()});
  QVERIFY(ReadFile(folder.File(saved.toStdString())).starts_with("DejaVuSans10TRCH"));
}

void AppDialogsTest::messageBoxes_data() {
  QTest::addColumn<int>("icon");
  QTest::addColumn<int>("shownIcon");
  QTest::addColumn<bool>("overWindow");
  QTest::addColumn<bool>("takeChoice");
  QTest::newRow("no icon") << int(BoxIcon::None) << int(QMessageBox::NoIcon) << false << false;
  QTest::newRow("a warning") << int(BoxIcon::Warning) << int(QMessageBox::Warning) << true
                             << false;
  QTest::newRow("an error, OK") << int(BoxIcon::Error) << int(QMessageBox::Critical) << true
                                << false;
  QTest::newRow("an error, the choice")
      << int(BoxIcon::Error) << int(QMessageBox::Critical) << true << true;
}

// A box shows its text, the reason beneath it and the rest of a chain in its details; its
// choice, when taken, is reported.
void AppDialogsTest::messageBoxes() {
  QFETCH(int, icon);
  QFETCH(bool, takeChoice);
  TfrmMain frmMain;
  QtDialogRunner runner(&frmMain);
  QString title, text, beneath, details;
  int shownIcon = -1;
  QStringList buttons;
  QWidget* owner = nullptr;
  const AnswerModal answer([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    title = box->windowTitle();
    text = box->text();
    beneath = box->informativeText();
    details = box->detailedText();
    shownIcon = box->icon();
    QAbstractButton* choice = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      // The details button is the box's own.
      if (box->buttonRole(button) == QMessageBox::ActionRole) continue;
      buttons << button->text().remove('&');
      if (button->text() == "Use 27 pt") choice = button;
    }
    buttons.sort();
    owner = box->parentWidget();
    QTest::mouseClick(takeChoice ? choice : box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  BoxText shown;
  shown.caption = "Error";
  shown.text = "Bad height in SaveFont";
  shown.beneath = "Permission denied";
  shown.details = "Exception in WriteFont after InitFont.\nThe command failed.";
  shown.icon = static_cast<BoxIcon>(icon);
  shown.choice = "Use 27 pt";
  const bool took = runner.ShowBox(shown);
  QVERIFY(answer.Answered());
  QCOMPARE(title, "Error");
  QCOMPARE(text, "Bad height in SaveFont");
  QCOMPARE(beneath, "Permission denied");
  QCOMPARE(details, "Exception in WriteFont after InitFont.\nThe command failed.");
  QTEST(shownIcon, "shownIcon");
  QCOMPARE(buttons, (QStringList{"OK", "Use 27 pt"}));
  QTEST(owner == &frmMain, "overWindow");
  QCOMPARE(took, takeChoice);
}

// A path typed into a file dialog's name box opens a completion list; closing the dialog
// hides it too, so that it does not float over the window and take the next click.
void AppDialogsTest::completionsCloseWithTheDialog() {
  TempFolder folder;
  WriteFile(folder.File("font.pdb"), "x");
  TfrmMain frmMain;
  frmMain.show();
  QFileDialog dialog(&frmMain);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDirectory(QString::fromStdString(folder.Path()));
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  auto* completer = dialog.findChild<QLineEdit*>("fileNameEdit")->completer();
  QVERIFY(completer);
  completer->setCompletionPrefix(QString::fromStdString(folder.File("fo")));
  completer->complete();
  QTRY_VERIFY(completer->popup()->isVisible());
  dialog.hide();
  HideCompletions(dialog);
  QVERIFY(!completer->popup()->isVisible());
}

TRICHROME_WINDOW_TEST(AppDialogsTest)
#include "AppDialogsTest.moc"
