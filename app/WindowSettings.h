// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>
#include <string>

#include "app/RenderingChoice.h"
#include "platform/Font.h"

namespace trichrome {

// What the window remembers between runs. It lives in QSettings' INI file named after the
// application (QCoreApplication::applicationName(), in the user's configuration folder).
struct RememberedChoices {
  // The last font converted: family or font file, size (negative: a cell height, as the
  // command line takes it), style, pixels per inch, hinting and code page. Nothing when
  // none was stored or what is stored is not a font the dialogs can show.
  std::optional<Font> font;
  // The folder of the last database saved, in the file system's encoding; empty if none.
  std::string saveFolder;
  // The folder of the last database opened; empty if none.
  std::string openFolder;
  // The rendering, pixel pitch and viewing distance of the last conversion; the defaults
  // when none was stored, and each value that is unknown or out of range.
  RenderingChoice rendering;
};

// Reads what the last run stored.
RememberedChoices LoadRememberedChoices();

// Stores the font of a successful conversion.
void RememberFont(const Font& font);

// Stores the rendering choice of a successful conversion.
void RememberRendering(const RenderingChoice& choice);

// Stores the folder (file system encoding) that a database was just saved into.
void RememberSaveFolder(const std::string& folder);

// Stores the folder that a database was just opened from.
void RememberOpenFolder(const std::string& folder);

// The folder of the last font file chosen in the font dialog; empty if none.
std::string RememberedFontFileFolder();
void RememberFontFileFolder(const std::string& folder);

// The place of the splitter between the sample and the character table, as QSplitter
// saves it; empty when none was stored.
QByteArray RememberedSplitter();
void RememberSplitter(const QByteArray& state);

// How the sample is shown: the loupe's sub-pixel order (a row of its list: RGB, BGR, then
// the same filtered), zoom and view, and the text. Each is nothing when none was stored or
// what is stored is out of range.
struct SampleChoices {
  std::optional<int> order = std::nullopt;
  std::optional<int> zoom = std::nullopt;
  std::optional<int> view = std::nullopt;
  std::optional<QString> text = std::nullopt;
};
SampleChoices RememberedSample();
void RememberSample(const SampleChoices& choices);

// The window's size with its preview panel; empty when none was stored.
QSize RememberedWindowSize();
void RememberWindowSize(QSize size);

}  // namespace trichrome
