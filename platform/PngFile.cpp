// SPDX-License-Identifier: MIT
#include "platform/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>

#include "platform/FileInput.h"
#include "platform/FileOutput.h"

namespace trichrome {
namespace {

// Frees a simplified-API image's read state however reading ends.
struct ImageGuard {
  png_image& image;
  ~ImageGuard() { png_image_free(&image); }
};

// The file's bytes, read only from a regular file and never more than a PNG of
// `maxPixels` pixels can take: eight bytes a pixel (16-bit RGBA stored uncompressed) and
// room for the chunks around them.
std::vector<std::uint8_t> ReadAll(const std::string& path, std::size_t maxPixels) {
  const std::size_t limit = std::size_t{8} * maxPixels + (std::size_t{1} << 20);
  FileContents contents = ReadRegularFile(path, limit);
  if (contents.tooLarge) throw ReadError(path, "The picture is larger than allowed");
  return std::move(contents.bytes);
}

// What the write callbacks report back past libpng, which returns by longjmp on an error.
struct WriteState {
  FileOutput* output;
  std::exception_ptr writeError;  // from FileOutput, rethrown as it is
  char message[128];              // libpng's own complaint
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp png, png_bytep data, std::size_t length) {
  auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
  bool failed = false;
  try {
    state->output->Write(data, length);
  } catch (...) {
    state->writeError = std::current_exception();
    failed = true;
  }
  // Outside the handler: the longjmp must not leave an exception half-caught.
  if (failed) png_error(png, "cannot write");
}

void OnPngFlush(png_structp) {}

// The smallest bit depth that holds `colours` indices.
int IndexBits(std::size_t colours) {
  return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// Header, palette, rows and end. Nothing here may need a destructor: libpng's errors come
// back by longjmp to the setjmp below, and false is returned.
bool EncodeIndexed(png_structp png, png_infop info, int width, int height,
                   const std::vector<PngColour>& palette, const PngIndexRow& row) {
  png_color colours[256];
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i] = {palette[i].red, palette[i].green, palette[i].blue};
  }
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               IndexBits(palette.size()), PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, static_cast<int>(palette.size()));
  // Indices are not magnitudes: a filter's differences only blur their repeats, which
  // deflate finds on its own.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  // Level 7: a magnified preview repeats each row zoom times, and 7 finds those repeats
  // where the default 6 gives up early (a 2,000-character preview at zoom 12 is 163 KB
  // instead of 189 KB) for 3% more time; 8 and 9 cost 30% and 90% more.
  png_set_compression_level(png, 7);
  png_write_info(png, info);
  png_set_packing(png);  // one index a byte in, packed to the bit depth out
  for (int y = 0; y < height; ++y) png_write_row(png, row(y));
  png_write_end(png, nullptr);
  return true;
}

// Frees the write structures however writing ends.
struct WriteGuard {
  png_structp png;
  png_infop info;
  ~WriteGuard() { png_destroy_write_struct(&png, &info); }
};

}  // namespace

void WriteIndexedPngFile(const std::string& path, int width, int height,
                         const std::vector<PngColour>& palette, const PngIndexRow& row,
                         FileDevice* device) {
  if (width < 1 || height < 1) throw FileError("Cannot write", path, "The picture is empty");
  if (palette.empty() || palette.size() > 256) {
    throw FileError("Cannot write", path, "The palette must hold 1 to 256 colours");
  }
  FileOutput output(path, device);
  EncodeIndexedPng(output, path, width, height, palette, row);
  output.Commit();
}

void EncodeIndexedPng(FileOutput& output, const std::string& path, int width, int height,
                      const std::vector<PngColour>& palette, const PngIndexRow& row) {
  if (width < 1 || height < 1) throw FileError("Cannot write", path, "The picture is empty");
  if (palette.empty() || palette.size() > 256) {
    throw FileError("Cannot write", path, "The palette must hold 1 to 256 colours");
  }
  WriteState state{&output, nullptr, ""};
  WriteGuard guard{png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError,
                                           OnPngWarning),
                   nullptr};
  if (guard.png == nullptr) throw FileError("Cannot write", path, "Out of memory");
  guard.info = png_create_info_struct(guard.png);
  if (guard.info == nullptr) throw FileError("Cannot write", path, "Out of memory");
  png_set_write_fn(guard.png, &state, OnPngWrite, OnPngFlush);
  if (!EncodeIndexed(guard.png, guard.info, width, height, palette, row)) {
    if (state.writeError) std::rethrow_exception(state.writeError);
    throw FileError("Cannot write", path, state.message);
  }
}

void WritePngFile(const std::string& path, int width, int height, const std::uint8_t* rgb,
                  FileDevice* device) {
  if (width < 1 || height < 1) throw FileError("Cannot write", path, "The picture is empty");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The encoded file is made in memory first, so the file itself is written in one go
  // through FileOutput and never left half-written; the bound is libpng's own.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<std::uint8_t> encoded(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb, 0, nullptr)) {
    const std::string reason = image.message;
    png_image_free(&image);
    throw FileError("Cannot write", path, reason);
  }
  FileOutput output(path, device);
  output.Write(encoded.data(), size);
  output.Commit();
}

PngPixels ReadPngFile(const std::string& path, std::size_t maxPixels) {
  const std::vector<std::uint8_t> bytes = ReadAll(path, maxPixels);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ImageGuard guard{image};
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    throw ReadError(path, image.message);
  }
  // The header's size is the file's claim: check it before any memory is taken for it.
  if (image.width == 0 || image.height == 0 ||
      std::uint64_t{image.width} * image.height > maxPixels) {
    throw ReadError(path, "The picture is larger than allowed");
  }
  image.format = PNG_FORMAT_RGB;
  PngPixels pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgb.resize(PNG_IMAGE_SIZE(image));
  // Black behind any transparency, so the result does not depend on libpng's choice.
  const png_color background{0, 0, 0};
  if (!png_image_finish_read(&image, &background, pixels.rgb.data(), 0, nullptr)) {
    throw ReadError(path, image.message);
  }
  return pixels;
}

}  // namespace trichrome
