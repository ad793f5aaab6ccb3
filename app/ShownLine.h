// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

#include "platform/Font.h"

namespace trichrome {

// The preview panel's first line, which names what the window shows.

// "DejaVu Sans, 10 pt, bold, from /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// the resolution follows the size when it is not 96 dpi. Paths are in the file system's
// encoding.
QString ConvertedLine(const std::string& face, const Font& font, const std::string& file);

// "Opened /home/u/x.pdb".
QString OpenedLine(const std::string& file);

// Said while a font is converted and left when the conversion fails: "DejaVu Sans, 200 pt:
// not converted; Save... needs a converted font (the name box keeps the last name proposed)."
QString NotConvertedLine(const std::string& face, const Font& font, bool nameKept);

}  // namespace trichrome
