// SPDX-License-Identifier: MIT
// Draws the README's comparison of renderings into a PNG: for each font and size, the
// preview's default sample as FreeType's 3x bits, as the bits chosen for the eye and as
// plain 1-bit text in whole pixels, each at true size and at zoom 4 under its eye-model score:
//   trichrome-quality-shot OUT.png
// Runs on any Qt platform (QPainter writes the captions); scripts/quality_picture.sh uses the
// offscreen one.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "convert/Conversion.h"
#include "platform/CodePage.h"
#include "platform/FontDC.h"
#include "platform/PrintableText.h"
#include "platform/ReferenceGlyphs.h"
#include "preview/Layout.h"
#include "preview/Magnify.h"
#include "preview/Paint.h"
#include "preview/SampleText.h"
#include "quality/FontScore.h"
#include "quality/InkImage.h"

namespace {

using namespace trichrome;

constexpr int kZoom = 4;
constexpr int kCloseZoom = 8;
constexpr int kMargin = 12;
// The close-up: accents and stems, where a rendering most easily reads as another letter.
constexpr const char* kCloseText = "\xE3\xF5\xF1\xC9\xC0 minimum thd H";  // Windows-1252

// One rendering of the sample: its pictures and what its caption says.
struct Shown {
  QString caption;
  preview::RgbImage device;
  std::optional<preview::RgbImage> closeup;  // accents and stems, magnified kCloseZoom times
};

QImage ToQImage(const preview::RgbImage& image) {
  return QImage(image.Bytes().data(), image.Width(), image.Height(),
                static_cast<qsizetype>(image.RowBytes()), QImage::Format_RGB888)
      .copy();
}

QString ScoreText(const quality::QualityScore& s) {
  return QStringLiteral("quality %1 (luminance %2, colour %3)")
      .arg(s.total, 0, 'f', 1)
      .arg(s.luminance, 0, 'f', 1)
      .arg(s.colour, 0, 'f', 1);
}

// The sample as the conversion draws it: the record's own bits, black on white.
Shown Converted(const Font& font, quality::Rendering rendering, const QString& name) {
  ConversionRequest request;
  request.font = font;
  request.rendering = rendering;
  request.score = true;
  const Conversion c = ConvertFont(request);
  const std::string codes =
      preview::EncodeText(preview::kDefaultSampleText, Windows1252(), c.record->header.defaultChar).codes;
  return {name + QStringLiteral(": ") + ScoreText(*c.quality), preview::PaintText(*c.record, c.strike, codes),
          preview::PaintText(*c.record, c.strike, kCloseText)};
}

// The sample as plain 1-bit text: each glyph as FreeType renders it in whole pixels with the
// font's hinting (the eye model's unit), the pen moving by the 3x advance rounded to whole
// pixels. The caption gives the unit's own split into luminance and colour.
Shown WholePixels(const Font& font) {
  ConversionRequest request;
  request.font = font;
  const Conversion c = ConvertFont(request);
  const FontRecord& record = *c.record;
  const FontHeader& h = record.header;
  FontDCPtr dc = CreateFontDC(c.face, c.font);
  const std::string codes =
      preview::EncodeText(preview::kDefaultSampleText, Windows1252(), h.defaultChar).codes;
  // Each glyph placed: its ink, the line and the pen column (a multiple of 3).
  struct Placed {
    InkLevels ink;
    int line;
    long pen;
  };
  std::vector<Placed> placed;
  std::vector<quality::ScoredGlyph> scored;
  std::array<bool, 256> seen{};
  int line = 0;
  long pen = 0, width = 1;
  for (const char ch : codes) {
    auto code = static_cast<std::uint8_t>(ch);
    if (code == '\n') {
      ++line;
      pen = 0;
      continue;
    }
    if (!record.HasEntry(code)) code = h.defaultChar;
    if (!record.HasEntry(code)) continue;
    const GlyphEntry& e = record.Entry(code);
    std::uint16_t glyph = 0;
    if (GetCharacterPlacement(*dc, code, glyph) && glyph != 0) {
      placed.push_back({WholePixelGlyph(*dc, glyph), line, pen});
      if (!seen[code] && !(e.flags & gfMissing)) {
        seen[code] = true;
        const quality::InkImage plain = quality::FromLevels(placed.back().ink);
        scored.push_back({plain, quality::FromLevels(IdealGlyph(*dc, glyph)), plain});
      }
    }
    const long advance = e.leftBearing + e.width + e.rightBearing;
    pen += 3 * ((advance + 1) / 3);
    width = std::max(width, (pen + 2) / 3);
  }
  const int lineStep = h.ascent + h.descent + h.externalLeading;
  preview::RgbImage image(width + 2, static_cast<std::int64_t>(line) * lineStep + h.height, {255, 255, 255});
  for (const Placed& p : placed) {
    for (int y = 0; y < p.ink.height; ++y) {
      const int row = p.line * lineStep + h.ascent - p.ink.top + y;
      if (row < 0 || row >= image.Height()) continue;
      for (int x = 0; x < p.ink.width; ++x) {
        const long column = p.pen + p.ink.left + x;
        if (column < 0 || column >= 3L * image.Width()) continue;
        if (p.ink.levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.ink.width) +
                         static_cast<std::size_t>(x)] >= 128) {
          image.Row(row)[column] = 0;  // column 3k + j is channel j of pixel k
        }
      }
    }
  }
  quality::EyeModel model{quality::Panel{}};
  return {QStringLiteral("Whole-pixel 1-bit: ") + ScoreText(quality::ScoreGlyphs(model, scored)), image, std::nullopt};
}

