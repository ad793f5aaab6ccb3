#include "app/PreviewPanel.h"

#include <QLocale>

#include "app/CharacterTableView.h"
#include "app/QuickControls.h"
#include "app/SampleView.h"
#include "pdb/DatabaseLayout.h"
#include "preview/CharacterTable.h"
#include "ui_PreviewPanel.h"

namespace trichrome {
namespace {

// Figures are grouped by thousands with commas, whatever the desktop's language, like
// the rest of the window's English texts.
QString Number(qint64 value) { return QLocale(QLocale::English).toString(value); }

}  // namespace

QString RecordFigures(const FontRecord& record, const Bitmap& strike) {
  const FontHeader& h = record.header;
  return QStringLiteral("%1 px high, ascent %2, descent %3, strike %4 columns, record %5 of %6 bytes")
      .arg(Number(h.height), Number(h.ascent), Number(h.descent), Number(strike.Width()),
           Number(static_cast<qint64>(RecordSize(record, strike))),
           Number(static_cast<qint64>(kMaxRecordSize)));
}

QString SavedLine(const QString& path, qint64 bytes) {
  return QStringLiteral("Saved %1, %2 bytes").arg(path, Number(bytes));
}

PreviewPanel::PreviewPanel(QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::PreviewPanel>()) {
  ui_->setupUi(this);
  ShowNoRecord();
}

PreviewPanel::~PreviewPanel() = default;

void PreviewPanel::ShowRecord(const FontRecord& record, const Bitmap& strike,
                              std::shared_ptr<const CodePage> codePage) {
  record_ = record;
  strike_ = strike;
  codePage_ = std::move(codePage);
  hasRecord_ = true;
  ui_->lblCoverage->setText(QString::fromStdString(preview::CharacterTableSummary(record_)));
  ui_->lblFigures->setText(RecordFigures(record_, strike_));
  ui_->lblSaved->clear();
  ShowPictures();
}

void PreviewPanel::ShowNoRecord() {
  hasRecord_ = false;
  record_ = {};
  strike_ = {};
  ui_->lblCoverage->clear();
  ui_->lblFigures->setText(tr("No font converted."));
  ui_->lblSaved->clear();
  ShowPictures();
}

void PreviewPanel::ShowSaved(const QString& path, qint64 bytes) {
  ui_->lblSaved->setText(SavedLine(path, bytes));
}

QuickControls& PreviewPanel::Controls() { return *ui_->wgtQuickControls; }

void PreviewPanel::ShowPictures() {
  ui_->wgtSampleView->ShowFont(hasRecord_ ? &record_ : nullptr, hasRecord_ ? &strike_ : nullptr,
                               codePage_ ? *codePage_ : Windows1252());
  ui_->tblCharacters->ShowFont(hasRecord_ ? &record_ : nullptr, hasRecord_ ? &strike_ : nullptr);
}

}  // namespace trichrome
