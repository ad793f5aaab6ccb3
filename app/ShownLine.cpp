// SPDX-License-Identifier: MIT
#include "app/ShownLine.h"

#include <QFile>

namespace trichrome {
namespace {

QString FontWords(const std::string& face, const Font& font) {
  QString words = QStringLiteral("%1, %2 pt").arg(QString::fromStdString(face)).arg(font.Size);
  if (font.PixelsPerInch != 96) words += QStringLiteral(" at %1 dpi").arg(font.PixelsPerInch);
  if ((font.Style & (fsBold | fsItalic)) == (fsBold | fsItalic)) {
    words += QStringLiteral(", bold italic");
  } else if (font.Style & fsBold) {
    words += QStringLiteral(", bold");
  } else if (font.Style & fsItalic) {
    words += QStringLiteral(", italic");
  }
  return words;
}

}  // namespace

QString ConvertedLine(const std::string& face, const Font& font, const std::string& file) {
  return QStringLiteral("%1, from %2").arg(FontWords(face, font), QFile::decodeName(file.c_str()));
}

QString OpenedLine(const std::string& file) {
  return QStringLiteral("Opened %1").arg(QFile::decodeName(file.c_str()));
}

QString NotConvertedLine(const std::string& face, const Font& font, bool nameKept) {
  return QStringLiteral("%1: not converted; Save... needs a converted font%2.")
      .arg(FontWords(face, font),
           nameKept ? QStringLiteral(" (the name box keeps the last name proposed)") : QString());
}

}  // namespace trichrome
