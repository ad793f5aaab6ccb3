// SPDX-License-Identifier: MIT
// trichrome-convert --preview, run as a process: the PNG beside the database.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Process.h"
#include "font/WriteFont.h"
#include "platform/CodePage.h"
#include "platform/PngFile.h"
#include "preview/Magnify.h"
#include "preview/Paint.h"
#include "preview/SampleText.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

const std::string kFont = test::kDejaVuSans;

// DejaVu Sans at 10 points, converted in this process.
struct Converted {
  Bitmap strike;
  FontRecordPtr record;
  Converted() {
    Font font;
    font.Name = kFont;
    record = WriteFont(font, strike);
  }
};

class PreviewProcess : public testing::Test {
 protected:
  test::ProcessResult Convert(const std::vector<std::string>& args) {
    return test::RunProcess(kConvert, args, {folder_.Path(), {}, {}});
  }
  test::TempFolder folder_;
};

TEST_F(PreviewProcess, WritesTheSampleAsLaidOutAfterTheDatabase) {
  struct Case {
    std::vector<std::string> options;
    int zoom;
    preview::PaintStyle style;
  };
  const Case cases[] = {
      {{}, 1, {}},
      {{"--zoom", "6", "--order", "bgr", "--inverse"},
       6,
       {preview::SubpixelOrder::bgr, preview::kWhiteOnBlack}},
      {{"--zoom", "3", "--filtered"}, 3, {preview::SubpixelOrder::rgb, preview::kBlackOnWhite, true}},
  };
  const Converted dejaVu;
  const std::string codes = preview::EncodeText(preview::kDefaultSampleText, Windows1252(),
                                                dejaVu.record->header.defaultChar)
                                .codes;
  const preview::TextLayout layout = preview::LayOutText(*dejaVu.record, dejaVu.strike, codes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    std::vector<std::string> args = {"-f", kFont, "-s", "10", "--preview", "p.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());

    const auto run = Convert(args);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const PngPixels png = ReadPngFile(folder_.File("p.png"));
    EXPECT_EQ(png.width, layout.Width() * c.zoom);
    EXPECT_EQ(png.height, layout.Height() * c.zoom);
    const preview::RgbImage expected =
        preview::Magnify(preview::Paint(layout, dejaVu.strike, c.style), c.zoom, c.style.order);
    EXPECT_EQ(png.rgb, expected.Bytes());
    EXPECT_EQ(test::LastLine(run.out), "p.png: preview " + std::to_string(png.width) + " x " +
                                           std::to_string(png.height) + " pixels");
    EXPECT_EQ(folder_.Entries(), (std::set<std::string>{"DejaVuSans10.pdb", "p.png"}));
  }
}

TEST_F(PreviewProcess, CountsTheCharactersThatTheCodePageCannotHold) {
  // Omega and an arrow are not in Windows-1252; the e acute and the tab are.
  const auto run = Convert({"-f", kFont, "-s", "10", "-q", "--preview", "p.png", "--text",
                            "\xCE\xA9 caf\xC3\xA9\t\xE2\x86\x92"});

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "trichrome-convert: the preview text holds 2 characters that Windows-1252 cannot "
            "hold, drawn as the default character\n");
  EXPECT_EQ(run.out, "");
  const Converted dejaVu;
  const std::string codes = std::string(1, static_cast<char>(dejaVu.record->header.defaultChar)) +
                            " caf\xE9\t" + static_cast<char>(dejaVu.record->header.defaultChar);
  const preview::RgbImage expected = preview::PaintText(*dejaVu.record, dejaVu.strike, codes);
  EXPECT_EQ(ReadPngFile(folder_.File("p.png")).rgb, expected.Bytes());
}

// The preview and the database are put in place together or not at all: the old
// database stays as it was.
TEST_F(PreviewProcess, AnUnwritablePreviewLeavesTheDatabaseAsItWas) {
  test::WriteFile(folder_.File("out.pdb"), "old");
  const auto run =
      Convert({"-f", kFont, "-s", "10", "-o", "out.pdb", "--preview", "missing/p.png"});

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "trichrome-convert: could not save the preview missing/p.png: No such file or "
            "directory\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(test::ReadFile(folder_.File("out.pdb")), "old");
  EXPECT_EQ(folder_.Entries(), std::set<std::string>{"out.pdb"});
}

const std::string kNotStandardOutput = "--preview writes a file, not standard output (./- names a file called -)";

TEST_F(PreviewProcess, BadPreviewOptionsAreUsageErrors) {
  struct Case {
    std::vector<std::string> options;
    std::string message;
  };
  const Case cases[] = {
      {{"--preview", "p.png", "--zoom", "0"}, "--zoom must be 1 to 12, not '0'"},
      {{"--preview", "p.png", "--zoom", "13"}, "--zoom must be 1 to 12, not '13'"},
      {{"--preview", "p.png", "--zoom", "6x"}, "--zoom must be 1 to 12, not '6x'"},
      {{"--preview", "p.png", "--order", "grb"}, "--order must be rgb or bgr, not 'grb'"},
      {{"--preview", ""}, "--preview must not be empty"},
      {{"--preview", "-"}, kNotStandardOutput},
      {{"--preview=-", "--zoom", "4"}, kNotStandardOutput},
      {{"--zoom", "6"}, "--text, --zoom, --order, --inverse and --filtered need --preview"},
      {{"--inverse"}, "--text, --zoom, --order, --inverse and --filtered need --preview"},
      {{"--filtered"}, "--text, --zoom, --order, --inverse and --filtered need --preview"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"-f", kFont, "-s", "10"};
    args.insert(args.end(), c.options.begin(), c.options.end());

    const auto run = Convert(args);

    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.err.rfind("trichrome-convert: " + c.message + "\n", 0), 0u) << run.err;
    EXPECT_TRUE(folder_.Entries().empty()) << c.message;
  }
}

// "-" is standard output to --c-array but no file for a PNG: both programs refuse it as
// bad usage, before any work, and "./-" is the way to name a file called "-".
TEST_F(PreviewProcess, StandardOutputIsRefusedAndDotSlashDashIsAFile) {
  test::WriteFile(folder_.File("font.pdb"), "");
  for (const std::string& program : {kConvert, kReader}) {
    const std::vector<std::string> args = program == kConvert
                                              ? std::vector<std::string>{"-f", kFont, "-s", "10", "--preview", "-"}
                                              : std::vector<std::string>{"--preview", "-", "font.pdb"};
    const auto run = test::RunProcess(program, args, {folder_.Path(), {}, {}});
    EXPECT_EQ(run.status, 2) << program;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), program.substr(program.rfind('/') + 1) + ": " + kNotStandardOutput);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(folder_.Entries(), std::set<std::string>{"font.pdb"}) << program;
  }

  const auto run = Convert({"-f", kFont, "-s", "10", "-o", "font.pdb", "--preview", "./-"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(test::LastLine(run.out).rfind("./-: preview ", 0), 0u) << run.out;
  EXPECT_EQ(test::ReadFile(folder_.File("-")).substr(1, 3), "PNG");
}

}  // namespace
}  // namespace trichrome
