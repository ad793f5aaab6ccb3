// SPDX-License-Identifier: MIT
#include "app/SampleView.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "app/PreviewImage.h"
#include "app/ScaleChange.h"
#include "platform/CodePage.h"
#include "preview/Loupe.h"
#include "preview/Magnify.h"
#include "preview/Paint.h"
#include "preview/SampleText.h"
#include "ui_SampleView.h"

namespace trichrome {
namespace {

// A sub-pixel column two screen pixels wide: a pixel six times its size.
constexpr int kDefaultZoom = 2;

constexpr double kMillimetresPerInch = 25.4;

// The monitors that the physical size is drawn for, in device pixels per inch, and the
// figure taken where the desktop gives none.
constexpr int kLeastMonitorDpi = 50;
constexpr int kMostMonitorDpi = 800;
constexpr int kDefaultMonitorDpi = 96;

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
  defaultText_ = QString::fromUtf8(preview::kDefaultSampleText);
  ui_->txtSample->setPlainText(defaultText_);
  ui_->txtSample->installEventFilter(this);
  ui_->lblSampleTrue->installEventFilter(this);
  ui_->lblSampleMagnified->installEventFilter(this);
  ui_->scrSampleMagnified->viewport()->installEventFilter(this);
  ui_->spnZoom->setRange(preview::kMinZoom, preview::kMaxZoom);
  ui_->spnZoom->setValue(kDefaultZoom);
  ui_->spnZoom->setToolTip(
      tr("How many times a pixel of the handheld is enlarged: its three sub-pixels are a third "
         "as wide each"));
  ui_->spnMonitorDpi->setRange(kLeastMonitorDpi, kMostMonitorDpi);
  ui_->spnMonitorDpi->setValue(kDefaultMonitorDpi);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The desktop's own figure, in device pixels; the user corrects it where it is wrong.
    ui_->spnMonitorDpi->setValue(
        static_cast<int>(std::lround(screen->physicalDotsPerInch() * screen->devicePixelRatio())));
  }
  ui_->spnMonitorDpi->setEnabled(false);
  ui_->lblMonitorDpi->setEnabled(false);
  connect(ui_->txtSample, &QPlainTextEdit::textChanged, this, &SampleView::Redraw);
  connect(ui_->spnZoom, &QSpinBox::valueChanged, this, [this] {
    placing_ = true;
    Redraw();
  });
  connect(ui_->cboLoupeView, &QComboBox::currentIndexChanged, this, &SampleView::Redraw);
  connect(ui_->cboSubpixelOrder, &QComboBox::currentIndexChanged, this, &SampleView::Redraw);
  connect(ui_->chkPhysicalSize, &QCheckBox::toggled, this, [this](bool physical) {
    ui_->spnMonitorDpi->setEnabled(physical);
    ui_->lblMonitorDpi->setEnabled(physical);
    Redraw();
  });
  connect(ui_->spnMonitorDpi, &QSpinBox::valueChanged, this, &SampleView::Redraw);
  // The loupe stays where it was put until the user scrolls it.
  for (QScrollBar* bar : {ui_->scrSampleMagnified->horizontalScrollBar(),
                          ui_->scrSampleMagnified->verticalScrollBar()}) {
    connect(bar, &QScrollBar::actionTriggered, this, [this] { placing_ = false; });
    connect(bar, &QScrollBar::rangeChanged, this, [this] {
      if (placing_) PlaceLoupe();
    });
  }
  Redraw();
}

SampleView::~SampleView() = default;

void SampleView::ShowFont(const FontRecord* record, const Bitmap* strike,
                          const CodePage& codePage) {
  const bool newCodePage = !codePage_ || codePage_->Name() != codePage.Name();
  record_ = record;
  strike_ = strike;
  codePage_ = &codePage;
  if (newCodePage && ui_->txtSample->toPlainText() == defaultText_) {
    // An unedited sample shows the characters of the code page converted to.
    defaultText_ = QString::fromStdString(preview::SampleTextFor(codePage));
    const QSignalBlocker quiet(ui_->txtSample);
    ui_->txtSample->setPlainText(defaultText_);
  }
  if (!record_) followed_ = {};
  placing_ = true;
  Redraw();
}

void SampleView::SetPanelPitch(double pitchMm) {
  if (pitchMm == pitchMm_) return;
  pitchMm_ = pitchMm;
  if (ui_->chkPhysicalSize->isChecked()) Redraw();
}

void SampleView::FollowCode(int code) {
  for (const preview::PlacedGlyph& glyph : layout_.glyphs) {
    if (glyph.code == code) {
      followed_ = {glyph.line, glyph.left};
      placing_ = true;
      PlaceLoupe();
      return;
    }
  }
  for (const preview::PenMark& pen : layout_.pens) {
    if (pen.code == code) {
      followed_ = {pen.line, pen.column};
      placing_ = true;
      PlaceLoupe();
      return;
    }
  }
}

qreal SampleView::DeviceRatio() const { return ui_->lblSampleMagnified->devicePixelRatioF(); }

double SampleView::TrueSizeScale(qreal ratio) const {
  if (!ui_->chkPhysicalSize->isChecked()) return WholePixelFactor(ratio);
  return pitchMm_ / kMillimetresPerInch * ui_->spnMonitorDpi->value();
}

