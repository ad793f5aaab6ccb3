// SPDX-License-Identifier: MIT
#include "preview/PreviewFile.h"

#include <vector>

#include "platform/PngFile.h"
#include "preview/MagnifiedRows.h"
#include "preview/Paint.h"

namespace trichrome::preview {

EncodedText PreviewText(const PreviewRequest& request, const CodePage& codePage, const FontRecord& record) {
  return EncodeText(request.text.value_or(kDefaultSampleText), codePage, record.header.defaultChar);
}

StagedPreview StagePreview(const PreviewRequest& request, const std::string& codes, const FontRecord& record,
                           const Bitmap& strike, FileDevice* files) {
  const PaintStyle style{request.order, request.inverse ? kWhiteOnBlack : kBlackOnWhite, request.filtered};
  const RgbImage device = PaintText(record, strike, codes, style);
  // Colour-mapped: a preview has at most eight colours.
  MagnifiedRows rows(device, request.zoom, request.order);
  std::vector<PngColour> palette;
  for (const Rgb& colour : rows.Palette()) palette.push_back({colour.red, colour.green, colour.blue});
  if (rows.Width() < 1 || rows.Height() < 1) throw FileError("Cannot write", request.path, "The picture is empty");
  StagedPreview staged{std::make_unique<FileOutput>(request.path, files), rows.Width(), rows.Height()};
  EncodeIndexedPng(*staged.file, request.path, rows.Width(), rows.Height(), palette,
                   [&rows](int y) { return rows.Row(y); });
  staged.file->StartSync();
  return staged;
}

}  // namespace trichrome::preview
