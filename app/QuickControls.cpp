// SPDX-License-Identifier: MIT
#include "app/QuickControls.h"

#include <QSignalBlocker>
#include <algorithm>

#include "app/HandheldPanels.h"

#include "convert/Limits.h"
#include "font/FontRecord.h"
#include "platform/CodePageChoices.h"
#include "ui_QuickControls.h"

namespace trichrome {
namespace {

constexpr Hinting kHintingRows[] = {Hinting::Native, Hinting::Auto, Hinting::None};

struct RenderingRow {
  quality::Rendering rendering;
  const char* caption;
};
constexpr RenderingRow kRenderingRows[] = {{quality::Rendering::FreeType, "FreeType"},
                                           {quality::Rendering::Eye, "For the eye"}};

}  // namespace

QuickControls::QuickControls(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::QuickControls>()) {
  ui_->setupUi(this);
  // The ranges that the command line takes too, and its defaults: the form holds neither.
  ui_->spnQuickSize->setRange(static_cast<int>(kLimits.points.least), static_cast<int>(kLimits.points.most));
  ui_->spnQuickDpi->setRange(static_cast<int>(kLimits.pixelsPerInch.least),
                             static_cast<int>(kLimits.pixelsPerInch.most));
  ui_->spnQuickPitch->setRange(kLimits.pitchMm.least, kLimits.pitchMm.most);
  ui_->spnQuickDistance->setRange(static_cast<int>(kLimits.distanceCm.least),
                                  static_cast<int>(kLimits.distanceCm.most));
  ui_->spnQuickSize->setValue(Font{}.Size);
  ui_->spnQuickDpi->setValue(Font{}.PixelsPerInch);
  ui_->spnQuickPitch->setValue(quality::Panel{}.pitchMm);
  ui_->spnQuickDistance->setValue(static_cast<int>(quality::Panel{}.distanceCm));
  FitCellRange();
  for (const Hinting hinting : kHintingRows) {
    ui_->cboQuickHinting->addItem(QString::fromUtf8(HintingName(hinting)));
  }
  for (const RenderingRow& row : kRenderingRows) {
    ui_->cboQuickRendering->addItem(QString::fromUtf8(row.caption));
  }
  for (const CodePageChoice& choice : OfferedCodePages()) {
    ui_->cboQuickCodePage->addItem(QString::fromUtf8(choice.displayName));
  }
  connect(ui_->chkQuickBold, &QCheckBox::toggled, this, &QuickControls::changed);
  connect(ui_->chkQuickItalic, &QCheckBox::toggled, this, &QuickControls::changed);
  connect(ui_->cboQuickHinting, &QComboBox::currentIndexChanged, this, &QuickControls::changed);
  connect(ui_->cboQuickCodePage, &QComboBox::currentIndexChanged, this, &QuickControls::changed);
  connect(ui_->cboQuickRendering, &QComboBox::currentIndexChanged, this, &QuickControls::changed);
  connect(ui_->spnQuickPitch, &QDoubleSpinBox::valueChanged, this, &QuickControls::changed);
  connect(ui_->spnQuickDistance, &QSpinBox::valueChanged, this, &QuickControls::changed);
  connect(ui_->spnQuickCell, &QSpinBox::valueChanged, this, &QuickControls::changed);
  // What the size comes to in pixels and the matching device follow at once, before the
  // conversion (connected first, so they are shown when the window hears of the change).
  for (QSpinBox* box : {ui_->spnQuickSize, ui_->spnQuickDpi, ui_->spnQuickCell}) {
    connect(box, &QSpinBox::valueChanged, this, [this] { ShowSizeInPixels(); }, Qt::DirectConnection);
  }
  connect(ui_->spnQuickDpi, &QSpinBox::valueChanged, this, [this] { ShowMatchingDevice(); });
  connect(ui_->spnQuickPitch, &QDoubleSpinBox::valueChanged, this, [this] { ShowMatchingDevice(); });
  for (const HandheldPanel& panel : HandheldPanels()) {
    ui_->cboQuickDevice->addItem(QString::fromUtf8(panel.caption));
  }
  ui_->cboQuickDevice->addItem(tr("Other"));
  connect(ui_->spnQuickSize, &QSpinBox::valueChanged, this, &QuickControls::changed);
  connect(ui_->spnQuickDpi, &QSpinBox::valueChanged, this, &QuickControls::changed);
  connect(ui_->cboQuickDevice, &QComboBox::activated, this, &QuickControls::DeviceChosen);
  connect(ui_->btnQuickUseFit, &QPushButton::clicked, this, [this] {
    if (fit_) emit sizeTaken(*fit_);
  });
  ui_->lblQuickNote->hide();
  ShowStatus({});
  ShowMatchingDevice();
  ShowSizeInPixels();
}

QuickControls::~QuickControls() = default;

void QuickControls::Show(const Font& font) {
  const QSignalBlocker size(ui_->spnQuickSize), bold(ui_->chkQuickBold),
      italic(ui_->chkQuickItalic), hinting(ui_->cboQuickHinting),
      codePage(ui_->cboQuickCodePage), dpi(ui_->spnQuickDpi), cell(ui_->spnQuickCell);
  EnableInputs(true);
  ui_->lblQuickNote->hide();
  // The resolution first: the cell heights it allows follow it.
  ui_->spnQuickDpi->setValue(font.PixelsPerInch);
  FitCellRange();
  // A cell height keeps the points box at the last size in points.
  if (font.Size >= 0) {
    ui_->spnQuickSize->setValue(font.Size);
    ui_->spnQuickCell->setValue(0);
  } else if (CellPoints(ui_->spnQuickCell->value(), font.PixelsPerInch) != -font.Size) {
    ui_->spnQuickCell->setValue(CellPixels(-font.Size, font.PixelsPerInch));
  }
  ui_->chkQuickBold->setChecked(font.Style & fsBold);
  ui_->chkQuickItalic->setChecked(font.Style & fsItalic);
  for (int row = 0; row < static_cast<int>(std::size(kHintingRows)); ++row) {
    if (kHintingRows[row] == font.hinting) ui_->cboQuickHinting->setCurrentIndex(row);
  }
  const auto choices = OfferedCodePages();
  for (std::size_t row = 0; row < choices.size(); ++row) {
    if (CodePageOf(font).Name() == choices[row].name) {
      ui_->cboQuickCodePage->setCurrentIndex(static_cast<int>(row));
    }
  }
  ShowSizeInPixels();
  ShowMatchingDevice();
}

void QuickControls::ShowDatabase(const FontHeader& header) {
  const QSignalBlocker size(ui_->spnQuickSize), bold(ui_->chkQuickBold),
      italic(ui_->chkQuickItalic), hinting(ui_->cboQuickHinting),
      codePage(ui_->cboQuickCodePage), dpi(ui_->spnQuickDpi);
  ui_->spnQuickSize->setValue(header.pointSize);
  ui_->chkQuickBold->setChecked((header.fontFlags & ffBold) != 0);
  ui_->chkQuickItalic->setChecked((header.fontFlags & ffItalic) != 0);
  // A database does not record how it was hinted, at what resolution or in which code page.
  ui_->cboQuickHinting->setCurrentIndex(-1);
  ui_->cboQuickCodePage->setCurrentIndex(-1);
  ui_->spnQuickDpi->clear();
  ui_->lblQuickEm->clear();
  ShowStatus({});
  {
    // Nor how its bits were chosen; pitch and distance stay, the window's own.
    const QSignalBlocker rendering(ui_->cboQuickRendering);
    ui_->cboQuickRendering->setCurrentIndex(-1);
  }
  EnableInputs(false);
  ui_->lblQuickNote->setText(
      tr("These convert a font; an opened database is shown as it is. Choose Font... to "
         "convert again."));
  ui_->lblQuickNote->show();
}

void QuickControls::EnableInputs(bool enabled) {
  for (QWidget* input : std::initializer_list<QWidget*>{
           ui_->lblQuickSize, ui_->spnQuickSize, ui_->chkQuickBold, ui_->chkQuickItalic,
           ui_->lblQuickHinting, ui_->cboQuickHinting, ui_->lblQuickCodePage,
           ui_->cboQuickCodePage, ui_->lblQuickDpi, ui_->spnQuickDpi, ui_->lblQuickRendering,
           ui_->cboQuickRendering, ui_->spnQuickPitch, ui_->spnQuickDistance, ui_->lblQuickDevice,
           ui_->cboQuickDevice, ui_->lblQuickCell, ui_->spnQuickCell}) {
    input->setEnabled(enabled);
  }
}

Font QuickControls::Apply(Font font) const {
  font.PixelsPerInch = ui_->spnQuickDpi->value();
  // A cell height is the command line's negative size: points of the whole cell.
  const int cell = ui_->spnQuickCell->value();
  font.Size = cell > 0 ? -CellPoints(cell, font.PixelsPerInch) : ui_->spnQuickSize->value();
  std::uint8_t style = font.Style & ~(fsBold | fsItalic);
  if (ui_->chkQuickBold->isChecked()) style |= fsBold;
  if (ui_->chkQuickItalic->isChecked()) style |= fsItalic;
  font.Style = style;
  const int row = ui_->cboQuickHinting->currentIndex();
  if (row >= 0) font.hinting = kHintingRows[row];
  const int page = ui_->cboQuickCodePage->currentIndex();
  const auto choices = OfferedCodePages();
  // The first choice is Windows-1252, which a font without a code page already has.
  if (page > 0 && page < static_cast<int>(choices.size())) {
    font.codePage = OfferedCodePage(choices[static_cast<std::size_t>(page)]);
  } else if (page == 0) {
    font.codePage = nullptr;
  }
  return font;
}

void QuickControls::ShowRendering(const RenderingChoice& choice) {
  const QSignalBlocker rendering(ui_->cboQuickRendering), pitch(ui_->spnQuickPitch),
      distance(ui_->spnQuickDistance);
  for (int row = 0; row < static_cast<int>(std::size(kRenderingRows)); ++row) {
    if (kRenderingRows[row].rendering == choice.rendering) ui_->cboQuickRendering->setCurrentIndex(row);
  }
  ui_->spnQuickPitch->setValue(choice.panel.pitchMm);
  ui_->spnQuickDistance->setValue(static_cast<int>(choice.panel.distanceCm + 0.5));
}

RenderingChoice QuickControls::ApplyRendering(RenderingChoice choice) const {
  const int row = ui_->cboQuickRendering->currentIndex();
  if (row >= 0) choice.rendering = kRenderingRows[row].rendering;
  choice.panel.pitchMm = ui_->spnQuickPitch->value();
  choice.panel.distanceCm = ui_->spnQuickDistance->value();
  choice.panel.order = order_;
  return choice;
}

void QuickControls::ShowOrder(quality::StripeOrder order) {
  order_ = order;
  ShowMatchingDevice();
}

void QuickControls::DeviceChosen(int row) {
  const auto panels = HandheldPanels();
  if (row < 0 || row >= static_cast<int>(panels.size())) return;
  const HandheldPanel& panel = panels[static_cast<std::size_t>(row)];
  {
    const QSignalBlocker dpi(ui_->spnQuickDpi), pitch(ui_->spnQuickPitch);
    ui_->spnQuickDpi->setValue(panel.pixelsPerInch);
    ui_->spnQuickPitch->setValue(panel.pitchMm);
  }
  order_ = panel.order;
  ShowSizeInPixels();
  emit orderChosen(panel.order);
  emit changed();
}

void QuickControls::ShowMatchingDevice() {
  const int row = MatchingPanel(ui_->spnQuickDpi->value(), ui_->spnQuickPitch->value(), order_);
  const QSignalBlocker device(ui_->cboQuickDevice);
  ui_->cboQuickDevice->setCurrentIndex(row >= 0 ? row : ui_->cboQuickDevice->count() - 1);
}

void QuickControls::FitCellRange() {
  // 0 is "off"; the most is the cell of the largest size in points at this resolution. A
  // taller cell asked before the resolution fell is the tallest that is left, which the
  // conversion that the resolution's change starts takes.
  const QSignalBlocker cell(ui_->spnQuickCell);
  ui_->spnQuickCell->setRange(0, CellPixels(static_cast<int>(kLimits.points.most), ui_->spnQuickDpi->value()));
}

void QuickControls::ShowSizeInPixels() {
  FitCellRange();
  const int dpi = ui_->spnQuickDpi->value();
  const int cell = ui_->spnQuickCell->value();
  ui_->spnQuickSize->setEnabled(cell == 0 && ui_->spnQuickCell->isEnabled());
  ui_->lblQuickEm->setText(cell > 0 ? SizeInPixels(-CellPoints(cell, dpi), dpi, cell)
                                    : SizeInPixels(ui_->spnQuickSize->value(), dpi));
}

QWidget& QuickControls::DeviceControls() { return *ui_->wgtQuickDevice; }

void QuickControls::ShowStatus(const QString& text, std::optional<int> fit) {
  ui_->lblQuickStatus->setText(text);
  ui_->lblQuickStatus->setToolTip(text);
  // The line takes room only when it has something to say.
  ui_->lblQuickStatus->setVisible(!text.isEmpty());
  fit_ = fit;
  ui_->btnQuickUseFit->setVisible(fit.has_value());
  if (fit) ui_->btnQuickUseFit->setText(tr("&Use %1 pt").arg(*fit));
}

QString QuickControls::Status() const { return ui_->lblQuickStatus->text(); }

}  // namespace trichrome
