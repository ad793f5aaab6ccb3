// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "preview/Colours.h"
#include "preview/RgbImage.h"

namespace trichrome {
class FileDevice;
}

namespace trichrome::preview {

// A device image as Magnify would make it, but as a palette and rows of indices into it,
// each row made when asked for: a magnified preview is written without ever being held
// whole. Its pixels are exactly Magnify's.
class MagnifiedRows {
 public:
  // The colours that a palette can hold.
  static constexpr std::size_t kMaxColours = 256;

  // `device` must outlive this object. A zoom outside kMinZoom..kMaxZoom is
  // std::invalid_argument, a result above the image limits PreviewTooLarge (both as
  // Magnify); a device image of more colours than a palette can hold after magnifying
  // std::length_error.
  MagnifiedRows(const RgbImage& device, int zoom, SubpixelOrder order);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Each colour that appears, once, in the order first met.
  const std::vector<Rgb>& Palette() const { return palette_; }
  // Row y (0 to Height() - 1) as Width() indices into Palette(); valid until the next call.
  const std::uint8_t* Row(int y);

 private:
  const RgbImage& device_;
  int zoom_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> palette_;
  // The magnified index of column k (0 to zoom - 1) of a pixel of device colour c:
  // stripe_[c * zoom + k].
  std::vector<std::uint8_t> stripe_;
  std::vector<Rgb> deviceColours_;
  std::vector<std::uint8_t> row_;
  int rowOf_ = -1;  // the device row that row_ holds
};

// Writes the rows as a colour-mapped PNG file, made and encoded one at a time, all or
// nothing (platform/PngFile.h: WriteIndexedPngFile, its FileError included).
// Its bytes go through `device` (null: the file system; platform/FileOutput.h).
void WritePng(const std::string& path, MagnifiedRows& rows,
              FileDevice* device = nullptr);

}  // namespace trichrome::preview
