// SPDX-License-Identifier: MIT
#include "app/PreviewPanel.h"

#include <QComboBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>
#include <algorithm>

#include "app/CharacterTableView.h"
#include "app/GlyphDetail.h"
#include "app/WindowSettings.h"
#include "app/QuickControls.h"
#include "app/SampleView.h"
#include "font/Coverage.h"
#include "pdb/DatabaseLayout.h"
#include "ui_PreviewPanel.h"

namespace trichrome {
namespace {

// Figures are grouped by thousands with commas, whatever the desktop's language, like
// the rest of the window's English texts.
QString Number(qint64 value) { return QLocale(QLocale::English).toString(value); }

}  // namespace

QString RecordFigures(const FontRecord& record, const Bitmap& strike,
                      const std::optional<quality::QualityScore>& quality) {
  const FontHeader& h = record.header;
  QString figures =
      QStringLiteral("%1 px high, ascent %2, descent %3, strike %4 columns, record %5 of %6 bytes")
          .arg(Number(h.height), Number(h.ascent), Number(h.descent), Number(strike.Width()),
               Number(static_cast<qint64>(RecordSize(record, strike))),
               Number(static_cast<qint64>(kMaxRecordSize)));
  // The eye model's unit: under 100 looks better than plain 1-bit text.
  if (quality && !quality->given) figures += QStringLiteral("; quality cannot be given: none of the sample's characters has ink");
  else if (quality) figures += QStringLiteral("; quality %1 (1-bit text: 100)").arg(quality->total, 0, 'f', 1);
  return figures;
}

QString TextQualityTip(const quality::TextQuality& text, bool freetype) {
  const auto beside = [freetype](const QString& own, const QString& theirs) {
    return freetype ? own : QStringLiteral("%1 (FreeType's bits %2)").arg(own, theirs);
  };
  return QStringLiteral("Lines as laid out, over the pen's three phases: %1\n"
                        "Stem spread across i l n h m u: %2 sub-pixels\n"
                        "Letters off the x-height, cap or baseline row: %3\n"
                        "Marks changed from FreeType's bits: %4")
      .arg(text.lines.given ? beside(QString::number(text.lines.total, 'f', 1),
                                     QString::number(text.freetypeLines.total, 'f', 1))
                            : QStringLiteral("cannot be given, no ink"),
           beside(QString::number(text.type.stemSpread), QString::number(text.freetype.stemSpread)),
           beside(QString::number(text.type.alignmentBreaks), QString::number(text.freetype.alignmentBreaks)),
           QString::number(text.type.marksChanged));
}

void PreviewPanel::ShowTextQuality(const quality::TextQuality& text, bool freetype) {
  QString figures = ui_->lblFigures->text();
  const std::vector<std::string> worse = quality::WorseThanFreeType(text);
  if (!worse.empty()) {
    QStringList names;
    for (const std::string& w : worse) names << QString::fromStdString(w);
    figures += QStringLiteral("; worse than FreeType's bits: ") + names.join(QStringLiteral(", "));
  }
  ShowFigures(figures);
  // The figures whole, as the line may leave clauses out, then the text's measures.
  ui_->lblFigures->setToolTip(figures + QStringLiteral("\n\n") + TextQualityTip(text, freetype));
}

// The sample's own controls, by name: the panel remembers and follows what they show.
QComboBox& OrderBox(const QWidget& sample) { return *sample.findChild<QComboBox*>(QStringLiteral("cboSubpixelOrder")); }
QComboBox& ViewBox(const QWidget& sample) { return *sample.findChild<QComboBox*>(QStringLiteral("cboLoupeView")); }
QSpinBox& ZoomBox(const QWidget& sample) { return *sample.findChild<QSpinBox*>(QStringLiteral("spnZoom")); }
QPlainTextEdit& TextBox(const QWidget& sample) {
  return *sample.findChild<QPlainTextEdit*>(QStringLiteral("txtSample"));
}

QString SavedLine(const QString& path, qint64 bytes) {
  return QStringLiteral("Saved %1, %2 bytes").arg(path, Number(bytes));
}

PreviewPanel::PreviewPanel(QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::PreviewPanel>()),
      inspector_(new GlyphDetail(this)) {
  ui_->setupUi(this);
  // The table and the glyph inspector stand in a column of their own, which the window puts
  // under its steps: this column keeps the height for the sample and its loupe.
  ui_->lytPreview->removeWidget(ui_->splPreview);
  ui_->splPreview->hide();
  ui_->splPreview->addWidget(inspector_);
  ui_->splPreview->setStretchFactor(0, 1);
  ui_->splPreview->setStretchFactor(1, 0);
  // Until the user moves it, the table has the column while no glyph is shown, and gives a
  // glyph that appears the height it needs (ChooseCode).
  const QByteArray place = RememberedSplitter();
  if (place.isEmpty() || !ui_->splPreview->restoreState(place)) ui_->splPreview->setSizes({1, 1});
  connect(ui_->splPreview, &QSplitter::splitterMoved, this,
          [this] { RememberSplitter(ui_->splPreview->saveState()); });
  connect(ui_->tblCharacters, &CharacterTableView::codeChosen, this, [this](int code) {
    ChooseCode(code);
    ui_->wgtSampleView->FollowCode(code);
  });
  connect(ui_->wgtSampleView, &SampleView::codeChosen, this, &PreviewPanel::ChooseCode);
  SetUpRememberedLook();
  ShowNoRecord();
}

void PreviewPanel::SetUpRememberedLook() {
  QWidget& sample = *ui_->wgtSampleView;
  const SampleChoices remembered = RememberedSample();
  if (remembered.order) OrderBox(sample).setCurrentIndex(*remembered.order);
  if (remembered.zoom) ZoomBox(sample).setValue(*remembered.zoom);
  if (remembered.view) ViewBox(sample).setCurrentIndex(*remembered.view);
  if (remembered.text) TextBox(sample).setPlainText(*remembered.text);
  Controls().ShowOrder(Order());
  connect(&OrderBox(sample), &QComboBox::currentIndexChanged, this, [this](int row) {
    RememberSample({.order = row});
    Controls().ShowOrder(Order());
    emit orderChanged();
    emit lookChanged();
  });
  connect(&ZoomBox(sample), &QSpinBox::valueChanged, this, [this](int zoom) {
    RememberSample({.zoom = zoom});
    emit lookChanged();
  });
  connect(&ViewBox(sample), &QComboBox::currentIndexChanged, this, [this](int row) {
    RememberSample({.view = row});
    emit lookChanged();
  });
  connect(&TextBox(sample), &QPlainTextEdit::textChanged, this, [this] {
    RememberSample({.text = TextBox(*ui_->wgtSampleView).toPlainText()});
    emit lookChanged();
  });
  // A device's order, with the filter as it was.
  connect(&Controls(), &QuickControls::orderChosen, this, [this](quality::StripeOrder order) {
    QComboBox& box = OrderBox(*ui_->wgtSampleView);
    const int filtered = box.currentIndex() >= 2 ? 2 : 0;
    box.setCurrentIndex(filtered + (order == quality::StripeOrder::Bgr ? 1 : 0));
  });
}

quality::StripeOrder PreviewPanel::Order() const {
  return OrderBox(*ui_->wgtSampleView).currentIndex() % 2 == 1 ? quality::StripeOrder::Bgr
                                                               : quality::StripeOrder::Rgb;
}

SampleLook PreviewPanel::Look() const {
  const QWidget& sample = *ui_->wgtSampleView;
  SampleLook look;
  look.text = TextBox(sample).toPlainText();
  look.zoom = ZoomBox(sample).value();
  const int view = ViewBox(sample).currentIndex();
  look.view = view == 1 ? preview::LoupeView::pixels : view == 2 ? preview::LoupeView::bits : preview::LoupeView::screen;
  const int row = OrderBox(sample).currentIndex();
  look.style.order = row % 2 == 1 ? preview::SubpixelOrder::bgr : preview::SubpixelOrder::rgb;
  look.style.filtered = row >= 2;
  return look;
}

PreviewPanel::~PreviewPanel() {
  // Where the user left it, also when it was not dragged since the last time it was stored.
  RememberSplitter(ui_->splPreview->saveState());
}

QWidget& PreviewPanel::GlyphColumn() { return *ui_->splPreview; }

void PreviewPanel::ShowFigures(const QString& figures) {
  // One line, whole clauses left out of its middle where it is too long, so that the score at
  // its end stays in sight; whole in its tooltip. The sample and the loupe keep the height.
  ui_->lblFigures->setText(figures);
  ui_->lblFigures->setToolTip(figures);
}

void PreviewPanel::ChooseCode(int code) {
  if (!hasRecord_) return;
  chosen_ = code;
  ui_->tblCharacters->SelectCode(code);
  const bool appearing = inspector_->isHidden();
  inspector_->ShowGlyph(record_, strike_, codePage_ ? *codePage_ : Windows1252(), code);
  if (appearing && RememberedSplitter().isEmpty()) {
    // Out of the table's room, what the glyph and its figures need, until the user drags.
    const QList<int> sizes = ui_->splPreview->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int glyph = std::min(inspector_->sizeHint().height(), total / 2);
    if (total > 0) ui_->splPreview->setSizes({total - glyph, glyph});
  }
  emit codeChosen(code);
}

void PreviewPanel::ShowSource(const QString& line) {
  ui_->lblShown->setText(line);
  ui_->lblShown->setToolTip(line);
}

void PreviewPanel::ShowRecord(const FontRecord& record, const Bitmap& strike,
                              std::shared_ptr<const CodePage> codePage,
                              std::optional<quality::QualityScore> quality) {
  record_ = record;
  strike_ = strike;
  codePage_ = std::move(codePage);
  hasRecord_ = true;
  // One line, so that the table and the glyph keep the column's height; the whole list of
  // missing codes in its tooltip.
  ui_->lblCodeCoverage->setText(QString::fromStdString(
      CoverageSummary(MeasureCoverage(record_, codePage_ ? *codePage_ : Windows1252()))));
  ui_->lblCodeCoverage->setToolTip(ui_->lblCodeCoverage->text());
  ShowFigures(RecordFigures(record_, strike_, quality));
  ui_->lblSaved->clear();
  ShowPictures();
  // The glyph looked at stays in view across conversions, also when one failed between.
  if (chosen_ >= 0 && record_.HasEntry(chosen_)) {
    ChooseCode(chosen_);
    ui_->wgtSampleView->FollowCode(chosen_);
  } else {
    inspector_->Clear();
  }
}

void PreviewPanel::ShowQuality(const std::optional<quality::QualityScore>& quality) {
  if (hasRecord_) ShowFigures(RecordFigures(record_, strike_, quality));
}

void PreviewPanel::ShowNoRecord(const QString& why) {
  hasRecord_ = false;
  ui_->lblShown->setText(why.isEmpty() ? tr("No font converted.") : why);
  inspector_->Clear();
  record_ = {};
  strike_ = {};
  ui_->lblCodeCoverage->clear();
  ui_->lblCodeCoverage->setToolTip({});
  ShowFigures({});
  ui_->lblSaved->clear();
  ShowPictures();
}

void PreviewPanel::ShowSaved(const QString& path, qint64 bytes) {
  ui_->lblSaved->setText(SavedLine(path, bytes));
}

QuickControls& PreviewPanel::Controls() { return *ui_->wgtQuickControls; }

void PreviewPanel::ShowPictures() {
  ui_->wgtSampleView->SetPanelPitch(Controls().ApplyRendering({}).panel.pitchMm);
  ui_->wgtSampleView->ShowFont(hasRecord_ ? &record_ : nullptr, hasRecord_ ? &strike_ : nullptr,
                               codePage_ ? *codePage_ : Windows1252());
  ui_->tblCharacters->ShowFont(hasRecord_ ? &record_ : nullptr, hasRecord_ ? &strike_ : nullptr);
  // The column under the steps widens for a larger font's table, where the window has room.
  ui_->scrCharacters->updateGeometry();
}

}  // namespace trichrome
