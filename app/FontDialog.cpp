// SPDX-License-Identifier: MIT
#include "app/FontDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <array>

#include "app/FamilyFilter.h"
#include "app/QtDialogRunner.h"
#include "app/WindowSettings.h"
#include "convert/Limits.h"
#include "platform/FontLookup.h"
#include "ui_FontDialog.h"

namespace trichrome {
namespace {

// The style list's rows, top to bottom, as FontStyle bits.
constexpr std::array<std::uint8_t, 4> kStyleRows = {0, fsItalic, fsBold, fsBold | fsItalic};

constexpr int kDefaultSize = 8;

int StyleRow(std::uint8_t style) {
  const std::uint8_t bits = style & (fsBold | fsItalic);
  for (std::size_t row = 0; row < kStyleRows.size(); ++row) {
    if (kStyleRows[row] == bits) return static_cast<int>(row);
  }
  return 0;
}

// `family` as the list spells it, or an empty string when it is not listed.
QString ListedFamily(const QStringList& families, const QString& family) {
  for (const QString& listed : families) {
    if (listed.compare(family, Qt::CaseInsensitive) == 0) return listed;
  }
  return {};
}

}  // namespace

QStringList ScalableFamilies() {
  // Listed once a process, as the dialog that shows the list is made once: one listing of
  // fontconfig's fonts, not a lookup a family. The names are the fonts' own, so fontconfig's
  // generic families ("Sans Serif", "Serif"), which Qt also lists, are not among them.
  static const QStringList listed = [] {
    QStringList families;
    for (const std::string& family : ScalableFamilyNames()) families << QString::fromStdString(family);
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
      const int order = a.compare(b, Qt::CaseInsensitive);
      return order != 0 ? order < 0 : a < b;
    });
    return families;
  }();
  return listed;
}

