// SPDX-License-Identifier: MIT
#include "app/WindowSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <stdexcept>

#include "convert/Limits.h"
#include "platform/CodePageChoices.h"

namespace trichrome {
namespace {

constexpr char kFontName[] = "Font/Name";
constexpr char kFaceIndex[] = "Font/FaceIndex";
constexpr char kSize[] = "Font/Size";
constexpr char kDpi[] = "Font/Dpi";
constexpr char kStyle[] = "Font/Style";
constexpr char kHinting[] = "Font/Hinting";
constexpr char kCodePage[] = "Font/CodePage";
constexpr char kSaveFolder[] = "Save/Folder";
constexpr char kSplitter[] = "Window/Splitter";
constexpr char kOpenFolder[] = "Open/Folder";
constexpr char kFontFileFolder[] = "FontFile/Folder";
constexpr char kRendering[] = "Rendering/Rendering";
constexpr char kPitch[] = "Rendering/PitchMm";
constexpr char kDistance[] = "Rendering/DistanceCm";
constexpr char kSampleOrder[] = "Sample/Order";
constexpr char kSampleZoom[] = "Sample/Zoom";
constexpr char kSampleView[] = "Sample/View";
constexpr char kSampleText[] = "Sample/Text";
constexpr char kWindowSize[] = "Window/Size";

// A stored whole number within first..last, or nothing.
std::optional<int> StoredNumber(const QSettings& settings, const char* key, int first, int last) {
  bool ok = false;
  const int value = settings.value(key).toInt(&ok);
  if (!ok || value < first || value > last) return std::nullopt;
  return value;
}


// One INI file for the application, whatever the organisation name.
QSettings Settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::applicationName());
}

std::string StoredPath(const char* key) {
  return QFile::encodeName(Settings().value(key).toString()).toStdString();
}

void StorePath(const char* key, const std::string& path) {
  QSettings settings = Settings();
  settings.setValue(key, QFile::decodeName(path.c_str()));
}

// The stored font, checked field by field: the file may have been edited by hand.
std::optional<Font> StoredFont(const QSettings& settings) {
  const QByteArray name = QFile::encodeName(settings.value(kFontName).toString());
  bool sizeOk = false, styleOk = false, faceOk = false;
  const int size = settings.value(kSize).toInt(&sizeOk);
  const int style = settings.value(kStyle).toInt(&styleOk);
  const int faceIndex = settings.value(kFaceIndex, 0).toInt(&faceOk);
  // The same range as the font dialog's size box, or a cell height of as many points.
  if (name.isEmpty() || !sizeOk || size < -128 || size > 128 || !styleOk || !faceOk ||
      faceIndex < 0 || (style & ~(fsBold | fsItalic)) != 0) {
    return std::nullopt;
  }
  Font font;
  font.Name = name.toStdString();
  font.FaceIndex = faceIndex;
  font.Size = size;
  font.Style = static_cast<std::uint8_t>(style);
  // Pixels per inch as the command line's --dpi takes them; 96 when absent or out of range.
  bool dpiOk = false;
  const int dpi = settings.value(kDpi, 96).toInt(&dpiOk);
  font.PixelsPerInch = dpiOk && dpi >= 36 && dpi <= 1200 ? dpi : 96;
  if (!ParseHinting(settings.value(kHinting).toString().toStdString(), font.hinting)) {
    font.hinting = Hinting::Native;
  }
  // A code page no longer offered, or one that iconv cannot build here, is Windows-1252.
  if (const CodePageChoice* choice =
          FindCodePageChoice(settings.value(kCodePage).toString().toStdString())) {
    try {
      if (choice != &OfferedCodePages().front()) font.codePage = OfferedCodePage(*choice);
    } catch (const std::runtime_error&) {
      font.codePage = nullptr;
    }
  }
  return font;
}