bool Save(const QImage& image, const QString& path) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit()) return true;
  std::fprintf(stderr, "trichrome-quality-shot: cannot write %s\n",
               trichrome::Printable(QFile::encodeName(path).toStdString()).c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: trichrome-quality-shot OUT.png\n");
    return 2;
  }
  struct Block {
    QString title;
    std::vector<Shown> shown;
  };
  std::vector<Block> blocks;
  try {
    for (const char* family : {"DejaVu Sans", "Liberation Serif"}) {
      for (const int size : {9, 12}) {
        Font font;
        font.Name = family;
        font.Size = size;
        blocks.push_back({QStringLiteral("%1, %2 pt (96 dpi), 0.17 mm pixels seen from 30 cm")
                              .arg(QString::fromUtf8(family))
                              .arg(size),
                          {Converted(font, quality::Rendering::FreeType, QStringLiteral("FreeType 3x")),
                           Converted(font, quality::Rendering::Eye, QStringLiteral("For the eye")),
                           WholePixels(font)}});
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trichrome-quality-shot: %s\n", e.what());
    return 1;
  }
  QFont plain = app.font();
  plain.setPixelSize(13);
  QFont bold = plain;
  bold.setBold(true);
  const int captionHeight = QFontMetrics(plain).height() + 4;
  int width = 0, height = kMargin;
  for (const Block& b : blocks) {
    height += captionHeight + 4;
    for (const Shown& s : b.shown) {
      width = std::max(width, kZoom * s.device.Width());
      height += captionHeight + s.device.Height() + 6 + kZoom * s.device.Height() + 10;
      if (s.closeup) height += kCloseZoom * s.closeup->Height() + 10;
    }
    height += kMargin;
  }
  QImage picture(width + 2 * kMargin, height, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  int y = kMargin;
  for (const Block& b : blocks) {
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(kMargin, y + captionHeight - 6, b.title);
    y += captionHeight + 4;
    painter.setFont(plain);
    for (const Shown& s : b.shown) {
      painter.setPen(QColor(60, 60, 60));
      painter.drawText(kMargin, y + captionHeight - 6, s.caption);
      y += captionHeight;
      painter.drawImage(kMargin, y, ToQImage(s.device));
      y += s.device.Height() + 6;
      // As trichrome-convert --zoom 4 draws it: each pixel 4 x 4, its sub-pixels stripes of
      // their primaries.
      const QImage zoomed = ToQImage(preview::Magnify(s.device, kZoom, preview::SubpixelOrder::rgb));
      painter.drawImage(kMargin, y, zoomed);
      y += zoomed.height() + 10;
      if (s.closeup) {
        const QImage close = ToQImage(preview::Magnify(*s.closeup, kCloseZoom, preview::SubpixelOrder::rgb));
        painter.drawImage(kMargin, y, close);
        y += close.height() + 10;
      }
    }
    y += kMargin;
  }
  painter.end();
  return Save(picture, QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
