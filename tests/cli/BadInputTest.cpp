// Bad input: a clear message, a non-zero exit, nothing written and nothing lost.

#include <gtest/gtest.h>

#include <sstream>
#include <ostream>
#include <string>

#include "Process.h"
#include "cli/Run.h"
#include "platform/FileOutput.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

const std::string kConvert = TRICHROME_CONVERT_EXE;
const std::string kOld = "the user's old database";
const std::string kUsageEnd = "Try 'trichrome-convert --help' for more.";

struct BadInput {
  const char* label;
  std::vector<std::string> args;  // run in a folder holding keep.pdb, notafont.ttf, truncated.ttf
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
  EXPECT_EQ(folder_.Entries(), before);
}

const std::string kFont = test::kDejaVuSans;
const std::string kCannotMeasure = "GetTextMetrics failed in InitFont";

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
        BadInput{"NotAFont",
                 {"-f", "notafont.ttf", "-s", "10", "-o", "keep.pdb"},
                 1,
                 kCannotMeasure,
                 "trichrome-convert: could not convert notafont.ttf at 10 points"},
        BadInput{"TruncatedFont",
                 {"-f", "truncated.ttf", "-s", "10", "-o", "keep.pdb"},
                 1,
                 kCannotMeasure,
                 "trichrome-convert: could not convert truncated.ttf at 10 points"},
        BadInput{"FamilyNotInstalled",
                 {"-f", "Trichrome No Such Family", "-s", "10", "-b", "-o", "keep.pdb"},
                 1,
                 kCannotMeasure,
                 "trichrome-convert: could not convert Trichrome No Such Family bold at 10 points"},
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
                 "trichrome-convert: could not save keep.pdb"},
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
        BadInput{"MissingValue",
                 {"-o", "keep.pdb", "-f", kFont, "--size"},
                 2,
                 "trichrome-convert: option '--size' needs a value",
                 kUsageEnd}),
    [](const auto& row) { return std::string(row.param.label); });

// The full disk again, through the output's own seam, with the disk's own words.
TEST(BadInputInProcess, AFullDiskKeepsTheOldFile) {
  test::TempFolder folder;
  const std::string keep = folder.File("keep.pdb");
  test::WriteFile(keep, kOld);
  std::ostringstream out, err;
  SetFileOutputFailAfter(1000);

  const int status = cli::Run({"-f", test::kDejaVuSans, "-s", "10", "-o", keep}, out, err);
  SetFileOutputFailAfter(std::nullopt);

  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), "trichrome-convert: could not save " + keep + ": No space left on device\n");
  EXPECT_EQ(test::ReadFile(keep), kOld);
  EXPECT_EQ(folder.Entries(), std::set<std::string>{"keep.pdb"});
}

}  // namespace
}  // namespace trichrome
