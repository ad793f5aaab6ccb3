// SPDX-License-Identifier: MIT
// A preview written as a PNG file and read back through libpng.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "TinyFont.h"
#include "platform/FileOutput.h"
#include "platform/PngFile.h"
#include "preview/Magnify.h"
#include "preview/MagnifiedRows.h"
#include "preview/Paint.h"
#include "support/FailDevice.h"
#include "support/TempFolder.h"

namespace trichrome {
namespace {

preview::RgbImage Picture() {
  const test::TinyFont font;
  const preview::PaintStyle tinted{preview::SubpixelOrder::bgr, {{10, 20, 30}, {200, 150, 100}}};
  return preview::Magnify(preview::PaintText(font.record, font.strike, "\"!A\n\t$#", tinted), 5,
                          tinted.order);
}

// Pixels of all eight colours that ink and paper can mix, in no pattern deflate could use:
// a picture that encodes to several of FileOutput's buffers.
preview::RgbImage Noise() {
  preview::RgbImage image(240, 160, {0, 0, 0});
  // A shift-register sequence: the same bits on every run, with no pattern deflate finds.
  std::uint32_t bits = 0x2545F491;
  for (int y = 0; y < image.Height(); ++y) {
    for (std::size_t i = 0; i < image.RowBytes(); ++i) {
      bits ^= bits << 13;
      bits ^= bits >> 17;
      bits ^= bits << 5;
      image.Row(y)[i] = (bits & 1) != 0 ? 255 : 0;
    }
  }
  return image;
}

void WriteMagnified(const std::string& path, const preview::RgbImage& device, int zoom,
                    preview::SubpixelOrder order, FileDevice* disk = nullptr) {
  preview::MagnifiedRows rows(device, zoom, order);
  preview::WritePng(path, rows, disk);
}

// Colour-mapped and made row by row, the picture reads back as Magnify draws it, at every
// bit depth that the palettes need (2 to 24 colours).
TEST(PngFile, ColourMappedRowsReadBackAsMagnifyDraws) {
  test::TempFolder folder;
  const test::TinyFont font;
  const preview::RgbImage pictures[] = {
      preview::PaintText(font.record, font.strike, "\"!A\n\t$#"),
      preview::PaintText(font.record, font.strike, "\"!A", {preview::SubpixelOrder::bgr,
                                                             {{10, 20, 30}, {200, 150, 100}}}),
      Noise()};
  for (const preview::RgbImage& device : pictures) {
    for (const int zoom : {1, 2, 3, 5, 12}) {
      for (const auto order : {preview::SubpixelOrder::rgb, preview::SubpixelOrder::bgr}) {
        SCOPED_TRACE(testing::Message() << device.Width() << " zoom " << zoom);
        WriteMagnified(folder.File("p.png"), device, zoom, order);
        const PngPixels read = ReadPngFile(folder.File("p.png"));
        const preview::RgbImage expected = preview::Magnify(device, zoom, order);
        EXPECT_EQ(read.width, expected.Width());
        EXPECT_EQ(read.height, expected.Height());
        EXPECT_EQ(read.rgb, expected.Bytes());
      }
    }
  }
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"p.png"});
}

TEST(PngFile, ReadsBackTheImageItWrote) {
  test::TempFolder folder;
  const preview::RgbImage image = Picture();

  WritePngFile(folder.File("p.png"), image.Width(), image.Height(), image.Bytes().data());
  const PngPixels read = ReadPngFile(folder.File("p.png"));

  EXPECT_EQ(read.width, image.Width());
  EXPECT_EQ(read.height, image.Height());
  EXPECT_EQ(read.rgb, image.Bytes());
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"p.png"});
}

// Both writers, the disk full at the end and while rows are still being encoded.
TEST(PngFile, AFailedWriteKeepsTheOldFile) {
  test::TempFolder folder;
  const std::string path = folder.File("p.png");
  test::WriteFile(path, "old");
  const preview::RgbImage image = Picture();
  const preview::RgbImage noise = Noise();
  const std::function<void(FileDevice&)> writes[] = {
      [&](FileDevice& disk) { WritePngFile(path, image.Width(), image.Height(), image.Bytes().data(), &disk); },
      [&](FileDevice& disk) { WriteMagnified(path, image, 1, preview::SubpixelOrder::rgb, &disk); },
      [&](FileDevice& disk) { WriteMagnified(path, noise, 1, preview::SubpixelOrder::rgb, &disk); }};
  for (const auto& write : writes) {
    test::FailDevice disk(100);
    try {
      write(disk);
      ADD_FAILURE() << "no error";
    } catch (const Failure& error) {
      EXPECT_EQ(error.reason, "No space left on device");
    }
    EXPECT_EQ(test::ReadFile(path), "old");
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"p.png"});
  }
}

TEST(PngFile, RefusesWhatIsNotAPng) {
  test::TempFolder folder;
  test::WriteFile(folder.File("text.png"), "This is a text file, not a picture.\n");
  EXPECT_THROW(ReadPngFile(folder.File("text.png")), Failure);
  EXPECT_THROW(ReadPngFile(folder.File("absent.png")), Failure);
  // A FIFO with no writer would block a plain read for ever.
  ASSERT_EQ(::mkfifo(folder.File("fifo.png").c_str(), 0600), 0);
  EXPECT_THROW(ReadPngFile(folder.File("fifo.png")), Failure);

  const preview::RgbImage image = Picture();
  WritePngFile(folder.File("p.png"), image.Width(), image.Height(), image.Bytes().data());
  EXPECT_THROW(ReadPngFile(folder.File("p.png"), 100), Failure);
}

}  // namespace
}  // namespace trichrome
