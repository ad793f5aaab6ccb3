// A preview written as a PNG file and read back through libpng.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "TinyFont.h"
#include "platform/FileOutput.h"
#include "platform/PngFile.h"
#include "preview/Magnify.h"
#include "preview/Paint.h"
#include "support/TempFolder.h"

namespace trichrome {
namespace {

preview::RgbImage Picture() {
  const test::TinyFont font;
  const preview::PaintStyle tinted{preview::SubpixelOrder::bgr, {{10, 20, 30}, {200, 150, 100}}};
  return preview::Magnify(preview::PaintText(font.record, font.strike, "\"!A\n\t$#", tinted), 5,
                          tinted.order);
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

TEST(PngFile, AFailedWriteKeepsTheOldFile) {
  test::TempFolder folder;
  const std::string path = folder.File("p.png");
  test::WriteFile(path, "old");
  const preview::RgbImage image = Picture();
  SetFileOutputFailAfter(100);

  try {
    WritePngFile(path, image.Width(), image.Height(), image.Bytes().data());
    ADD_FAILURE() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.Reason(), "No space left on device");
  }
  SetFileOutputFailAfter(std::nullopt);

  EXPECT_EQ(test::ReadFile(path), "old");
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"p.png"});
}

TEST(PngFile, RefusesWhatIsNotAPng) {
  test::TempFolder folder;
  test::WriteFile(folder.File("text.png"), "This is a text file, not a picture.\n");
  EXPECT_THROW(ReadPngFile(folder.File("text.png")), FileError);
  EXPECT_THROW(ReadPngFile(folder.File("absent.png")), FileError);
  // A FIFO with no writer would block a plain read for ever.
  ASSERT_EQ(::mkfifo(folder.File("fifo.png").c_str(), 0600), 0);
  EXPECT_THROW(ReadPngFile(folder.File("fifo.png")), FileError);

  const preview::RgbImage image = Picture();
  WritePngFile(folder.File("p.png"), image.Width(), image.Height(), image.Bytes().data());
  EXPECT_THROW(ReadPngFile(folder.File("p.png"), 100), FileError);
}

}  // namespace
}  // namespace trichrome
