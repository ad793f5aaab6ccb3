#include "platform/PngFile.h"

#include <png.h>

#include <cstring>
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
  if (contents.tooLarge) throw FileError("Cannot read", path, "The picture is larger than allowed");
  return std::move(contents.bytes);
}

}  // namespace

void WritePngFile(const std::string& path, int width, int height, const std::uint8_t* rgb) {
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
  FileOutput output(path);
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
    throw FileError("Cannot read", path, image.message);
  }
  // The header's size is the file's claim: check it before any memory is taken for it.
  if (image.width == 0 || image.height == 0 ||
      std::uint64_t{image.width} * image.height > maxPixels) {
    throw FileError("Cannot read", path, "The picture is larger than allowed");
  }
  image.format = PNG_FORMAT_RGB;
  PngPixels pixels;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  pixels.rgb.resize(PNG_IMAGE_SIZE(image));
  // Black behind any transparency, so the result does not depend on libpng's choice.
  const png_color background{0, 0, 0};
  if (!png_image_finish_read(&image, &background, pixels.rgb.data(), 0, nullptr)) {
    throw FileError("Cannot read", path, image.message);
  }
  return pixels;
}

}  // namespace trichrome
