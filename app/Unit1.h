// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DialogRunner.h"
#include "app/RenderingChoice.h"
#include "font/FontRecord.h"
#include "app/BackgroundConversion.h"
#include "convert/Conversion.h"
#include "platform/Bitmap.h"
#include "platform/Font.h"
#include "platform/FontFace.h"

class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace Ui {
class TfrmMain;
}

namespace trichrome {

class CompareWindow;
class FileDevice;
class PreviewPanel;

// The main window: choose a font to convert, adjust the proposed database name, save the
// font database; after the first conversion a preview panel right of these three steps. It owns the strike and at most one converted font record; without a
// record "Save..." asks for a font first. Every command (a step's button, a database opened
// or dropped) runs inside RunCommand, on the window's thread; "Choose Font..." converts inside
// its click handler; the preview's quick controls, and the last run's font at start, convert
// in the background, and the window goes on meanwhile.
class TfrmMain : public QWidget {
  Q_OBJECT

 public:
  // A window that runs the real dialogs and message boxes.
  explicit TfrmMain(QWidget* parent = nullptr);
  // A window that asks `dialogs` instead, which must outlive it.
  explicit TfrmMain(DialogRunner& dialogs, QWidget* parent = nullptr);
  // The same, saving through `files` instead of the file system (platform/FileOutput.h),
  // which must outlive it too.
  TfrmMain(DialogRunner& dialogs, FileDevice& files, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // The font dialog's font as a name: face without blanks, points, "B" if bold, "I" if
  // italic ("TimesNewRoman12BI"). Not shortened. A font file gives the converted record's
  // face name (the file's base name before a conversion).
  std::string FontBaseName() const;

 private:
  void SetUp();
  // The column right of the steps: "Open database..." at first, the preview panel below it
  // after the first conversion; it also takes dropped databases.
  void SetUpPreviewColumn();
  // "Open database...": runs the open dialog and opens the chosen file.
  void OpenDatabaseClick();
  // Reads a font database and shows it as the current record, ready to be saved again.
  void OpenDatabase(const std::string& file);
  // Starts on the last run's font, if still installed, and its save folder.
  void StartOnRememberedChoices();
  // Converts the last run's font again, in the background; says so if it is gone.
  void ConvertRememberedFont();
  // Makes the last run's font the font dialog's, if it is still installed, else the
  // desktop's default; once, before the dialog first opens.
  void CheckStartFont();
  std::string FaceNameOfChosenFont() const;

  // "Choose Font...": runs the font dialog, converts the font, proposes its database name.
  // A failed conversion leaves the handler and the window without a record.
  void cmdConvFontClick();
  // A change in the preview panel's quick controls: converts the font again with them, in
  // the background. Until it is done the panel shows the last font converted; a failure
  // keeps it and says why beside the controls.
  void QuickControlsChanged();
  // What the service is asked to convert for `font` with `rendering`, from `face` if held.
  ConversionRequest RequestFor(const Font& font, const RenderingChoice& rendering, FontFacePtr face) const;
  // Starts converting in the background (with the side-by-side window open, the other
  // rendering after it), in place of any conversion started before.
  void StartConversion(const Font& font, const RenderingChoice& rendering, FontFacePtr face);
  // The newest background conversion is done.
  void ConversionDone(ConversionOutcome& outcome);
  // Takes, once the command that held it back has ended, an outcome that came meanwhile.
  void TakeDeferredOutcome();
  // The scores of the conversions that ConversionDone showed.
  void ScoresDone(ConversionOutcome& outcome);
  // The current record in the panel, its name proposed and its font remembered.
  void ShowConverted(const std::optional<quality::QualityScore>& quality,
                     const std::optional<quality::TextQuality>& text = std::nullopt);
  // "Side by side...": opens the window of both renderings and converts the other one.
  void ShowCompare();
  // Gives the side-by-side window the record and, when converted, the other rendering.
  void UpdateCompare(const Conversion* other);
  // Converts chosenFont_, proposes its database name and shows it in the preview panel.
  // On failure there is no record, and the panel, if shown, says so.
  void ConvertChosenFont();
  // The preview panel, made and shown right of the steps at the first conversion.
  PreviewPanel& Preview();
  // "Save...": checks for a record and a name, runs the save dialog, writes the database.
  // A failed save is answered here with "Error saving font data." and its reason beneath.
  void cmdSaveFontDataClick();
  // Runs a click handler and collects the warnings it is given meanwhile (Warn). A failure
  // that leaves the handler is said in one box captioned with the application title: the
  // first message (the cause) as its text, the rest of the chain, down to the failing
  // routine's own message, in its details, and for a size refused for the format's limits
  // the largest that fits, offered as a choice; the window goes on. Warnings of a command
  // that succeeded make one warning box.
  void RunCommand(const std::function<void()>& handler);
  // A warning of the command that RunCommand is running, said at its end.
  void Warn(const std::vector<std::string>& warnings);
  // The box of a failed command: `said` (its warnings so far), then the failure's chain.
  void ShowFailure(const std::exception_ptr& error, std::vector<std::string> said);
  // A box captioned "Error": `text`, then the first of `reasons` beneath it and the rest in
  // the details.
  void ShowError(const std::string& text, const std::vector<std::string>& reasons = {});

  std::unique_ptr<Ui::TfrmMain> ui;
  std::unique_ptr<DialogRunner> ownDialogs_;  // the real ones, unless a runner was given
  DialogRunner& dialogs_;
  // The font dialog's font: the desktop's sans-serif family at first, then the last font
  // confirmed in the dialog, converted or not; the source of the conversion and the names.
  Font chosenFont_;
  // How its glyphs are rendered and the screen and eye they are scored for (remembered).
  RenderingChoice rendering_;
  // The last run's font until CheckStartFont has looked at it; a font without a name when
  // none was remembered.
  std::optional<Font> uncheckedFont_;
  // The face of chosenFont_, opened at the last conversion from the font dialog or at a
  // change of style, so that the quick controls reconvert without looking the font up.
  FontFacePtr heldFace_;
  // The strike of the current record: one bit per sub-pixel column, ascent + descent rows.
  Bitmap bmpStrike;
  // The current font record, null before the first conversion and after a failed one.
  FontRecordPtr recFont;
  PreviewPanel* preview_ = nullptr;
  QVBoxLayout* previewColumn_ = nullptr;  // owned by the window's layout
  QVBoxLayout* stepsColumn_ = nullptr;    // owned by the window's layout
  // The database file that the current record was read from; empty for a converted one.
  std::string openedFile_;
  // The warnings of the command that RunCommand is running; null between commands.
  std::vector<std::string>* warnings_ = nullptr;
  FileDevice* files_ = nullptr;  // where saves go; null: the file system
  // Converts the quick controls' changes on a thread of its own; made with the panel.
  std::unique_ptr<BackgroundConversion> background_;
  // What the newest background conversion was asked for: its rendering, and whether it is
  // the last run's font converted at start.
  RenderingChoice pendingRendering_;
  bool pendingAtStart_ = false;
  // The outcomes that came while a command ran, oldest first.
  std::vector<ConversionOutcome> deferred_;
  // The ticket of the conversion shown whose scores are still to come; 0 for none.
  std::uint64_t outcomeScoring_ = 0;
  std::optional<quality::QualityScore> lastQuality_;  // the current record's score, when it has one
  CompareWindow* compare_ = nullptr;  // owned by the window; made when first asked for
  QProgressBar* busy_ = nullptr;          // beside it while a conversion runs
  QPushButton* compareButton_ = nullptr;  // "Side by side view...", shown with a converted font
};

}  // namespace trichrome
