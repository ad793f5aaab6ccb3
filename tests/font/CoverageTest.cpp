// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "font/Coverage.h"
#include "platform/CodePageChoices.h"

namespace trichrome {
namespace {

// A record for 0x7E..0x8D under Windows-1250 where the font lacks 0x7F (a control) and
// 0x8D (Ť), and 0x81 and 0x83 are codes that the code page leaves undefined.
TEST(Coverage, SaysOfEveryCodeWhetherItIsDrawnMissingOrUndefined) {
  FontRecordPtr record = AllocateFontRecord(0x7E, 0x8D);
  for (int code : {0x7F, 0x81, 0x83, 0x88, 0x8D}) record->Entry(code).flags = gfMissing;
  const CodePage& cp1250 = *OfferedCodePage(*FindCodePageChoice("cp1250"));

  const auto coverage = MeasureCoverage(*record, cp1250);

  ASSERT_EQ(coverage.size(), 16u);
  EXPECT_EQ(coverage[0].code, 0x7E);
  EXPECT_EQ(coverage[0].state, CodeState::Drawn);
  EXPECT_EQ(coverage[1].state, CodeState::Missing);
  EXPECT_EQ(coverage[3].state, CodeState::Undefined);
  EXPECT_EQ(coverage[3].character, std::nullopt);
  EXPECT_EQ(coverage[15].character, U'\u0164');
  EXPECT_EQ(CoverageSummary(coverage),
            "11 drawn, 5 missing: 0x7F U+007F, 0x81 undefined, 0x83 undefined, "
            "0x88 undefined, 0x8D U+0164 \xC5\xA4");
  EXPECT_EQ(CoverageLine(coverage[0]), "0x7E drawn U+007E ~");
  EXPECT_EQ(CoverageLine(coverage[1]), "0x7F missing U+007F");
  EXPECT_EQ(CoverageLine(coverage[3]), "0x81 undefined");
  EXPECT_EQ(CoverageLine(coverage[15]), "0x8D missing U+0164 \xC5\xA4");
  EXPECT_EQ(CoverageSummary(MeasureCoverage(*AllocateFontRecord(0x41, 0x42), cp1250)),
            "2 drawn, none missing");
}

}  // namespace
}  // namespace trichrome