// The stored rendering choice, each value checked: the file may have been edited by hand.
RenderingChoice StoredRendering(const QSettings& settings) {
  RenderingChoice choice;
  if (!quality::ParseRendering(settings.value(kRendering).toString().toStdString(), choice.rendering)) {
    choice.rendering = quality::Rendering::FreeType;
  }
  bool ok = false;
  const double pitch = settings.value(kPitch).toDouble(&ok);
  if (ok && pitch >= kLimits.pitchMm.least && pitch <= kLimits.pitchMm.most) choice.panel.pitchMm = pitch;
  const double distance = settings.value(kDistance).toDouble(&ok);
  if (ok && distance >= kLimits.distanceCm.least && distance <= kLimits.distanceCm.most) {
    choice.panel.distanceCm = distance;
  }
  return choice;
}

}  // namespace

RememberedChoices LoadRememberedChoices() {
  const QSettings settings = Settings();
  RememberedChoices choices;
  choices.font = StoredFont(settings);
  choices.saveFolder = QFile::encodeName(settings.value(kSaveFolder).toString()).toStdString();
  choices.openFolder = QFile::encodeName(settings.value(kOpenFolder).toString()).toStdString();
  choices.rendering = StoredRendering(settings);
  return choices;
}

void RememberFont(const Font& font) {
  QSettings settings = Settings();
  settings.setValue(kFontName, QFile::decodeName(font.Name.c_str()));
  settings.setValue(kFaceIndex, font.FaceIndex);
  settings.setValue(kSize, font.Size);
  settings.setValue(kDpi, font.PixelsPerInch);
  settings.setValue(kStyle, font.Style & (fsBold | fsItalic));
  settings.setValue(kHinting, QString::fromUtf8(HintingName(font.hinting)));
  settings.setValue(kCodePage, QString::fromStdString(CodePageOf(font).Name()));
}

void RememberRendering(const RenderingChoice& choice) {
  QSettings settings = Settings();
  settings.setValue(kRendering, QString::fromUtf8(quality::RenderingName(choice.rendering)));
  settings.setValue(kPitch, choice.panel.pitchMm);
  settings.setValue(kDistance, choice.panel.distanceCm);
}

void RememberSaveFolder(const std::string& folder) {
  QSettings settings = Settings();
  settings.setValue(kSaveFolder, QFile::decodeName(folder.c_str()));
}

void RememberOpenFolder(const std::string& folder) { StorePath(kOpenFolder, folder); }

std::string RememberedFontFileFolder() { return StoredPath(kFontFileFolder); }

void RememberFontFileFolder(const std::string& folder) { StorePath(kFontFileFolder, folder); }

QByteArray RememberedSplitter() { return Settings().value(kSplitter).toByteArray(); }

SampleChoices RememberedSample() {
  const QSettings settings = Settings();
  SampleChoices choices;
  choices.order = StoredNumber(settings, kSampleOrder, 0, 3);
  choices.zoom = StoredNumber(settings, kSampleZoom, 1, 12);
  choices.view = StoredNumber(settings, kSampleView, 0, 2);
  if (settings.contains(kSampleText)) choices.text = settings.value(kSampleText).toString();
  return choices;
}

void RememberSample(const SampleChoices& choices) {
  QSettings settings = Settings();
  if (choices.order) settings.setValue(kSampleOrder, *choices.order);
  if (choices.zoom) settings.setValue(kSampleZoom, *choices.zoom);
  if (choices.view) settings.setValue(kSampleView, *choices.view);
  if (choices.text) settings.setValue(kSampleText, *choices.text);
}

QSize RememberedWindowSize() {
  const QSize size = Settings().value(kWindowSize).toSize();
  return size.isValid() && size.width() < 100000 && size.height() < 100000 ? size : QSize();
}

void RememberWindowSize(QSize size) {
  QSettings settings = Settings();
  settings.setValue(kWindowSize, size);
}

void RememberSplitter(const QByteArray& state) {
  QSettings settings = Settings();
  settings.setValue(kSplitter, state);
}

}  // namespace trichrome
