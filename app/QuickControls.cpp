#include "app/QuickControls.h"

#include <QSignalBlocker>

#include "ui_QuickControls.h"

namespace trichrome {
namespace {

constexpr Hinting kHintingRows[] = {Hinting::Native, Hinting::Auto, Hinting::None};

}  // namespace

QuickControls::QuickControls(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::QuickControls>()) {
  ui_->setupUi(this);
  for (const Hinting hinting : kHintingRows) {
    ui_->cboQuickHinting->addItem(QString::fromUtf8(HintingName(hinting)));
  }
  connect(ui_->spnQuickSize, &QSpinBox::valueChanged, this, &QuickControls::changed);
  connect(ui_->chkQuickBold, &QCheckBox::toggled, this, &QuickControls::changed);
  connect(ui_->chkQuickItalic, &QCheckBox::toggled, this, &QuickControls::changed);
  connect(ui_->cboQuickHinting, &QComboBox::currentIndexChanged, this, &QuickControls::changed);
}

QuickControls::~QuickControls() = default;

void QuickControls::Show(const Font& font) {
  const QSignalBlocker size(ui_->spnQuickSize), bold(ui_->chkQuickBold),
      italic(ui_->chkQuickItalic), hinting(ui_->cboQuickHinting);
  ui_->spnQuickSize->setValue(font.Size);
  ui_->chkQuickBold->setChecked(font.Style & fsBold);
  ui_->chkQuickItalic->setChecked(font.Style & fsItalic);
  for (int row = 0; row < static_cast<int>(std::size(kHintingRows)); ++row) {
    if (kHintingRows[row] == font.hinting) ui_->cboQuickHinting->setCurrentIndex(row);
  }
}

Font QuickControls::Apply(Font font) const {
  font.Size = ui_->spnQuickSize->value();
  std::uint8_t style = font.Style & ~(fsBold | fsItalic);
  if (ui_->chkQuickBold->isChecked()) style |= fsBold;
  if (ui_->chkQuickItalic->isChecked()) style |= fsItalic;
  font.Style = style;
  const int row = ui_->cboQuickHinting->currentIndex();
  if (row >= 0) font.hinting = kHintingRows[row];
  return font;
}

}  // namespace trichrome
