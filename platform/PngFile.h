// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace trichrome {

class FileDevice;

// An 8-bit RGB picture as a PNG file holds it: rows from the top, 3 x width bytes each.
struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // height x 3 x width bytes
};

// Writes an 8-bit RGB picture (`rgb`: height rows of 3 x width bytes, top first) as a PNG
// file, all or nothing: a file of that name is replaced only once the new one is complete.
// Width and height must be 1 or more. Throws FileError (platform/FileOutput.h) with the
// system's reason, or "Cannot write PATH: ..." with libpng's when it cannot encode.
// Its bytes go through `device` (null: the file system; FileOutput).
void WritePngFile(const std::string& path, int width, int height, const std::uint8_t* rgb,
                  FileDevice* device = nullptr);

// One colour of a colour-mapped picture, 8 bits a channel.
struct PngColour {
  std::uint8_t red, green, blue;
  friend bool operator==(const PngColour&, const PngColour&) = default;
};

// Row y of a colour-mapped picture as `width` indices into its palette. Rows are asked for
// once each, from the top; the bytes need stay valid only until the next call.
using PngIndexRow = std::function<const std::uint8_t*(int y)>;

// Writes a picture of 1 to 256 colours as a colour-mapped PNG (1, 2, 4 or 8 bits a pixel,
// as few as the palette needs), all or nothing as WritePngFile. The rows are encoded and
// written as they come, so no more than a row of the picture is held here. Every index
// must be below palette.size(). Throws as WritePngFile; an exception from `row` passes
// through, the old file kept.
void WriteIndexedPngFile(const std::string& path, int width, int height,
                         const std::vector<PngColour>& palette, const PngIndexRow& row,
                         FileDevice* device = nullptr);

class FileOutput;

// The same written to `output` (made for `path`, named in its failures) and left there for
// the caller to commit together with the other files of the same command.
void EncodeIndexedPng(FileOutput& output, const std::string& path, int width, int height,
                      const std::vector<PngColour>& palette, const PngIndexRow& row);

// Reads a PNG file of any colour type as 8-bit RGB (alpha dropped, grey spread to the three
// channels). A file that cannot be read, is not a regular file, is no PNG, or holds more
// than `maxPixels` pixels is a ReadError ("Cannot read PATH: ..."); a FIFO or a device is
// refused without being read.
PngPixels ReadPngFile(const std::string& path, std::size_t maxPixels = std::size_t{1} << 26);

}  // namespace trichrome
