// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "platform/FileOutput.h"
#include "preview/Colours.h"
#include "preview/SampleText.h"

namespace trichrome::preview {

// A preview PNG asked for: where it goes and how it is drawn.
struct PreviewRequest {
  std::string path;
  std::optional<std::string> text;  // UTF-8; none: the default sample text
  int zoom = 1;                     // 1: true size; 2 to 12: the magnified view
  SubpixelOrder order = SubpixelOrder::rgb;
  bool inverse = false;             // white ink on black paper
  bool filtered = false;            // softened as the handheld's filter draws (PaintStyle)
};

// The request's text in `codePage`, the code page of the record's glyph table; what it
// cannot hold becomes the record's default character and is counted.
EncodedText PreviewText(const PreviewRequest& request, const CodePage& codePage, const FontRecord& record);

// A preview written complete beside its target, not yet in place: Commit on `file` puts it
// there, and destroying it unused leaves the target as it was.
struct StagedPreview {
  std::unique_ptr<FileOutput> file;
  int width = 0;   // in pixels
  int height = 0;
};

// Draws `codes` (PreviewText's) with the record and strike and writes them as a
// colour-mapped PNG beside request.path, made and encoded row by row so that a magnified
// preview is never held whole. Throws PreviewTooLarge before any file is made when the
// picture would pass the image limits, FileError when the file cannot be written.
StagedPreview StagePreview(const PreviewRequest& request, const std::string& codes, const FontRecord& record,
                           const Bitmap& strike, FileDevice* files = nullptr);

}  // namespace trichrome::preview
