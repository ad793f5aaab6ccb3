// SPDX-License-Identifier: MIT
#include "app/CompareWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/GlyphPicture.h"
#include "app/PreviewImage.h"
#include "preview/Layout.h"
#include "preview/Loupe.h"
#include "preview/Magnify.h"
#include "preview/Paint.h"
#include "preview/RgbImage.h"
#include "preview/SampleText.h"

namespace trichrome {
namespace {

// Shows two renderings of one font in two columns, each with a caption, the sample at true size, a
// loupe view and one glyph. The Show methods store what they are given, either in one side or in
// the state both share (code page, look and code), and most then call Redraw, which rebuilds a
// column from that state. They may come in any order, because a side without a record shows just
// its name. The index from SideOf picks the entry in sides_, the name and the grid column alike,
// so these must stay in step.
constexpr const char* kNames[] = {"FreeType", "For the eye"};

int SideOf(quality::Rendering rendering) { return rendering == quality::Rendering::Eye ? 1 : 0; }

QScrollArea* Scrolled(QLabel* label, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setWidgetResizable(true);
  area->setFocusPolicy(Qt::NoFocus);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The scroll area takes ownership of the label, which is why the sample and loupe labels are
  // created without a parent.
  area->setWidget(label);
  return area;
}

}  // namespace

CompareWindow::CompareWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("wndCompare"));
  setWindowTitle(tr("Side by side"));
  auto* layout = new QGridLayout(this);
  line_ = new QLabel(this);
  line_->setObjectName(QStringLiteral("lblCompareLine"));
  line_->setTextFormat(Qt::PlainText);
  layout->addWidget(line_, 0, 0, 1, 2);
  for (int i = 0; i < 2; ++i) {
    Side& side = sides_[static_cast<std::size_t>(i)];
    const QString suffix = i == 0 ? QStringLiteral("FreeType") : QStringLiteral("Eye");
    side.caption = new QLabel(this);
    side.caption->setObjectName(QStringLiteral("lblCompareCaption") + suffix);
    side.caption->setTextFormat(Qt::PlainText);
    side.trueSize = new QLabel;
    side.trueSize->setObjectName(QStringLiteral("lblCompareTrue") + suffix);
    side.loupe = new QLabel;
    side.loupe->setObjectName(QStringLiteral("lblCompareLoupe") + suffix);
    side.glyph = new GlyphPicture(this);
    side.glyph->setObjectName(QStringLiteral("picCompareGlyph") + suffix);
    layout->addWidget(side.caption, 1, i);
    layout->addWidget(Scrolled(side.trueSize, this), 2, i);
    layout->addWidget(Scrolled(side.loupe, this), 3, i);
    layout->addWidget(side.glyph, 4, i);
  }
  // Spare height is shared 1 to 3 to 2 among sample, loupe and glyph; the line and the captions
  // get none.
  layout->setRowStretch(2, 1);
  layout->setRowStretch(3, 3);
  layout->setRowStretch(4, 2);
  resize(1000, 600);
}

CompareWindow::~CompareWindow() = default;

void CompareWindow::ShowRendering(quality::Rendering rendering, const FontRecord& record,
                                  const Bitmap& strike, std::optional<double> quality) {
  const int i = SideOf(rendering);
  Side& side = sides_[static_cast<std::size_t>(i)];
  // Copied because Redraw needs them again at each later change of look, code or score.
  side.record = record;
  side.strike = strike;
  side.quality = quality;
  side.shown = true;
  Redraw(side, kNames[i]);
}

void CompareWindow::ShowQuality(quality::Rendering rendering, std::optional<double> quality) {
  const int i = SideOf(rendering);
  Side& side = sides_[static_cast<std::size_t>(i)];
  // Stored even if the side has no record yet; the caption then shows it once ShowRendering has
  // brought one, unless that call replaces it with its own value.
  side.quality = quality;
  Redraw(side, kNames[i]);
}

// Does not redraw: the new page takes effect with the next call that does, so it belongs before
// ShowRendering or ShowLook.
void CompareWindow::ShowCodePage(std::shared_ptr<const CodePage> codePage) { codePage_ = std::move(codePage); }

void CompareWindow::ShowLook(const SampleLook& look) {
  look_ = look;
  for (int i = 0; i < 2; ++i) Redraw(sides_[static_cast<std::size_t>(i)], kNames[i]);
}

void CompareWindow::ShowCode(int code) {
  code_ = code;
  for (int i = 0; i < 2; ++i) Redraw(sides_[static_cast<std::size_t>(i)], kNames[i]);
}

void CompareWindow::ShowLine(const QString& line) { line_->setText(line); }

QString CompareWindow::Caption(quality::Rendering rendering) const {
  return sides_[static_cast<std::size_t>(SideOf(rendering))].caption->text();
}

void CompareWindow::Redraw(Side& side, const char* name) {
  if (!side.shown) {
    side.caption->setText(QString::fromUtf8(name));
    return;
  }
  side.caption->setText(side.quality ? QStringLiteral("%1: quality %2 (1-bit text: 100)")
                                           .arg(QString::fromUtf8(name))
                                           .arg(*side.quality, 0, 'f', 1)
                                     : QString::fromUtf8(name));
  // Until a code page is given, the sample is encoded as Windows-1252.
  const CodePage& codePage = codePage_ ? *codePage_ : Windows1252();
  const preview::EncodedText text =
      preview::EncodeText(look_.text.toStdString(), codePage, side.record.header.defaultChar);
  try {
    const preview::TextLayout layout = preview::LayOutText(side.record, side.strike, text.codes);
    side.trueSize->setPixmap(QPixmap::fromImage(ToQImage(preview::Paint(layout, side.strike, look_.style))));
    side.loupe->setPixmap(QPixmap::fromImage(ToQImage(preview::DrawLoupe(
        layout, side.strike, look_.style, side.record.header.ascent, look_.zoom, look_.view))));
  } catch (const preview::PreviewTooLarge& tooLarge) {
    // The failure can come after the sample was set, so that picture is cleared too and only the
    // message remains.
    side.trueSize->clear();
    side.loupe->setText(QString::fromUtf8(tooLarge.what()));
  }
  // Without a glyph inspected the pictures take the room.
  const bool glyph = code_ >= 0 && side.record.HasEntry(code_);
  side.glyph->setVisible(glyph);
  if (glyph) {
    // The picture gets pointers into this side, whose place in sides_ is fixed. After the record
    // is replaced, this call hands over the entry of the new one.
    side.glyph->ShowEntry(&side.record, &side.strike, side.record.Entry(code_));
  } else {
    // Null pointers let go of the glyph shown before.
    side.glyph->ShowEntry(nullptr, nullptr, GlyphEntry{});
  }
}

}  // namespace trichrome
