#include "app/WindowSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

namespace trichrome {
namespace {

constexpr char kFontName[] = "Font/Name";
constexpr char kFaceIndex[] = "Font/FaceIndex";
constexpr char kSize[] = "Font/Size";
constexpr char kStyle[] = "Font/Style";
constexpr char kHinting[] = "Font/Hinting";
constexpr char kSaveFolder[] = "Save/Folder";

// One INI file for the application, whatever the organisation name.
QSettings Settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::applicationName());
}

// The stored font, checked field by field: the file may have been edited by hand.
std::optional<Font> StoredFont(const QSettings& settings) {
  const QByteArray name = QFile::encodeName(settings.value(kFontName).toString());
  bool sizeOk = false, styleOk = false, faceOk = false;
  const int size = settings.value(kSize).toInt(&sizeOk);
  const int style = settings.value(kStyle).toInt(&styleOk);
  const int faceIndex = settings.value(kFaceIndex, 0).toInt(&faceOk);
  // The same range as the font dialog's size box.
  if (name.isEmpty() || !sizeOk || size < 0 || size > 128 || !styleOk || !faceOk ||
      faceIndex < 0 || (style & ~(fsBold | fsItalic)) != 0) {
    return std::nullopt;
  }
  Font font;
  font.Name = name.toStdString();
  font.FaceIndex = faceIndex;
  font.Size = size;
  font.Style = static_cast<std::uint8_t>(style);
  if (!ParseHinting(settings.value(kHinting).toString().toStdString(), font.hinting)) {
    font.hinting = Hinting::Native;
  }
  return font;
}

}  // namespace

RememberedChoices LoadRememberedChoices() {
  const QSettings settings = Settings();
  RememberedChoices choices;
  choices.font = StoredFont(settings);
  choices.saveFolder = QFile::encodeName(settings.value(kSaveFolder).toString()).toStdString();
  return choices;
}

void RememberFont(const Font& font) {
  QSettings settings = Settings();
  settings.setValue(kFontName, QFile::decodeName(font.Name.c_str()));
  settings.setValue(kFaceIndex, font.FaceIndex);
  settings.setValue(kSize, font.Size);
  settings.setValue(kStyle, font.Style & (fsBold | fsItalic));
  settings.setValue(kHinting, QString::fromUtf8(HintingName(font.hinting)));
}

void RememberSaveFolder(const std::string& folder) {
  QSettings settings = Settings();
  settings.setValue(kSaveFolder, QFile::decodeName(folder.c_str()));
}

}  // namespace trichrome
