// SPDX-License-Identifier: MIT
#include "app/GlyphDetail.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/GlyphPicture.h"
#include "app/LoupeColours.h"
#include "app/UnicodeName.h"

namespace trichrome {
namespace {

QString Hex(int value, int digits) {
  return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QStringList GlyphFigures(const FontRecord& record, const CodePage& codePage, int code) {
  QStringList lines;
  lines << QStringLiteral("Code 0x%1 (%2)").arg(Hex(code, 2)).arg(code);
  if (const std::optional<char32_t> ch = codePage.ToUnicode(static_cast<std::uint8_t>(code))) {
    const QString name = QString::fromStdString(UnicodeName(*ch));
    lines << QStringLiteral("U+%1 %2").arg(Hex(static_cast<int>(*ch), 4), name).trimmed();
  } else {
    lines << QStringLiteral("No character in %1").arg(QString::fromStdString(codePage.Name()));
  }
  if (!record.HasEntry(code)) {
    lines << QStringLiteral("Outside the font's codes");
    return lines;
  }
  const GlyphEntry& entry = record.Entry(code);
  const int advance = entry.leftBearing + entry.width + entry.rightBearing;
  lines << QStringLiteral("Offset %1, width %2").arg(entry.offset).arg(entry.width)
        << QStringLiteral("Left bearing %1, right bearing %2")
               .arg(entry.leftBearing)
               .arg(entry.rightBearing)
        << QStringLiteral("Advance %1 columns").arg(advance)
        << ((entry.flags & gfMissing) != 0
                ? QStringLiteral("Missing: yes, the default character's glyph (0x%1)")
                      .arg(Hex(record.header.defaultChar, 2))
                : QStringLiteral("Missing: no"));
  return lines;
}

GlyphDetail::GlyphDetail(QWidget* parent)
    : QGroupBox(tr("Glyph"), parent), picture_(new GlyphPicture(this)), figures_(new QLabel(this)) {
  setObjectName(QStringLiteral("grpGlyph"));
  figures_->setObjectName(QStringLiteral("lblGlyphFigures"));
  figures_->setTextFormat(Qt::PlainText);
  figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  figures_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // What the picture's marks are, in their own colours.
  auto* legend = new QLabel(this);
  legend->setObjectName(QStringLiteral("lblGlyphLegend"));
  legend->setTextFormat(Qt::RichText);
  legend->setWordWrap(true);
  const auto swatch = [](const QColor& colour, const QString& what) {
    return QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2").arg(colour.name(), what);
  };
  legend->setText(QStringList{swatch(loupe::kBaseline, tr("baseline")),
                              swatch(loupe::kPen, tr("pen")),
                              swatch(loupe::kLeftBearing, tr("left bearing")),
                              swatch(loupe::kRightBearing, tr("right bearing"))}
                      .join(QStringLiteral(" ")));
  legend->setToolTip(tr("Blue: the baseline; red: the pen's origin and advance; the bars under "
                        "the glyph: its left bearing (green) and right bearing (orange)"));
  // The figures are read whole; the picture gives way.
  figures_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture_, 1);
  layout->addWidget(legend, 0);
  layout->addWidget(figures_, 0);
  Clear();
}

void GlyphDetail::ShowGlyph(const FontRecord& record, const Bitmap& strike,
                               const CodePage& codePage, int code) {
  code_ = code;
  show();
  // Two items a line, so that the figures take three lines of the column's height.
  const QStringList items = GlyphFigures(record, codePage, code);
  QStringList lines;
  for (qsizetype i = 0; i < items.size(); i += 2) {
    lines << (i + 1 < items.size() ? items[i] + QStringLiteral("; ") + items[i + 1] : items[i]);
  }
  figures_->setText(lines.join(QLatin1Char('\n')));
  if (record.HasEntry(code)) {
    picture_->ShowEntry(&record, &strike, record.Entry(code));
  } else {
    picture_->ShowEntry(nullptr, nullptr, {});
  }
}

void GlyphDetail::Clear() {
  // No empty box: the table above takes the room until a character is chosen.
  code_ = -1;
  picture_->ShowEntry(nullptr, nullptr, {});
  figures_->clear();
  hide();
}

}  // namespace trichrome
