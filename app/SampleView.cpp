#include "app/SampleView.h"

#include <QPixmap>

#include "app/PreviewImage.h"
#include "platform/CodePage.h"
#include "preview/Magnify.h"
#include "preview/Paint.h"
#include "preview/SampleText.h"
#include "ui_SampleView.h"

namespace trichrome {

SampleView::SampleView(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::SampleView>()) {
  ui_->setupUi(this);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  ui_->txtSample->setPlainText(QString::fromUtf8(preview::kDefaultSampleText));
  ui_->spnZoom->setRange(preview::kMinZoom, preview::kMaxZoom);
  ui_->spnZoom->setValue(6);
  connect(ui_->txtSample, &QPlainTextEdit::textChanged, this, &SampleView::Redraw);
  connect(ui_->spnZoom, &QSpinBox::valueChanged, this, &SampleView::Redraw);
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

void SampleView::Redraw() {
  ui_->lblUnheld->clear();
  ui_->lblUnheld->hide();
  if (!record_ || !strike_ || !codePage_) {
    ui_->lblSampleTrue->clear();
    ui_->lblSampleMagnified->clear();
    return;
  }
  const preview::EncodedText text = preview::EncodeText(
      ui_->txtSample->toPlainText().toStdString(), *codePage_, record_->header.defaultChar);
  preview::PaintStyle style;
  style.order = ui_->cboSubpixelOrder->currentIndex() == 1 ? preview::SubpixelOrder::bgr
                                                           : preview::SubpixelOrder::rgb;
  try {
    const preview::RgbImage device = preview::PaintText(*record_, *strike_, text.codes, style);
    ui_->lblSampleTrue->setPixmap(QPixmap::fromImage(ToQImage(device)));
    ui_->lblSampleMagnified->setPixmap(QPixmap::fromImage(
        ToQImage(preview::Magnify(device, ui_->spnZoom->value(), style.order))));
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
