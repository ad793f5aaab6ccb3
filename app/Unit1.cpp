// SPDX-License-Identifier: MIT
#include "app/Unit1.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <optional>
#include <utility>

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
  previewColumn_->addWidget(open, 0, Qt::AlignLeft | Qt::AlignTop);
  previewColumn_->addStretch(1);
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
  Warn(loaded.warnings);
  recFont = std::make_unique<FontRecord>(std::move(loaded.record));
  bmpStrike = std::move(loaded.strike);
  openedFile_ = file;
  ui->txtPDBName->setText(QString::fromStdString(DatabaseNameText(loaded.database)));
  PreviewPanel& panel = Preview();
  // A database holds no font to convert again.
  panel.Controls().ShowDatabase(recFont->header);
  panel.ShowRecord(*recFont, bmpStrike, nullptr);
  panel.ShowSource(OpenedLine(file));
  RememberOpenFolder(
      QFile::encodeName(QFileInfo(QFile::decodeName(file.c_str())).absolutePath()).toStdString());
}

TfrmMain::~TfrmMain() = default;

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
  const std::optional<Font> chosen = dialogs_.ChooseFont(chosenFont_);
  if (!chosen) return;
  chosenFont_ = *chosen;
  // A font chosen in the dialog is looked up afresh: it may have been installed since.
  heldFace_.reset();
  ConvertChosenFont();
}

void TfrmMain::QuickControlsChanged() {
  const Font changed = preview_->Controls().Apply(chosenFont_);
  rendering_ = preview_->Controls().ApplyRendering(rendering_);
  if (!FaceServes(chosenFont_, changed)) heldFace_.reset();
  chosenFont_ = changed;
  ConvertChosenFont();
}

void TfrmMain::ConvertChosenFont() {
  recFont.reset();
  openedFile_.clear();
  // Stays if the conversion fails.
  if (preview_) {
    preview_->ShowNoRecord(NotConvertedLine(FaceNameOfChosenFont(), chosenFont_,
                                            !ui->txtPDBName->text().isEmpty()));
  }
  if (!heldFace_) heldFace_ = OpenFontFace(chosenFont_);
  ConversionRequest request;
  request.font = chosenFont_;
  request.face = heldFace_;
  // Said now rather than after the save dialog: no name is proposed for a record that no
  // database can hold.
  request.refuseOversizeRecord = true;
  // The bits chosen as asked, and the score shown in the figures.
  request.rendering = rendering_.rendering;
  request.panel = rendering_.panel;
  request.score = true;
  std::optional<quality::QualityScore> quality;
  std::optional<quality::TextQuality> text;
  // A failure goes to RunCommand, which offers what it carries.
  Conversion conversion = ConvertFont(request);
  recFont = std::move(conversion.record);
  bmpStrike = std::move(conversion.strike);
  quality = conversion.quality;
  text = std::move(conversion.text);
  Warn(conversion.warnings);
  ui->txtPDBName->setText(QString::fromStdString(DefaultDatabaseName(FontBaseName())));
  RememberFont(chosenFont_);
  RememberRendering(rendering_);
  PreviewPanel& panel = Preview();
  panel.Controls().Show(chosenFont_);
  panel.Controls().ShowRendering(rendering_);
  panel.ShowRecord(*recFont, bmpStrike, chosenFont_.codePage, quality);
  if (text) panel.ShowTextQuality(*text, rendering_.rendering == quality::Rendering::FreeType);
  panel.ShowSource(ConvertedLine(FaceNameOfChosenFont(), chosenFont_, FontFaceFile(*heldFace_)));
}

PreviewPanel& TfrmMain::Preview() {
  if (preview_) return *preview_;
  preview_ = new PreviewPanel(this);
  delete findChild<QLabel*>(QStringLiteral("lblNothingShown"));
  previewColumn_->insertWidget(1, preview_, 1);
  // The column's stretch gives way to the panel.
  delete previewColumn_->takeAt(2);
  stepsColumn_->insertWidget(1, &preview_->GlyphColumn(), 1);
  delete stepsColumn_->takeAt(2);
  connect(&preview_->Controls(), &QuickControls::changed, this,
          [this] { RunCommand([this] { QuickControlsChanged(); }); });
  QWidget::setTabOrder(findChild<QPushButton*>(QStringLiteral("cmdOpenDatabase")), preview_);
  resize(WindowSizeWithPanel(*this));
  KeepOnScreen(*this);
  preview_->show();
  preview_->GlyphColumn().show();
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
  if (openedFile_.empty() && heldFace_ &&
      FindSharedFile({{FontFaceFile(*heldFace_), "the font file"}}, {{*fileName, "the database"}})) {
    ShowError("Error saving font data.",
              {"\"" + *fileName + "\" is the font file being converted; choose another file."});
    return;
  }
  // The writer leaves an existing file as it was, so the user can simply save again.
  // What reached the disk must read back as the font in memory, field by field and bit by
  // bit, before it takes the old file's place: one that does not is removed unused.
  try {
    StagedDatabase staged = StageDatabase(*recFont, bmpStrike, {*fileName, databaseName, true}, files_);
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
    ShowFailure(std::current_exception(), std::move(warnings));
    return;
  }
  warnings_ = outer;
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

void TfrmMain::ShowError(const std::string& text, const std::vector<std::string>& reasons) {
  BoxText box = ChainBox("Error", reasons, BoxIcon::Error);
  box.beneath = box.text;
  box.text = text;
  dialogs_.ShowBox(box);
}

}  // namespace trichrome