Font DefaultFont() {
  const QStringList families = ScalableFamilies();
  std::string why;
  QString family;
  Font sansSerif;
  sansSerif.Name = "sans-serif";
  if (const auto location = LocateFont(sansSerif, why)) {
    family = ListedFamily(families, QString::fromStdString(location->faceName));
  }
  if (family.isEmpty()) {
    family = ListedFamily(families, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  }
  if (family.isEmpty() && !families.isEmpty()) family = families.front();
  Font font;
  font.Name = family.isEmpty() ? std::string("sans-serif") : family.toStdString();
  font.Size = kDefaultSize;
  return font;
}

bool IsInstalled(const Font& font) {
  if (NamesFontFile(font.Name)) return QFileInfo(QFile::decodeName(font.Name.c_str())).isFile();
  return !ListedFamily(ScalableFamilies(), QString::fromStdString(font.Name)).isEmpty();
}

FontDialog::FontDialog(QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::FontDialog>()),
      families_(ScalableFamilies()) {
  ui_->setupUi(this);
  ui_->lstFamily->addItems(families_);
  connect(ui_->btnsFont, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(ui_->btnsFont, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ui_->txtFamilyFilter, &QLineEdit::textChanged, this, &FontDialog::ApplyFilter);
  ui_->txtFamilyFilter->installEventFilter(this);
  connect(ui_->lstFamily, &QListWidget::currentRowChanged, this, &FontDialog::FamilyRowChanged);
  connect(ui_->lstStyle, &QListWidget::currentRowChanged, this, &FontDialog::UpdateSample);
  // Up to the largest size a conversion takes; from 0, which the dialog offers and the
  // conversion refuses with its reason.
  ui_->spnSize->setRange(0, static_cast<int>(kLimits.points.most));
  connect(ui_->spnSize, &QSpinBox::valueChanged, this, &FontDialog::UpdateSample);
  connect(ui_->btnFontFile, &QPushButton::clicked, this, &FontDialog::ChooseFontFile);
  ShowFontFile({});
  UpdateSample();
}

FontDialog::~FontDialog() = default;

bool FontDialog::eventFilter(QObject* watched, QEvent* event) {
  // Down (or Page Down) in the filter goes on into the list it narrows, at the family shown.
  if (watched == ui_->txtFamilyFilter && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Down || key == Qt::Key_PageDown) && ui_->lstFamily->count() > 0) {
      if (!ui_->lstFamily->currentItem()) ui_->lstFamily->setCurrentRow(0);
      ui_->lstFamily->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FontDialog::SetFont(const Font& font) {
  font_ = font;
  ui_->txtFamilyFilter->clear();
  if (NamesFontFile(font.Name)) {
    ShowFontFile(QFile::decodeName(font.Name.c_str()));
  } else {
    const auto matches =
        ui_->lstFamily->findItems(QString::fromStdString(font.Name), Qt::MatchFixedString);
    ui_->lstFamily->setCurrentItem(matches.isEmpty() ? nullptr : matches.front());
    if (!matches.isEmpty()) ui_->lstFamily->scrollToItem(matches.front());
    ShowFontFile({});
  }
  ui_->lstStyle->setCurrentRow(StyleRow(font.Style));
  ui_->spnSize->setValue(font.Size);
  UpdateSample();
}

Font FontDialog::GetFont() const {
  Font font = font_;
  if (!fontFile_.isEmpty()) {
    const std::string path = QFile::encodeName(fontFile_).toStdString();
    // A collection's face index belongs to the file it was given with.
    if (path != font.Name) font.FaceIndex = 0;
    font.Name = path;
  } else if (const QListWidgetItem* item = ui_->lstFamily->currentItem()) {
    font.Name = item->text().toStdString();
    font.FaceIndex = 0;
  }
  font.Size = ui_->spnSize->value();
  const int row = ui_->lstStyle->currentRow();
  font.Style = row >= 0 ? kStyleRows[static_cast<std::size_t>(row)] : 0;
  return font;
}

void FontDialog::ApplyFilter(const QString& typed) {
  const QListWidgetItem* current = ui_->lstFamily->currentItem();
  const QString before = current ? current->text() : QString();
  const QStringList shown = FilterFamilies(families_, typed);
  {
    const QSignalBlocker quiet(ui_->lstFamily);
    ui_->lstFamily->clear();
    ui_->lstFamily->addItems(shown);
  }
  // While the user types, the best match is the choice; a cleared filter goes back to the
  // family chosen before, if any.
  int row = before.isEmpty() ? -1 : static_cast<int>(shown.indexOf(before));
  if (!typed.trimmed().isEmpty() && !shown.isEmpty()) row = 0;
  if (row >= 0) {
    ui_->lstFamily->setCurrentRow(row);
    ui_->lstFamily->scrollToItem(ui_->lstFamily->item(row));
  }
  UpdateSample();
}

void FontDialog::FamilyRowChanged(int row) {
  if (row >= 0) ShowFontFile({});
  UpdateSample();
}

QFileDialog& FontDialog::FontFileDialog() {
  // Made when first asked for: a file dialog costs several times the rest of this dialog.
  if (dlgFontFile) return *dlgFontFile;
  dlgFontFile = new QFileDialog(this);
  dlgFontFile->setObjectName(QStringLiteral("dlgFontFile"));
  dlgFontFile->setWindowTitle(tr("Font file"));
  dlgFontFile->setAcceptMode(QFileDialog::AcceptOpen);
  dlgFontFile->setFileMode(QFileDialog::ExistingFile);
  dlgFontFile->setOption(QFileDialog::DontUseNativeDialog);
  dlgFontFile->setNameFilters({QStringLiteral("Font files (*.ttf *.otf *.ttc *.otc)"),
                               QStringLiteral("All files (*)")});
  return *dlgFontFile;
}

void FontDialog::ChooseFontFile() {
  QFileDialog& files = FontFileDialog();
  // Where the font shown lies, else where the last font file was chosen.
  const QString remembered = QFile::decodeName(RememberedFontFileFolder().c_str());
  if (!fontFile_.isEmpty()) {
    files.setDirectory(QFileInfo(fontFile_).absolutePath());
  } else if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) {
    files.setDirectory(remembered);
  }
  const int result = files.exec();
  HideCompletions(files);
  if (result != QDialog::Accepted) return;
  const QStringList chosen = files.selectedFiles();
  if (chosen.isEmpty()) return;
  RememberFontFileFolder(QFile::encodeName(QFileInfo(chosen.front()).absolutePath()).toStdString());
  ShowFontFile(chosen.front());
  UpdateSample();
}

void FontDialog::ShowFontFile(const QString& path) {
  if (!path.isEmpty()) {
    // A file stands in place of a family: none stays selected.
    const QSignalBlocker quiet(ui_->lstFamily);
    ui_->lstFamily->setCurrentItem(nullptr);
  }
  fontFile_ = path;
  ui_->lblFontFile->setText(path.isEmpty() ? QString() : tr("File: %1").arg(path));
  ui_->lblFontFile->setToolTip(path);
  ui_->lblFontFile->setVisible(!path.isEmpty());
}

QString FontDialog::SampleFamilyOfFile(const QString& path) {
  const auto known = fileFamilies_.constFind(path);
  if (known != fileFamilies_.constEnd()) return *known;
  const int id = QFontDatabase::addApplicationFont(path);
  const QString family = id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
  fileFamilies_.insert(path, family);
  return family;
}

void FontDialog::UpdateSample() {
  const QListWidgetItem* item = ui_->lstFamily->currentItem();
  const bool chosen = item != nullptr || !fontFile_.isEmpty();
  ui_->btnsFont->button(QDialogButtonBox::Ok)->setEnabled(chosen);
  if (!chosen) return;
  const Font font = GetFont();
  QFont sample(item ? item->text() : SampleFamilyOfFile(fontFile_));
  // A size of 0 points is a valid choice (the conversion refuses it); Qt's fonts need 1.
  sample.setPointSize(std::max(font.Size, 1));
  sample.setBold(font.Style & fsBold);
  sample.setItalic(font.Style & fsItalic);
  ui_->lblSample->setFont(sample);
}

}  // namespace trichrome
