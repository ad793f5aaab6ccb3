#include "app/FontDialog.h"

#include <QFontDatabase>
#include <QPushButton>
#include <array>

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
  QStringList scalable;
  for (const QString& family : QFontDatabase::families()) {
    if (!QFontDatabase::isSmoothlyScalable(family)) continue;
    // Qt also lists names of its own for fontconfig's generic families ("Sans Serif",
    // "Serif"); only a family that the conversion finds under its own name is offered.
    Font font;
    font.Name = family.toStdString();
    std::string why;
    const auto location = LocateFont(font, why);
    if (location &&
        QString::fromStdString(location->faceName).compare(family, Qt::CaseInsensitive) == 0) {
      scalable.append(family);
    }
  }
  return scalable;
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

FontDialog::FontDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::FontDialog>()) {
  ui_->setupUi(this);
  ui_->lstFamily->addItems(ScalableFamilies());
  connect(ui_->btnsFont, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(ui_->btnsFont, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ui_->lstFamily, &QListWidget::currentRowChanged, this, &FontDialog::UpdateSample);
  connect(ui_->lstStyle, &QListWidget::currentRowChanged, this, &FontDialog::UpdateSample);
  connect(ui_->spnSize, &QSpinBox::valueChanged, this, &FontDialog::UpdateSample);
  UpdateSample();
}

FontDialog::~FontDialog() = default;

void FontDialog::SetFont(const Font& font) {
  font_ = font;
  const auto matches =
      ui_->lstFamily->findItems(QString::fromStdString(font.Name), Qt::MatchFixedString);
  ui_->lstFamily->setCurrentItem(matches.isEmpty() ? nullptr : matches.front());
  if (!matches.isEmpty()) ui_->lstFamily->scrollToItem(matches.front());
  ui_->lstStyle->setCurrentRow(StyleRow(font.Style));
  ui_->spnSize->setValue(font.Size);
  UpdateSample();
}

Font FontDialog::GetFont() const {
  Font font = font_;
  if (const QListWidgetItem* item = ui_->lstFamily->currentItem()) {
    font.Name = item->text().toStdString();
  }
  font.Size = ui_->spnSize->value();
  const int row = ui_->lstStyle->currentRow();
  font.Style = row >= 0 ? kStyleRows[static_cast<std::size_t>(row)] : 0;
  return font;
}

void FontDialog::UpdateSample() {
  const QListWidgetItem* item = ui_->lstFamily->currentItem();
  ui_->btnsFont->button(QDialogButtonBox::Ok)->setEnabled(item != nullptr);
  if (!item) return;
  const Font font = GetFont();
  QFont sample(item->text());
  // A size of 0 points is a valid choice (the conversion refuses it); Qt's fonts need 1.
  sample.setPointSize(std::max(font.Size, 1));
  sample.setBold(font.Style & fsBold);
  sample.setItalic(font.Style & fsItalic);
  ui_->lblSample->setFont(sample);
}

}  // namespace trichrome