bool SampleView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->txtSample && event->type() == QEvent::KeyPress) {
    // Alt with a letter is a mnemonic; one that no enabled control takes is not text.
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) return true;
  }
  if (watched == ui_->scrSampleMagnified->viewport() && event->type() == QEvent::Resize &&
      placing_) {
    PlaceLoupe();
  }
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == ui_->lblSampleTrue || watched == ui_->lblSampleMagnified) && record_ &&
      layout_.lineStep > 0) {
    // Logical pixels to the device pixels drawn, then to a sub-pixel column and a row.
    const QPointF at = static_cast<QMouseEvent*>(event)->position() * DeviceRatio();
    std::int64_t column = 0;
    int row = 0;
    if (watched == ui_->lblSampleTrue) {
      // The middle sub-pixel of the handheld pixel under the mouse.
      const double scale = TrueSizeScale(DeviceRatio());
      column = layout_.firstColumn + 3 * static_cast<std::int64_t>(at.x() / scale) + 1;
      row = static_cast<int>(at.y() / scale);
    } else {
      column = layout_.firstColumn + static_cast<std::int64_t>(at.x() / cell_);
      row = static_cast<int>(at.y() / (3 * cell_));
    }
    const int line = row / layout_.lineStep;
    const int code = CodeAt(column, line);
    if (code >= 0) {
      // A character picked at true size is brought under the loupe; one picked under the
      // loupe is already there.
      if (watched == ui_->lblSampleTrue) {
        followed_ = {line, column};
        placing_ = true;
        PlaceLoupe();
      }
      emit codeChosen(code);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool SampleView::event(QEvent* event) {
  // On a screen of another scale the pictures are made again in its device pixels, each
  // handheld pixel whole ones again.
  if (MayChangeScale(*event) && DeviceRatio() != drawnAt_) Redraw();
  return QWidget::event(event);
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

void SampleView::PlaceLoupe() {
  if (!record_ || layout_.lineStep <= 0) return;
  QScrollArea& area = *ui_->scrSampleMagnified;
  const qreal ratio = DeviceRatio();
  // In logical pixels of the picture: a sub-pixel column is cell_ device pixels wide.
  const double x = static_cast<double>(followed_.column - layout_.firstColumn) * cell_ / ratio;
  const double baseline =
      static_cast<double>(followed_.line * layout_.lineStep + record_->header.ascent) * 3 *
      cell_ / ratio;
  const QSize view = area.viewport()->size();
  area.horizontalScrollBar()->setValue(static_cast<int>(x - view.width() / 3.0));
  area.verticalScrollBar()->setValue(static_cast<int>(baseline - view.height() * 0.75));
}

void SampleView::DrawTrueSize(const QImage& device, qreal ratio) {
  if (!ui_->chkPhysicalSize->isChecked()) {
    const int factor = WholePixelFactor(ratio);
    ui_->lblSampleTrue->setPixmap(WholePixels(device, factor, ratio));
    ui_->lblSampleTrue->setToolTip(factor == 1 ? tr("True size: a pixel a screen pixel")
                                       : tr("True size: a pixel %1 x %1 screen pixels").arg(factor));
    return;
  }
  // The handheld's own size: its pitch in this monitor's pixels, seldom a whole number, so
  // the picture is resampled (its edges soften where a pixel falls across two).
  const double scale = TrueSizeScale(ratio);
  const QSize size(std::max(1, static_cast<int>(std::lround(device.width() * scale))),
                   std::max(1, static_cast<int>(std::lround(device.height() * scale))));
  QPixmap pixmap = QPixmap::fromImage(
      device.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  pixmap.setDevicePixelRatio(ratio);
  ui_->lblSampleTrue->setPixmap(pixmap);
  ui_->lblSampleTrue->setToolTip(tr("a pixel of %1 mm = %2 screen pixels")
                             .arg(pitchMm_, 0, 'f', 3)
                             .arg(scale, 0, 'f', 2));
}

void SampleView::Redraw() {
  drawnAt_ = DeviceRatio();
  ui_->lblUnheld->clear();
  ui_->lblUnheld->hide();
  ui_->lblLegend->setText(LoupeLegend(ui_->cboLoupeView->currentIndex()));
  layout_ = {};
  if (!record_ || !strike_ || !codePage_) {
    ui_->lblSampleTrue->clear();
    ui_->lblSampleMagnified->clear();
    ui_->lblSampleTrue->setToolTip({});
    return;
  }
  const preview::EncodedText text = preview::EncodeText(
      ui_->txtSample->toPlainText().toStdString(), *codePage_, record_->header.defaultChar);
  // RGB, BGR, then the same filtered.
  const int screen = ui_->cboSubpixelOrder->currentIndex();
  preview::PaintStyle style;
  style.order = screen % 2 == 1 ? preview::SubpixelOrder::bgr : preview::SubpixelOrder::rgb;
  style.filtered = screen >= 2;
  const qreal ratio = DeviceRatio();
  cell_ = LoupeCell(ui_->spnZoom->value(), ratio);
  try {
    layout_ = preview::LayOutText(*record_, *strike_, text.codes);
    const preview::RgbImage device = preview::Paint(layout_, *strike_, style);
    DrawTrueSize(ToQImage(device), ratio);
    // Drawn at the device pixels' own size, so that each stripe is whole device pixels.
    ui_->lblSampleMagnified->setPixmap(WholePixels(
        ToQImage(preview::DrawLoupe(layout_, *strike_, style, record_->header.ascent, cell_,
                                    ViewAt(ui_->cboLoupeView->currentIndex()))),
        1, ratio));
  } catch (const preview::PreviewTooLarge& tooLarge) {
    // A long text at a large zoom: say so in place of the picture.
    ui_->lblSampleTrue->clear();
    ui_->lblSampleMagnified->setText(QString::fromUtf8(tooLarge.what()));
  }
  if (placing_) PlaceLoupe();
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
