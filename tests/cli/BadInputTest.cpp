// SPDX-License-Identifier: MIT
// Bad input: a clear message, a non-zero exit, nothing written and nothing lost.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <ostream>
#include <string>

#include "Process.h"
#include "cli/Run.h"
#include "platform/FileOutput.h"
#include "support/FailDevice.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

const std::string kOld = "the user's old database";
const std::string kUsageEnd = "Try 'trichrome-convert --help' for more.";

struct BadInput {
  const char* label;
  // Run in a folder holding keep.pdb, notafont.ttf, truncated.ttf, font.ttf (a copy of a
  // real font), link.pdb (a symbolic link to font.ttf) and fifo.ttf (a named pipe).
  std::vector<std::string> args;
  int status;
  std::string message;   // the start of a line that stderr must hold
  std::string lastLine;  // stderr's last line
  std::optional<rlim_t> fileSizeLimit = std::nullopt;
  // Test output names the case rather than dumping its bytes.
  friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.label; }
};

class BadInputTest : public testing::TestWithParam<BadInput> {
 protected:
  void SetUp() override {
    test::WriteFile(folder_.File("keep.pdb"), kOld);
    test::WriteFile(folder_.File("notafont.ttf"), "This is a text file, not a font.\n");
    test::WriteFile(folder_.File("truncated.ttf"),
                    test::ReadFile(test::kDejaVuSans).substr(0, 4096));
    test::WriteFile(folder_.File("font.ttf"), test::ReadFile(test::kDejaVuSans));
    ASSERT_EQ(::symlink("font.ttf", folder_.File("link.pdb").c_str()), 0);
    ASSERT_EQ(::mkfifo(folder_.File("fifo.ttf").c_str(), 0600), 0);
  }
  test::TempFolder folder_;
};

TEST_P(BadInputTest, FailsClearlyAndKeepsTheOldFile) {
  const BadInput& c = GetParam();
  const auto before = folder_.Entries();

  const auto run = test::RunProcess(kConvert, c.args, {folder_.Path(), {}, c.fileSizeLimit});

  EXPECT_EQ(run.status, c.status);
  EXPECT_NE(("\n" + run.err).find("\n" + c.message), std::string::npos) << run.err;
  EXPECT_EQ(test::LastLine(run.err), c.lastLine);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(test::ReadFile(folder_.File("keep.pdb")), kOld);
  EXPECT_EQ(test::ReadFile(folder_.File("font.ttf")), test::ReadFile(test::kDejaVuSans));
  EXPECT_EQ(folder_.Entries(), before);
}

