// SPDX-License-Identifier: MIT
// trichrome-convert --verify, with the written file changed between the write and the read.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "Process.h"
#include "cli/Run.h"
#include "pdb/VerifySave.h"
#include "support/FailDevice.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {

struct TamperCase {
  const char* name;
  std::function<void(std::string& bytes)> change;  // nothing: the file stays as saved
  const char* complaint;                           // what the last line names; "" for none
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TamperCase& c, std::ostream* os) { *os << c.name; }

// The first strike byte: the record at 86, its strikeOffset in the record's bytes 4 and 5.
std::size_t FirstStrikeByte(const std::string& bytes) {
  return 86 +
         (static_cast<std::uint8_t>(bytes.at(90)) << 8 | static_cast<std::uint8_t>(bytes.at(91)));
}

const TamperCase kTamperCases[] = {
    {"Untouched", nullptr, ""},
    {"PointSize", [](std::string& b) { b.at(86 + 6) = 11; }, "pointSize: read 11, expected 10"},
    {"StrikeBit", [](std::string& b) { b.at(FirstStrikeByte(b)) ^= '\x80'; },
     "strike row 0, column 0: read 1, expected 0"},
    {"Name", [](std::string& b) { b.at(0) = 'd'; },
     "name: read \"dejaVuSans10TRCH\", expected \"DejaVuSans10TRCH\""},
    {"Truncated", [](std::string& b) { b.resize(b.size() - 1); },
     "the file cannot be read back as a font database"},
};

class Verify : public testing::TestWithParam<TamperCase> {
 protected:
  test::TempFolder folder_;
};

TEST_P(Verify, NamesTheFirstDifference) {
  const std::string path = folder_.File("DejaVuSans10.pdb");
  test::WriteFile(path, "the old database");
  const auto& change = GetParam().change;
  test::FailDevice disk;
  disk.beforeReadBack = [&change](const std::string& saved) {
    if (!change) return;
    std::string bytes = test::ReadFile(saved);
    change(bytes);
    std::ofstream(saved, std::ios::binary | std::ios::trunc) << bytes;
  };
  std::ostringstream out, err;
  const int status =
      cli::Run({"-f", test::kDejaVuSans, "-s", "10", "--verify", "-q", "-o", path}, out, err, &disk);

  const std::string complaint = GetParam().complaint;
  if (complaint.empty()) {
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(err.str(), "");
    return;
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(test::LastLine(err.str()),
            "trichrome-convert: " + path + " does not hold what was saved: " + complaint);
  // Checked before it took the old file's place: the old file stays, and nothing else.
  EXPECT_EQ(test::ReadFile(path), "the old database");
  EXPECT_EQ(folder_.Entries(), std::set<std::string>{"DejaVuSans10.pdb"});
}

INSTANTIATE_TEST_SUITE_P(Table, Verify, testing::ValuesIn(kTamperCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace trichrome
