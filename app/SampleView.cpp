// SPDX-License-Identifier: MIT
#include "app/SampleView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

#include "app/PreviewImage.h"
#include "platform/CodePage.h"
#include "preview/Loupe.h"
#include "preview/Magnify.h"
#include "preview/Paint.h"
#include "preview/SampleText.h"
#include "ui_SampleView.h"

namespace trichrome {
namespace {

constexpr int kDefaultZoom = 2;

preview::LoupeView ViewAt(int row) {
  return row == 1 ? preview::LoupeView::pixels
         : row == 2 ? preview::LoupeView::bits
                    : preview::LoupeView::screen;
}

}  // namespace

QString LoupeLegend(int view) {
  switch (ViewAt(view)) {
    case preview::LoupeView::pixels:
      return SampleView::tr(
          "Pixels: each pixel in the colour that the eye mixes from its three sub-pixels; grey "
          "lines part the pixels.");
    case preview::LoupeView::bits:
      return SampleView::tr(
          "Bits: dark is ink in the strike, white is paper; thin lines part the sub-pixels, "
          "dark lines the pixels; blue is the baseline, red each character's pen position.");
    case preview::LoupeView::screen:
      break;
  }
  return SampleView::tr(
      "Screen: each sub-pixel lit in its own red, green or blue where there is paper, dark "
      "where there is ink.");
}

SampleView::SampleView(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::SampleView>()) {
  ui_->setupUi(this);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  ui_->txtSample->setPlainText(QString::fromUtf8(preview::kDefaultSampleText));
  ui_->txtSample->installEventFilter(this);
  ui_->lblSampleTrue->installEventFilter(this);
  ui_->lblSampleMagnified->installEventFilter(this);
  ui_->spnZoom->setRange(preview::kMinZoom, preview::kMaxZoom);
  ui_->spnZoom->setValue(kDefaultZoom);
  ui_->spnZoom->setToolTip(tr("Screen pixels to a sub-pixel column; a pixel is three times as wide"));
  connect(ui_->txtSample, &QPlainTextEdit::textChanged, this, &SampleView::Redraw);
  connect(ui_->spnZoom, &QSpinBox::valueChanged, this, &SampleView::Redraw);
  connect(ui_->cboLoupeView, &QComboBox::currentIndexChanged, this, &SampleView::Redraw);
  connect(ui_->cboSubpixelOrder, &QComboBox::currentIndexChanged, this, &SampleView::Redraw);
  Redraw();
}

SampleView::~SampleView() = default;

void SampleView::ShowFont(const FontRecord* record, const Bitmap* strike,
                          const CodePage& codePage) {
  record_ = record;
  strike_ = strike;
  codePage_ = &codePage;
  Redraw();
}

bool SampleView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->txtSample && event->type() == QEvent::KeyPress) {
    // Alt with a letter is a mnemonic; one that no enabled control takes is not text.
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) return true;
  }
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == ui_->lblSampleTrue || watched == ui_->lblSampleMagnified) && record_ &&
      layout_.lineStep > 0) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // Screen pixels to a sub-pixel column: one in three at true size, zoom under the loupe.
    const int zoom = watched == ui_->lblSampleTrue ? 0 : ui_->spnZoom->value();
    const std::int64_t column =
        layout_.firstColumn + (zoom == 0 ? 3 * std::int64_t{at.x()} + 1 : at.x() / zoom);
    const int row = zoom == 0 ? at.y() : at.y() / (3 * zoom);
    const int code = CodeAt(column, row / layout_.lineStep);
    if (code >= 0) emit codeChosen(code);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

int SampleView::CodeAt(std::int64_t column, int line) const {
  // An inked glyph under the column, else the character whose pen stands last before it.
  for (const preview::PlacedGlyph& glyph : layout_.glyphs) {
    if (glyph.line == line && column >= glyph.left && column < glyph.left + glyph.entry.width) {
      return glyph.code;
    }
  }
  int code = -1;
  for (const preview::PenMark& pen : layout_.pens) {
    if (pen.line == line && pen.column <= column) code = pen.code;
  }
  return code;
}

void SampleView::Redraw() {
  ui_->lblUnheld->clear();
  ui_->lblUnheld->hide();
  ui_->lblLegend->setText(LoupeLegend(ui_->cboLoupeView->currentIndex()));
  layout_ = {};
  if (!record_ || !strike_ || !codePage_) {
    ui_->lblSampleTrue->clear();
    ui_->lblSampleMagnified->clear();
    return;
  }
  const preview::EncodedText text = preview::EncodeText(
      ui_->txtSample->toPlainText().toStdString(), *codePage_, record_->header.defaultChar);
  // RGB, BGR, then the same filtered.
  const int screen = ui_->cboSubpixelOrder->currentIndex();
  preview::PaintStyle style;
  style.order = screen % 2 == 1 ? preview::SubpixelOrder::bgr : preview::SubpixelOrder::rgb;
  style.filtered = screen >= 2;
  try {
    layout_ = preview::LayOutText(*record_, *strike_, text.codes);
    const preview::RgbImage device = preview::Paint(layout_, *strike_, style);
    ui_->lblSampleTrue->setPixmap(QPixmap::fromImage(ToQImage(device)));
    ui_->lblSampleMagnified->setPixmap(QPixmap::fromImage(ToQImage(
        preview::DrawLoupe(layout_, *strike_, style, record_->header.ascent,
                           ui_->spnZoom->value(), ViewAt(ui_->cboLoupeView->currentIndex())))));
  } catch (const preview::PreviewTooLarge& tooLarge) {
    // A long text at a large zoom: say so in place of the picture.
    ui_->lblSampleTrue->clear();
    ui_->lblSampleMagnified->setText(QString::fromUtf8(tooLarge.what()));
  }
  if (text.unheld > 0) {
    ui_->lblUnheld->setText(
        (text.unheld == 1 ? tr("1 character of the text is not in %1") :
                            tr("%1 characters of the text are not in %2").arg(text.unheld))
            .arg(QString::fromStdString(codePage_->Name())) +
        tr("; drawn as the default character."));
    ui_->lblUnheld->show();
  }
}

}  // namespace trichrome