const std::string kFont = test::kDejaVuSans;
const std::string kCannotMeasure = "GetTextMetrics failed in InitFont";
const std::string kSameFile = "trichrome-convert: will not write ";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    testing::Values(
        BadInput{"FolderMissing",
                 {"-f", kFont, "-s", "10", "-o", "missing/x.pdb"},
                 1,
                 "trichrome-convert: could not save missing/x.pdb: No such file or directory",
                 "trichrome-convert: could not save missing/x.pdb: No such file or directory"},
        // Folders that even root cannot write into.
        BadInput{"ParentIsAFile",
                 {"-f", kFont, "-s", "10", "-o", "keep.pdb/x.pdb"},
                 1,
                 "trichrome-convert: could not save keep.pdb/x.pdb: Not a directory",
                 "trichrome-convert: could not save keep.pdb/x.pdb: Not a directory"},
        BadInput{
            "KernelFolder",
            {"-f", kFont, "-s", "10", "-o", "/proc/trichrome.pdb"},
            1,
            "trichrome-convert: could not save /proc/trichrome.pdb: No such file or directory",
            "trichrome-convert: could not save /proc/trichrome.pdb: No such file or directory"},
        // A disk that takes no more than 4 KiB of the file.
        BadInput{"DiskFull",
                 {"-f", kFont, "-s", "10", "-o", "keep.pdb"},
                 1,
                 "trichrome-convert: could not save keep.pdb: File too large",
                 "trichrome-convert: could not save keep.pdb: File too large",
                 4096},
        // The cause, then the last line; the routines' own messages only with --verbose.
        BadInput{"NotAFont",
                 {"-f", "notafont.ttf", "-s", "10", "-o", "keep.pdb"},
                 1,
                 "\"notafont.ttf\" is not a font file.",
                 "trichrome-convert: could not convert notafont.ttf at 10 points"},
        BadInput{"TruncatedFont",
                 {"-f", "truncated.ttf", "-s", "10", "-o", "keep.pdb"},
                 1,
                 "\"truncated.ttf\" is not a font file.",
                 "trichrome-convert: could not convert truncated.ttf at 10 points"},
        BadInput{"FamilyNotInstalled",
                 {"-f", "Trichrome No Such Family", "-s", "10", "-b", "-o", "keep.pdb"},
                 1,
                 "The font \"Trichrome No Such Family\" is not installed.",
                 "trichrome-convert: could not convert Trichrome No Such Family bold at 10 points"},
        BadInput{"FamilyNotInstalledVerbose",
                 {"-f", "Trichrome No Such Family", "-s", "10", "--verbose", "-o", "keep.pdb"},
                 1,
                 kCannotMeasure,
                 "trichrome-convert: could not convert Trichrome No Such Family at 10 points"},
        // A pipe would make FreeType wait for a writer forever.
        BadInput{"FontIsAPipe",
                 {"-f", "fifo.ttf", "-s", "10", "-o", "keep.pdb"},
                 1,
                 "\"fifo.ttf\" is not a font file.",
                 "trichrome-convert: could not convert fifo.ttf at 10 points"},
        BadInput{"OutputIsTheFont",
                 {"-f", "font.ttf", "-s", "10", "-o", "font.ttf"},
                 1,
                 kSameFile + "font.ttf: it is the font file being converted",
                 kSameFile + "font.ttf: it is the font file being converted"},
        BadInput{"OutputLinksToTheFont",
                 {"-f", "font.ttf", "-s", "10", "-o", "link.pdb"},
                 1,
                 kSameFile + "link.pdb: it is the font file being converted",
                 kSameFile + "link.pdb: it is the font file being converted"},
        // Refused from the metrics, before any glyph is rendered.
        BadInput{"HugeEm",
                 {"-f", kFont, "-s", "128", "--dpi", "1200", "-o", "keep.pdb"},
                 1,
                 "The font's cell height is 2483 pixels; a font database allows 0 to 255. Choose a smaller size.",
                 "trichrome-convert: could not convert " + kFont + " at 128 points"},
        BadInput{"DpiOutOfRange",
                 {"-f", kFont, "-s", "10", "--dpi", "2400", "-o", "keep.pdb"},
                 2,
                 "trichrome-convert: --dpi must be 36 to 1200 pixels per inch, not '2400'",
                 kUsageEnd},
        // A newline in a name is refused, and quoted so that the message stays one line.
        BadInput{"NameWithNewline",
                 {"-f", kFont, "-s", "10", "-n", "Two\nLines", "-o", "keep.pdb"},
                 1,
                 "The database name \"Two\\nLines\" holds a control character (U+000A); a database name "
                 "takes only printable characters.",
                 "trichrome-convert: could not save keep.pdb"},
        BadInput{"OutputPathWithNewline",
                 {"-f", kFont, "-s", "10", "-o", "no\nfolder/x.pdb"},
                 1,
                 "trichrome-convert: could not save no\\nfolder/x.pdb: No such file or directory",
                 "trichrome-convert: could not save no\\nfolder/x.pdb: No such file or directory"},
        BadInput{"SizeZero",
                 {"-f", kFont, "-s", "0", "-o", "keep.pdb"},
                 2,
                 "trichrome-convert: --size must be 1 to 128 points, or -1 to -128 for the cell "
                 "height, not '0'",
                 kUsageEnd},
        BadInput{"Size129",
                 {"-f", kFont, "-s", "129", "-o", "keep.pdb"},
                 2,
                 "Usage: trichrome-convert [options] --font FAMILY|FILE --size POINTS",
                 kUsageEnd},
        BadInput{"NameTooLong",
                 {"-f", kFont, "-s", "10", "-n", std::string(32, 'N'), "-o", "keep.pdb"},
                 1,
                 "The database name \"" + std::string(32, 'N') +
                     "\" has 32 characters; a database name holds at most 31.",
                 "trichrome-convert: could not save keep.pdb"},
        BadInput{"NameOutsideCodePage",
                 {"-f", kFont, "-s", "10", "-n", "\xCE\xA9mega", "-o", "keep.pdb"},
                 1,
                 "The database name cannot hold \"\xCE\xA9\" (U+03A9); it takes only characters of "
                 "the Windows-1252 code page.",
                 "trichrome-convert: could not save keep.pdb"},
        BadInput{"RecordTooLarge",
                 {"-f", kFont, "-s", "36", "-o", "keep.pdb"},
                 1,
                 "The font record is ",
                 "trichrome-convert: could not convert " + std::string(kFont) + " at 36 points"},
        BadInput{"UnknownOption",
                 {"-f", kFont, "-s", "10", "--colour", "-o", "keep.pdb"},
                 2,
                 "trichrome-convert: unknown option '--colour'",
                 kUsageEnd},
        BadInput{"UnknownCharset",
                 {"-f", kFont, "-s", "10", "--charset", "cp1255", "-o", "keep.pdb"},
                 2,
                 "trichrome-convert: --charset must name one of Windows-1252, Windows-1250, "
                 "Windows-1251, Windows-1253, Windows-1254, Windows-1257, ISO-8859-1, ISO-8859-2, "
                 "ISO-8859-5, ISO-8859-7, ISO-8859-9, ISO-8859-15, KOI8-R (as iconv spells it, in "
                 "any case), not 'cp1255'",
                 kUsageEnd},
        BadInput{"ReversedRange",
                 {"-f", kFont, "-s", "12-8"},
                 2,
                 "trichrome-convert: --size has a reversed range '12-8'; write it as 8-12",
                 kUsageEnd},
        BadInput{"OverAHundredAndTwentyEightSizes",
                 {"-f", kFont, "-s", "1-128,-1"},
                 2,
                 "trichrome-convert: --size asks for more than 128 sizes; convert at most 128 at once",
                 kUsageEnd},
        BadInput{"OutputFolderIsAFile",
                 {"-f", kFont, "-s", "8-10", "-o", "keep.pdb"},
                 2,
                 "trichrome-convert: --output 'keep.pdb' is not a folder; with a list of sizes it "
                 "names the folder to write to",
                 kUsageEnd},
        BadInput{"OutputFolderUnderAFile",
                 {"-f", kFont, "-s", "8-10", "-o", "keep.pdb/fonts/"},
                 1,
                 "trichrome-convert: could not make the folder keep.pdb/fonts/: Not a directory",
                 "trichrome-convert: could not make the folder keep.pdb/fonts/: Not a directory"},
        BadInput{"MissingValue",
                 {"-o", "keep.pdb", "-f", kFont, "--size"},
                 2,
                 "trichrome-convert: option '--size' needs a value",
                 kUsageEnd}),
    [](const auto& row) { return std::string(row.param.label); });

