#include "app/Unit1.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "app/FontDialog.h"
#include "app/QtDialogRunner.h"
#include "app/TopLevel.h"
#include "font/WriteFont.h"
#include "pdb/ProposedNames.h"
#include "pdb/SaveFont.h"
#include "pdb/VerifySave.h"
#include "platform/MessageHook.h"
#include "ui_Unit1.h"

namespace trichrome {
namespace {

// Where the window opens: the top left corner of its frame on the screen.
constexpr QPoint kFramePosition(192, 124);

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

void TfrmMain::SetUp() {
  SubstituteFormFaces();
  ui->setupUi(this);
  // Labels take the width of their text, whatever face stands in for the form's.
  for (QLabel* label : {ui->Label1, ui->Label2, ui->Label4, ui->Label5}) {
    label->resize(label->sizeHint().width(), label->height());
  }
  move(kFramePosition);
  chosenFont_ = DefaultFont();
  connect(ui->cmdConvFont, &QPushButton::clicked, this,
          [this] { RunCommand(&TfrmMain::cmdConvFontClick); });
  connect(ui->cmdSaveFontData, &QPushButton::clicked, this,
          [this] { RunCommand(&TfrmMain::cmdSaveFontDataClick); });
}

TfrmMain::~TfrmMain() = default;

std::string TfrmMain::FontBaseName() const {
  return trichrome::FontBaseName(chosenFont_.Name, chosenFont_.Size, chosenFont_.Style);
}

void TfrmMain::cmdConvFontClick() {
  const std::optional<Font> chosen = dialogs_.ChooseFont(chosenFont_);
  if (!chosen) return;
  chosenFont_ = *chosen;
  recFont.reset();
  recFont = WriteFont(chosenFont_, bmpStrike);
  ui->txtPDBName->setText(QString::fromStdString(DefaultDatabaseName(FontBaseName())));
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
  recFont->header.reserved = 0;
  const std::optional<std::string> fileName =
      dialogs_.ChooseSaveFile(DefaultFileName(FontBaseName()));
  if (!fileName) return;
  try {
    SaveFont(*recFont, *fileName, databaseName, bmpStrike);
  } catch (...) {
    // The writer leaves an existing file as it was, so the user can simply save again.
    ShowError("Error saving font data.");
    return;
  }
  // Every save is read back: what reached the disk must be what was converted.
  if (const auto difference = VerifySavedFile(*fileName, *recFont, bmpStrike, databaseName)) {
    const std::string text = "The saved file does not hold what was converted: " + *difference;
    ShowError(text.c_str());
  }
}

void TfrmMain::RunCommand(void (TfrmMain::*handler)()) {
  const ScopedMessageSink sink([this](const std::string& caption, const std::string& text) {
    dialogs_.ShowBox(caption, text, BoxIcon::None);
  });
  // No exception may cross Qt's event loop, so this is the application's top-level handler.
  try {
    (this->*handler)();
  } catch (...) {
    dialogs_.ShowBox(ApplicationTitle(), FailureText(std::current_exception()), BoxIcon::Error);
  }
}

void TfrmMain::ShowError(const char* text) { dialogs_.ShowBox("Error", text, BoxIcon::Error); }

}  // namespace trichrome
