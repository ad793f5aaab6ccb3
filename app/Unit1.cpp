// SPDX-License-Identifier: MIT
#include "app/Unit1.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "app/BackgroundConversion.h"
#include "app/CompareWindow.h"
#include "app/DatabaseDrop.h"
#include "app/FontDialog.h"
#include "app/GlyphDetail.h"
#include "app/WindowKeys.h"
#include "app/MessageChain.h"
#include "app/PreviewPanel.h"
#include "app/QuickControls.h"
#include "app/QtDialogRunner.h"
#include "app/ShownLine.h"
#include "app/StepColours.h"
#include "app/TopLevel.h"
#include "app/WindowSettings.h"
#include "convert/Conversion.h"
#include "convert/LargestFit.h"
#include "pdb/LoadFont.h"
#include "pdb/ProposedNames.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/FileOutput.h"
#include "platform/FontFace.h"
#include "platform/FontLookup.h"
#include "platform/OutputGuard.h"
#include "ui_Unit1.h"

namespace trichrome {
namespace {

// Where the window opens: the top left corner of its frame on the screen.
constexpr QPoint kFramePosition(192, 124);

// The width of the form's three steps, left of the preview panel.
constexpr int kStepsWidth = 368;

// The least size of the window with its preview panel: a laptop's screen of 1366 x 768 has
// room for it with the desktop's panels and the window's frame.
constexpr QSize kLeastSize(800, 560);

// The size that the window takes when the preview panel opens: room for the sample under the
// loupe and the whole character table, within the screen's free area, never smaller than
// it is or than kLeastSize.
QSize WindowSizeWithPanel(const QWidget& window) {
  QSize wanted(1100, 700);
  const QSize remembered = RememberedWindowSize();
  if (remembered.isValid()) wanted = remembered;
  if (const QScreen* screen = window.screen()) {
    // The frame's title bar and borders are not part of the window's own size.
    const QSize frame = window.frameGeometry().size() - window.size();
    wanted = wanted.boundedTo(screen->availableGeometry().size() - frame - QSize(0, 8));
  }
  return wanted.expandedTo(window.size()).expandedTo(kLeastSize);
}

// Moves the window up and left as far as it takes for its frame to fit the screen's free
// area, if it can; a window that fits stays where it is.
void KeepOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  const QPoint over(std::max(0, frame.right() - free.right()), std::max(0, frame.bottom() - free.bottom()));
  if (over.isNull()) return;
  const QPoint to = frame.topLeft() - over;
  window.move(std::max(to.x(), free.left()), std::max(to.y(), free.top()));
}

// The loupe's sub-pixel order that the last run left, before the panel shows it.
quality::StripeOrder RememberedOrder() {
  const std::optional<int> row = RememberedSample().order;
  return row && *row % 2 == 1 ? quality::StripeOrder::Bgr : quality::StripeOrder::Rgb;
}

// The other rendering, for the side-by-side window.
// A score's total, as the side-by-side view shows it.
std::optional<double> Total(const std::optional<quality::QualityScore>& score) {
  return score && score->given ? std::optional<double>(score->total) : std::nullopt;
}

quality::Rendering OtherRendering(quality::Rendering rendering) {
  return rendering == quality::Rendering::Eye ? quality::Rendering::FreeType : quality::Rendering::Eye;
}

// A companion file beside the database: its name with `extension` for ".pdb".
std::string Companion(const std::string& database, const char* extension) {
  const QFileInfo file(QFile::decodeName(database.c_str()));
  const QString base = file.suffix().compare(QStringLiteral("pdb"), Qt::CaseInsensitive) == 0
                           ? file.path() + QLatin1Char('/') + file.completeBaseName()
                           : file.filePath();
  return QFile::encodeName(base + QLatin1String(extension)).toStdString();
}

// The form's faces are Windows faces. Where they are missing, a face with Arial's metrics
// keeps the labels within the widths the form was laid out for; fontconfig's choice, often
// much wider, is the last resort.
void SubstituteFormFaces() {
  const QStringList metricNear = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                  QStringLiteral("Arimo")};
  for (const QString& face : {QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif")}) {
    if (QFont::substitutes(face).isEmpty()) QFont::insertSubstitutions(face, metricNear);
  }
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::TfrmMain>()),
      ownDialogs_(std::make_unique<QtDialogRunner>(this)),
      dialogs_(*ownDialogs_) {
  SetUp();
}

TfrmMain::TfrmMain(DialogRunner& dialogs, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmMain>()), dialogs_(dialogs) {
  SetUp();
}

TfrmMain::TfrmMain(DialogRunner& dialogs, FileDevice& files, QWidget* parent) : TfrmMain(dialogs, parent) {
  files_ = &files;
}

void TfrmMain::SetUp() {
  SubstituteFormFaces();
  ui->setupUi(this);
  // Labels take the width of their text, whatever face stands in for the form's.
  for (QLabel* label : {ui->Label1, ui->Label2, ui->Label4, ui->Label5}) {
    label->resize(label->sizeHint().width(), label->height());
  }
  // The steps' labels in the highlight colour, or a shade of it that reads on the window.
  new StepColours(*this, {ui->Label1, ui->Label4, ui->Label5});
  move(kFramePosition);
  StartOnRememberedChoices();
  connect(ui->cmdConvFont, &QPushButton::clicked, this,
          [this] { RunCommand([this] { cmdConvFontClick(); }); });
  connect(ui->cmdSaveFontData, &QPushButton::clicked, this,
          [this] { RunCommand([this] { cmdSaveFontDataClick(); }); });
  SetUpPreviewColumn();
  ConvertRememberedFont();
}

void TfrmMain::SetUpPreviewColumn() {
  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(0);
  // The steps keep the places that the form gives them; under them the glyph inspector,
  // right of them the column that takes all the room that a larger window gives.
  stepsColumn_ = new QVBoxLayout;
  stepsColumn_->setContentsMargins(8, 0, 8, 8);
  // At least the steps' width; wider where the character table under them needs it.
  stepsColumn_->addSpacerItem(
      new QSpacerItem(kStepsWidth - 16, height(), QSizePolicy::Minimum, QSizePolicy::Fixed));
  stepsColumn_->addStretch(1);
  columns->addLayout(stepsColumn_, 0);
  previewColumn_ = new QVBoxLayout;
  // The open button's middle on the first step's line.
  previewColumn_->setContentsMargins(0, 8, 8, 8);
  columns->addLayout(previewColumn_, 1);
  auto* open = new QPushButton(tr("&Open database..."), this);
  open->setObjectName(QStringLiteral("cmdOpenDatabase"));
  open->setAutoDefault(false);
  open->setFont(ui->cmdConvFont->font());
  open->setMinimumSize(ui->cmdConvFont->size());
  // Right of it, once a font is converted, the two renderings side by side.
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(6);  // the columns' layout has none, and two buttons would touch
  buttons->addWidget(open, 0, Qt::AlignTop);
  compareButton_ = new QPushButton(tr("Side by side vie&w..."), this);
  compareButton_->setObjectName(QStringLiteral("cmdCompare"));
  compareButton_->setToolTip(tr("FreeType's bits and the bits for the eye side by side, each with its score"));
  compareButton_->setAutoDefault(false);
  compareButton_->setFont(ui->cmdConvFont->font());
  compareButton_->setMinimumHeight(ui->cmdConvFont->height());
  compareButton_->hide();
  buttons->addWidget(compareButton_, 0, Qt::AlignTop);
  // The busy sign while a conversion runs in the background; it keeps its room.
  busy_ = new QProgressBar(this);
  busy_->setObjectName(QStringLiteral("prgBusy"));
  busy_->setAccessibleName(tr("Converting"));
  busy_->setRange(0, 0);
  busy_->setTextVisible(false);
  busy_->setFixedSize(64, 12);
  busy_->hide();
  buttons->addWidget(busy_, 0, Qt::AlignVCenter);
  buttons->addStretch(1);
  previewColumn_->addLayout(buttons);
  previewColumn_->addStretch(1);
  connect(compareButton_, &QPushButton::clicked, this, [this] { ShowCompare(); });
  connect(open, &QPushButton::clicked, this, [this] { RunCommand([this] { OpenDatabaseClick(); }); });
  SetUpKeys(*this, *ui->cmdSaveFontData, *open);
  auto* drop = new DatabaseDrop(this);
  connect(drop, &DatabaseDrop::dropped, this, [this](const DroppedFile& dropped) {
    RunCommand([this, dropped] {
      const std::string file = DroppedPath(dropped);
      if (dropped.kind == DroppedFile::Kind::Database) return OpenDatabase(file);
      // A font file converts as one chosen with "Font file..." at the size and style set.
      CheckStartFont();
      chosenFont_.Name = file;
      chosenFont_.FaceIndex = 0;
      heldFace_.reset();
      ConvertChosenFont();
    });
  });
  // Until a font is shown, a line where it will be; the window opens at the size that it
  // keeps then, so that the first conversion does not make it jump.
  auto* nothing = new QLabel(
      tr("No font shown yet: Choose Font... converts one, Open database... shows a saved one."), this);
  nothing->setObjectName(QStringLiteral("lblNothingShown"));
  nothing->setWordWrap(true);
  previewColumn_->insertWidget(1, nothing, 0, Qt::AlignTop);
  setMinimumSize(kLeastSize);
  resize(WindowSizeWithPanel(*this));
  KeepOnScreen(*this);
}

void TfrmMain::OpenDatabaseClick() {
  if (const std::optional<std::string> file = dialogs_.ChooseDatabaseFile()) OpenDatabase(*file);
}

void TfrmMain::OpenDatabase(const std::string& file) {
  LoadedFont loaded = LoadFont(file);
  // What converted in the background is no longer wanted.
  if (background_) background_->Cancel();
  Warn(loaded.warnings);
  recFont = std::make_unique<FontRecord>(std::move(loaded.record));
  bmpStrike = std::move(loaded.strike);
  openedFile_ = file;
  ui->txtPDBName->setText(QString::fromStdString(DatabaseNameText(loaded.database)));
  PreviewPanel& panel = Preview();
  // A database holds no font to convert again, nor another rendering of it.
  compareButton_->hide();
  if (compare_) compare_->hide();
  panel.Controls().ShowDatabase(recFont->header);
  panel.ShowRecord(*recFont, bmpStrike, nullptr);
  panel.ShowSource(OpenedLine(file));
  RememberOpenFolder(
      QFile::encodeName(QFileInfo(QFile::decodeName(file.c_str())).absolutePath()).toStdString());
}

TfrmMain::~TfrmMain() {
  if (preview_) RememberWindowSize(size());
  // The thread gives up before its next glyph; nothing it finds is reported any more.
  background_.reset();
}

void TfrmMain::ConvertRememberedFont() {
  if (!uncheckedFont_ || uncheckedFont_->Name.empty()) return;
  // The font dialog opens on it, and the quick controls change it, while it converts.
  chosenFont_ = *uncheckedFont_;
  PreviewPanel& panel = Preview();
  panel.Controls().Show(chosenFont_);
  panel.Controls().ShowRendering(rendering_);
  panel.ShowNoRecord(tr("Converting %1, the font last converted...")
                         .arg(QFile::decodeName(FaceNameOfChosenFont().c_str())));
  rendering_.panel.order = panel.Order();
  // Looked up on the converter's thread: a family no longer installed, or a file gone, is
  // said when the conversion fails.
  StartConversion(chosenFont_, rendering_, nullptr);
  pendingAtStart_ = true;
}

void TfrmMain::StartOnRememberedChoices() {
  const RememberedChoices remembered = LoadRememberedChoices();
  // Checked when the font dialog first opens (CheckStartFont): listing the installed fonts
  // takes longer than the rest of the start on a desktop with many.
  uncheckedFont_ = remembered.font.value_or(Font{});
  rendering_ = remembered.rendering;
  if (!remembered.saveFolder.empty() &&
      QFileInfo(QFile::decodeName(remembered.saveFolder.c_str())).isDir()) {
    dialogs_.StartSavesIn(remembered.saveFolder);
  }
  // Databases are opened from where the last was opened, else where the last was saved.
  for (const std::string& folder : {remembered.openFolder, remembered.saveFolder}) {
    if (!folder.empty() && QFileInfo(QFile::decodeName(folder.c_str())).isDir()) {
      dialogs_.StartOpensIn(folder);
      break;
    }
  }
}

std::string TfrmMain::FontBaseName() const {
  return trichrome::FontBaseName(FaceNameOfChosenFont(), chosenFont_.Size, chosenFont_.Style);
}

std::string TfrmMain::FaceNameOfChosenFont() const {
  if (!NamesFontFile(chosenFont_.Name)) return chosenFont_.Name;
  // A path names no face: the converted record knows it, as on the command line.
  if (recFont) {
    return RecordFaceName(recFont->header.faceName);
  }
  return QFileInfo(QFile::decodeName(chosenFont_.Name.c_str())).completeBaseName().toStdString();
}

void TfrmMain::CheckStartFont() {
  if (!uncheckedFont_) return;
  const Font remembered = *std::exchange(uncheckedFont_, std::nullopt);
  // A font that was uninstalled since would only fail; the desktop's default is better.
  chosenFont_ = !remembered.Name.empty() && IsInstalled(remembered) ? remembered : DefaultFont();
}

void TfrmMain::cmdConvFontClick() {
  CheckStartFont();
  // The dialog takes points; a cell height opens it on as many points.
  Font current = chosenFont_;
  current.Size = std::abs(current.Size);
  const std::optional<Font> chosen = dialogs_.ChooseFont(current);
  if (!chosen) return;
  // The font confirmed replaces whatever converts in the background.
  if (background_) background_->Cancel();
  chosenFont_ = *chosen;
  // A font chosen in the dialog is looked up afresh: it may have been installed since.
  heldFace_.reset();
  ConvertChosenFont();
}

void TfrmMain::QuickControlsChanged() {
  const Font changed = preview_->Controls().Apply(chosenFont_);
  const RenderingChoice rendering = preview_->Controls().ApplyRendering(rendering_);
  // A face that does not serve the change is opened on the converter's thread.
  FontFacePtr face = FaceServes(chosenFont_, changed) ? heldFace_ : nullptr;
  StartConversion(changed, rendering, std::move(face));
}

ConversionRequest TfrmMain::RequestFor(const Font& font, const RenderingChoice& rendering,
                                       FontFacePtr face) const {
  ConversionRequest request;
  request.font = font;
  request.face = std::move(face);
  // Said now rather than after the save dialog: no name is proposed for a record that no
  // database can hold.
  request.refuseOversizeRecord = true;
  // The bits chosen as asked, and the score shown in the figures.
  request.rendering = rendering.rendering;
  request.panel = rendering.panel;
  request.score = true;
  return request;
}

void TfrmMain::StartConversion(const Font& font, const RenderingChoice& rendering, FontFacePtr face) {
  std::vector<ConversionRequest> requests{RequestFor(font, rendering, face)};
  if (compare_ && compare_->isVisible()) {
    RenderingChoice other = rendering;
    other.rendering = OtherRendering(rendering.rendering);
    requests.push_back(RequestFor(font, other, std::move(face)));
  }
  pendingRendering_ = rendering;
  pendingAtStart_ = false;
  Preview();
  background_->Start(std::move(requests));
}

void TfrmMain::ConversionDone(ConversionOutcome& outcome) {
  PreviewPanel& panel = *preview_;
  if (outcome.conversions.empty() && !outcome.failure) {
    ScoresDone(outcome);
    return;
  }
  const bool atStart = std::exchange(pendingAtStart_, false);
  compareButton_->setVisible(true);
  if (outcome.failure && outcomeScoring_ == outcome.ticket) {
    // The font is shown; only its score could not be found.
    panel.Controls().ShowStatus(tr("Not scored: %1").arg(QString::fromStdString(FailureText(outcome.failure))));
    return;
  }
  if (outcome.failure) {
    // The cause first, then what the user may do about it, in one line beside the controls
    // (whole in its tooltip); the last good record stays, and the first line names it.
    const FailureReport report = ReportOf(outcome.failure);
    std::vector<std::string> messages = std::move(outcome.messages);
    messages.insert(messages.end(), report.messages.begin(), report.messages.end());
    QString why = QString::fromStdString(messages.empty() ? std::string(kUnhandledFailureText) : messages.front());
    std::optional<int> fit;
    if (report.suggestion) {
      why += QLatin1Char(' ') + QString::fromStdString(*report.suggestion);
    } else if (report.largestFit && !atStart) {
      fit = report.largestFit;
      why += QLatin1Char(' ') + QString::fromStdString(LargestFitSentence(FaceNameOfChosenFont(), *fit));
    }
    if (atStart) {
      panel.ShowNoRecord(tr("The font last converted, %1, cannot be converted again: %2")
                             .arg(QFile::decodeName(FaceNameOfChosenFont().c_str()), why));
      panel.Controls().ShowStatus({});
      return;
    }
    panel.Controls().ShowStatus(
        tr("Not converted: %1").arg(why),
        fit);
    return;
  }
  Conversion& converted = outcome.conversions.front();
  heldFace_ = converted.face;
  chosenFont_ = converted.font;
  rendering_ = pendingRendering_;
  if (atStart) uncheckedFont_.reset();
  recFont = std::move(converted.record);
  bmpStrike = std::move(converted.strike);
  openedFile_.clear();
  ShowConverted(converted.quality, converted.text);
  outcomeScoring_ = outcome.scored ? 0 : outcome.ticket;
  // Warnings of a conversion nobody waited on stand beside the controls, not in a box.
  QStringList warnings;
  for (const std::string& message : outcome.messages) warnings << QString::fromStdString(message);
  panel.Controls().ShowStatus(warnings.join(QLatin1Char(' ')));
  if (compare_) UpdateCompare(outcome.conversions.size() > 1 ? &outcome.conversions[1] : nullptr);
}

void TfrmMain::ScoresDone(ConversionOutcome& outcome) {
  if (outcomeScoring_ != outcome.ticket || outcome.scores.empty()) return;
  outcomeScoring_ = 0;
  lastQuality_ = outcome.scores.front();
  preview_->ShowQuality(lastQuality_);
  if (!outcome.texts.empty() && outcome.texts.front()) {
    preview_->ShowTextQuality(*outcome.texts.front(), rendering_.rendering == quality::Rendering::FreeType);
  }
  if (compare_) {
    compare_->ShowQuality(rendering_.rendering, Total(lastQuality_));
    if (outcome.scores.size() > 1) compare_->ShowQuality(OtherRendering(rendering_.rendering), Total(outcome.scores[1]));
  }
  if (!outcome.messages.empty()) {
    QStringList warnings;
    for (const std::string& message : outcome.messages) warnings << QString::fromStdString(message);
    preview_->Controls().ShowStatus(warnings.join(QLatin1Char(' ')));
  }
}

void TfrmMain::ShowConverted(const std::optional<quality::QualityScore>& quality,
                             const std::optional<quality::TextQuality>& text) {
  ui->txtPDBName->setText(QString::fromStdString(DefaultDatabaseName(FontBaseName())));
  RememberFont(chosenFont_);
  RememberRendering(rendering_);
  PreviewPanel& panel = Preview();
  panel.Controls().Show(chosenFont_);
  panel.Controls().ShowRendering(rendering_);
  panel.ShowRecord(*recFont, bmpStrike, chosenFont_.codePage, quality);
  if (text) panel.ShowTextQuality(*text, rendering_.rendering == quality::Rendering::FreeType);
  panel.ShowSource(ConvertedLine(FaceNameOfChosenFont(), chosenFont_, FontFaceFile(*heldFace_)));
  lastQuality_ = quality;
}

void TfrmMain::ShowCompare() {
  if (!compare_) {
    compare_ = new CompareWindow(this);
    connect(preview_, &PreviewPanel::lookChanged, compare_, [this] { compare_->ShowLook(preview_->Look()); });
    connect(preview_, &PreviewPanel::codeChosen, compare_, [this](int code) { compare_->ShowCode(code); });
  }
  compare_->show();
  compare_->raise();
  compare_->activateWindow();
  UpdateCompare(nullptr);
  if (recFont && openedFile_.empty()) StartConversion(chosenFont_, rendering_, heldFace_);
}

void TfrmMain::UpdateCompare(const Conversion* other) {
  if (!recFont) return;
  compare_->ShowCodePage(chosenFont_.codePage);
  compare_->ShowRendering(rendering_.rendering, *recFont, bmpStrike, Total(lastQuality_));
  if (other) {
    compare_->ShowRendering(OtherRendering(rendering_.rendering), *other->record, other->strike,
                            Total(other->quality));
  }
  compare_->ShowLine(ConvertedLine(FaceNameOfChosenFont(), chosenFont_, FontFaceFile(*heldFace_)));
  compare_->ShowLook(preview_->Look());
  compare_->ShowCode(preview_->Inspector().Code());
}

void TfrmMain::ConvertChosenFont() {
  recFont.reset();
  openedFile_.clear();
  // Stays if the conversion fails.
  if (preview_) {
    preview_->ShowNoRecord(NotConvertedLine(FaceNameOfChosenFont(), chosenFont_,
                                            !ui->txtPDBName->text().isEmpty()));
  }
  if (background_) background_->Cancel();
  // A face of its own: one that the converter's thread may still be giving up on is not
  // shared with this thread.
  if (!heldFace_ || background_) heldFace_ = OpenFontFace(chosenFont_);
  // The eye model sees the sub-pixels in the order that the loupe shows.
  rendering_.panel.order = preview_ ? preview_->Order() : RememberedOrder();
  const ConversionRequest request = RequestFor(chosenFont_, rendering_, heldFace_);
  std::optional<quality::QualityScore> quality;
  std::optional<quality::TextQuality> text;
  // A failure goes to RunCommand, which offers what it carries.
  Conversion conversion = ConvertFont(request);
  recFont = std::move(conversion.record);
  bmpStrike = std::move(conversion.strike);
  quality = conversion.quality;
  text = std::move(conversion.text);
  Warn(conversion.warnings);
  ShowConverted(quality, text);
  preview_->Controls().ShowStatus({});
  compareButton_->setVisible(true);
  if (compare_ && compare_->isVisible()) {
    UpdateCompare(nullptr);
    StartConversion(chosenFont_, rendering_, heldFace_);
  }
}

PreviewPanel& TfrmMain::Preview() {
  if (preview_) return *preview_;
  preview_ = new PreviewPanel(this);
  delete findChild<QLabel*>(QStringLiteral("lblNothingShown"));
  previewColumn_->insertWidget(1, preview_, 1);
  // The column's stretch gives way to the panel.
  delete previewColumn_->takeAt(2);
  // Under the steps, the handheld the font is for, then the character table and the glyph.
  stepsColumn_->insertWidget(1, &preview_->Controls().DeviceControls(), 0);
  stepsColumn_->insertWidget(2, &preview_->GlyphColumn(), 1);
  delete stepsColumn_->takeAt(3);
  QSizePolicy kept = busy_->sizePolicy();
  kept.setRetainSizeWhenHidden(true);
  busy_->setSizePolicy(kept);
  background_ = std::make_unique<BackgroundConversion>([this](ConversionOutcome& outcome) {
    // A command in its dialog (a save about to write the record) keeps the record it has;
    // the outcome is taken when it ends.
    if (warnings_) {
      deferred_.push_back(std::move(outcome));
      return;
    }
    RunCommand([this, &outcome] { ConversionDone(outcome); });
  });
  connect(background_.get(), &BackgroundConversion::busyChanged, preview_, [this](bool busy) {
    busy_->setVisible(busy);
    // Busy, and still answering.
    if (busy) {
      preview_->setCursor(Qt::BusyCursor);
    } else {
      preview_->unsetCursor();
    }
  });
  connect(&preview_->Controls(), &QuickControls::changed, this,
          [this] { RunCommand([this] { QuickControlsChanged(); }); });
  // The eye model and the score follow the loupe's sub-pixel order.
  connect(preview_, &PreviewPanel::orderChanged, this, [this] {
    if (recFont && openedFile_.empty()) RunCommand([this] { QuickControlsChanged(); });
  });
  connect(&preview_->Controls(), &QuickControls::sizeTaken, this, [this](int points) {
    // The size that fits, with the other controls as they are.
    Font font = preview_->Controls().Apply(chosenFont_);
    font.Size = points;
    preview_->Controls().Show(font);
    RunCommand([this] { QuickControlsChanged(); });
  });
  // Down the steps' column, then the preview's.
  QWidget* device = preview_->Controls().DeviceControls().findChild<QWidget*>(QStringLiteral("cboQuickDevice"));
  QWidget* cell = preview_->Controls().DeviceControls().findChild<QWidget*>(QStringLiteral("spnQuickCell"));
  const QList<QWidget*> chain{ui->cmdSaveFontData, ui->chkSaveCArray, ui->chkSaveRecord, device, cell,
                              findChild<QPushButton*>(QStringLiteral("cmdOpenDatabase")), compareButton_, preview_};
  for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
  setMinimumSize(kLeastSize);
  resize(WindowSizeWithPanel(*this));
  KeepOnScreen(*this);
  preview_->show();
  preview_->GlyphColumn().show();
  preview_->Controls().DeviceControls().show();
  return *preview_;
}

void TfrmMain::cmdSaveFontDataClick() {
  if (!recFont) {
    ShowError("Please load a font first.");
    return;
  }
  const std::string databaseName = ui->txtPDBName->text().toStdString();
  if (databaseName.empty()) {
    ShowError("Please specify a PDB name.");
    return;
  }
  // An opened database is proposed under its own name, for the user to change.
  const std::optional<std::string> fileName = dialogs_.ChooseSaveFile(
      openedFile_.empty()
          ? DefaultFileName(FontBaseName())
          : QFile::encodeName(QFileInfo(QFile::decodeName(openedFile_.c_str())).fileName())
                .toStdString());
  if (!fileName) return;
  DatabaseRequest request{*fileName, databaseName, true};
  // The C array and the bare record, as the command line's --c-array and --record write
  // them, beside the database under its name.
  if (ui->chkSaveCArray->isChecked()) request.cArrayPath = Companion(*fileName, ".c");
  if (ui->chkSaveRecord->isChecked()) request.recordPath = Companion(*fileName, ".bin");
  std::vector<NamedFile> inputs, outputs{{*fileName, "the database"}};
  if (openedFile_.empty() && heldFace_) inputs.push_back({FontFaceFile(*heldFace_), "the font file"});
  if (request.cArrayPath) outputs.push_back({*request.cArrayPath, "the C array"});
  if (request.recordPath) outputs.push_back({*request.recordPath, "the record file"});
  if (const std::optional<SharedFile> shared = FindSharedFile(inputs, outputs)) {
    // The database over the font file keeps the words it has always had.
    ShowError("Error saving font data.",
              {shared->output.role == "the database" && shared->other.role == "the font file"
                   ? "\"" + *fileName + "\" is the font file being converted; choose another file."
                   : SharedFileRefusal(*shared)});
    return;
  }
  // The writer leaves an existing file as it was, so the user can simply save again.
  // What reached the disk must read back as the font in memory, field by field and bit by
  // bit, before it takes the old file's place: one that does not is removed unused.
  try {
    StagedDatabase staged = StageDatabase(*recFont, bmpStrike, request, files_);
    staged.Commit();
  } catch (...) {
    ShowError("Error saving font data.", SaveFailureReasons(std::current_exception()));
    return;
  }
  const QFileInfo saved(QFile::decodeName(fileName->c_str()));
  RememberSaveFolder(QFile::encodeName(saved.absolutePath()).toStdString());
  if (preview_) preview_->ShowSaved(saved.absoluteFilePath(), saved.size());
}

void TfrmMain::RunCommand(const std::function<void()>& handler) {
  std::vector<std::string> warnings;
  std::vector<std::string>* const outer = std::exchange(warnings_, &warnings);
  // No exception may cross Qt's event loop, so this is the application's top-level handler.
  try {
    handler();
  } catch (...) {
    warnings_ = outer;
    TakeDeferredOutcome();
    ShowFailure(std::current_exception(), std::move(warnings));
    return;
  }
  warnings_ = outer;
  TakeDeferredOutcome();
  // Warnings of a command that went through are said once, at its end.
  if (!warnings.empty()) dialogs_.ShowBox(ChainBox(ApplicationTitle(), warnings, BoxIcon::Warning));
}

void TfrmMain::Warn(const std::vector<std::string>& warnings) {
  if (warnings_) warnings_->insert(warnings_->end(), warnings.begin(), warnings.end());
}

void TfrmMain::ShowFailure(const std::exception_ptr& error, std::vector<std::string> messages) {
  // One box per failed command: what was said before it, then the routines' messages.
  const FailureReport report = ReportOf(error);
  messages.insert(messages.end(), report.messages.begin(), report.messages.end());
  // Alone, a failure without words says that the command failed.
  if (messages.empty()) messages.push_back(kUnhandledFailureText);
  BoxText box = ChainBox(ApplicationTitle(), messages, BoxIcon::Error);
  // A family that is not installed: what the user might have meant, beneath the cause.
  // A size beyond the format's limits: the largest that fits, offered in the box.
  std::optional<int> fit;
  if (report.suggestion) {
    box.beneath = *report.suggestion;
  } else if (report.largestFit) {
    fit = report.largestFit;
    box.beneath = LargestFitSentence(FaceNameOfChosenFont(), *fit);
    box.choice = "Use " + std::to_string(*fit) + " pt";
  }
  if (dialogs_.ShowBox(box) && fit) {
    chosenFont_.Size = *fit;
    RunCommand([this] { ConvertChosenFont(); });
  }
}

void TfrmMain::TakeDeferredOutcome() {
  if (deferred_.empty()) return;
  // After the command's own boxes, from the event loop; what the command started or
  // cancelled since has made them stale.
  QTimer::singleShot(0, this, [this] {
    if (warnings_) return;
    std::vector<ConversionOutcome> outcomes = std::exchange(deferred_, {});
    for (ConversionOutcome& outcome : outcomes) {
      if (background_->Newest(outcome.ticket)) RunCommand([this, &outcome] { ConversionDone(outcome); });
    }
  });
}

void TfrmMain::ShowError(const std::string& text, const std::vector<std::string>& reasons) {
  BoxText box = ChainBox("Error", reasons, BoxIcon::Error);
  box.beneath = box.text;
  box.text = text;
  dialogs_.ShowBox(box);
}

}  // namespace trichrome