// The full disk again, a disk that fills after 1,000 bytes, with the disk's own words.
TEST(BadInputInProcess, AFullDiskKeepsTheOldFile) {
  test::TempFolder folder;
  const std::string keep = folder.File("keep.pdb");
  test::WriteFile(keep, kOld);
  std::ostringstream out, err;
  test::FailDevice disk(1000);
  const int status = cli::Run({"-f", test::kDejaVuSans, "-s", "10", "-o", keep}, out, err, &disk);

  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), "trichrome-convert: could not save " + keep + ": No space left on device\n");
  EXPECT_EQ(test::ReadFile(keep), kOld);
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"keep.pdb"});
}

// One failure, one message: the cause and the last line; the whole chain with --verbose.
TEST(BadInputInProcess, OneFailureGivesItsCauseAndTheLastLine) {
  for (bool verbose : {false, true}) {
    std::ostringstream out, err;
    std::vector<std::string> args = {"-f", "Trichrome No Such Family", "-s", "10", "-o", "/nonexistent/x.pdb"};
    if (verbose) args.push_back("--verbose");
    EXPECT_EQ(cli::Run(args, out, err), 1);
    std::vector<std::string> lines;
    std::istringstream in(err.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), verbose ? 5u : 3u) << err.str();
    EXPECT_EQ(lines.front(), "The font \"Trichrome No Such Family\" is not installed.");
    // What fontconfig would use instead, and installed families with near names.
    EXPECT_EQ(lines[1].rfind("fontconfig would use ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("; installed families near that name: "), std::string::npos) << lines[1];
    if (verbose) {
      EXPECT_EQ(lines[2], kCannotMeasure);
      EXPECT_EQ(lines[3], "Exception in WriteFont after InitFont.");
    }
    EXPECT_EQ(lines.back(), "trichrome-convert: could not convert Trichrome No Such Family at 10 points");
  }
}

}  // namespace
}  // namespace trichrome
