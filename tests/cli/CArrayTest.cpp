// SPDX-License-Identifier: MIT
// --c-array: the record as C source that an application compiles in.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "Process.h"
#include "pdb/CArray.h"
#include "cli/Options.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace trichrome {
namespace {


TEST(CIdentifier, KeepsLettersDigitsAndUnderscoresOnly) {
  const struct {
    std::string name, id;
  } cases[] = {
      {"DejaVuSans10TRCH", "DejaVuSans10TRCH"},
      {"9 Font-x", "font_9_Font_x"},
      {"", "font_"},
      {"1", "font_1"},
      {"-x", "font_x"},
      {"_abc", "font_abc"},
      {"_", "font_"},
      {"Caf\xC3\xA9_1", "Caf_1"},
      {"\xC3\xA9", "font_"},
      {"a__b", "a_b"},
      {"a_b", "a_b"},
      {"int", "int_"},
      {"for", "for_"},
      {"_Bool", "font_Bool"},
      {"__x", "font_x"},
      {" Abc", "font_Abc"},
      {"int_", "int_"},
  };
  for (const auto& c : cases) EXPECT_EQ(CIdentifier(c.name), c.id) << c.name;
}

TEST(CIdentifier, RenamesWhatACompilerOrTheLibraryUses) {
  const struct {
    std::string name, id;
  } cases[] = {
      {"asm", "asm_"},         {"main", "main_"},     {"typeof", "typeof_"}, {"class", "class_"},
      {"and", "and_"},         {"printf", "printf_"}, {"sinf", "sinf_"},     {"csqrtl", "csqrtl_"},
      {"EOF", "EOF_"},         {"EDOM", "EDOM_"},     {"uint8_t", "uint8_t_"}, {"INT8_MAX", "INT8_MAX_"},
      {"linux", "linux_"},     {"Main", "Main"},      {"Font10", "Font10"},   {"mainly", "mainly"},
      {"string", "string_"},   {"memo", "memo_"},     {"island", "island_"},  {"total", "total_"},
      {"wcsx", "wcsx_"},       {"Island", "Island"},  {"is", "is"},           {"is_a", "is_a"},
      {"to9", "to9"},          {"LC_", "LC_"},        {"_t", "font_t_"},      {"strX", "strX"},
  };
  for (const auto& c : cases) EXPECT_EQ(CIdentifier(c.name), c.id) << c.name;
}

// Every name that a compiler or the C library already uses, renamed, and a leading digit and
// bytes outside the identifier set, give arrays that compile side by side in one file after
// every header of the C library: strict C89, GCC's and clang's own dialects (in which "asm",
// "typeof" and "linux" are taken and "main" as an object is warned of), and C++.
TEST(CIdentifier, EveryRenamedNameCompiles) {
  std::vector<std::string> names = TakenCNames();
  for (const char* other : {"_Bool", "__func__", "9 lives", "", "Caf\xE9", "EILSEQ", "SIGINT", "PRIx32", "size_t",
                            "atomic_int", "thrd_create", "string", "island", "1", "_abc", "a__b", "LC_"})
    names.push_back(other);
  // None begins with '_' or holds "__", which C and C++ keep for themselves.
  for (const std::string& name : names) {
    const std::string id = CIdentifier(name);
    EXPECT_TRUE(id[0] != '_' && id.find("__") == std::string::npos) << name << " gives " << id;
  }
  std::string arrays;
  for (const std::string& name : names) arrays += RecordAsCArray("\x01\x02", CIdentifier(name), "a name");
  const std::string c89Headers =
      "#include <assert.h>\n#include <ctype.h>\n#include <errno.h>\n#include <float.h>\n#include <limits.h>\n"
      "#include <locale.h>\n#include <math.h>\n#include <setjmp.h>\n#include <signal.h>\n#include <stdarg.h>\n"
      "#include <stddef.h>\n#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n#include <time.h>\n";
  const std::string laterHeaders =
      "#include <complex.h>\n#include <fenv.h>\n#include <inttypes.h>\n#include <iso646.h>\n"
      "#include <stdalign.h>\n#include <stdatomic.h>\n#include <stdbool.h>\n#include <stdint.h>\n"
      "#include <stdnoreturn.h>\n#include <tgmath.h>\n#include <threads.h>\n#include <uchar.h>\n"
      "#include <wchar.h>\n#include <wctype.h>\n";
  test::TempFolder folder;
  test::WriteFile(folder.File("c89.c"), c89Headers + arrays);
  test::WriteFile(folder.File("c.c"), c89Headers + laterHeaders + arrays);
  test::WriteFile(folder.File("cxx.cc"), c89Headers + "#include <stdint.h>\n#include <wchar.h>\n" + arrays);
  const struct {
    const char* compiler;
    std::vector<std::string> args;
  } builds[] = {
      {TRICHROME_GCC, {"-std=c89", "-pedantic-errors", "-Wall", "-Werror", "-c", "c89.c"}},
      {TRICHROME_GCC, {"-Wall", "-Werror", "-c", "c.c"}},
      {TRICHROME_CLANG, {"-Wall", "-Werror", "-c", "c.c"}},
      {TRICHROME_GXX, {"-std=c++23", "-Wall", "-Werror", "-c", "cxx.cc"}},
  };
  for (const auto& build : builds) {
    if (::access(build.compiler, X_OK) != 0) continue;  // not installed here
    const auto run = test::RunProcess(build.compiler, build.args, {folder.Path(), {}, {}});
    EXPECT_EQ(run.status, 0) << build.compiler << " " << build.args.back() << ":\n" << run.err.substr(0, 4000);
  }
}

TEST(RecordAsCArray, TwelveBytesALineInHex) {
  const std::string record = std::string("\x00\x01\x7F\x80\xFF", 5) + "abcdefghi*";
  EXPECT_EQ(RecordAsCArray(record, "F", "name \"x*/y\""),
            "/* name \"x* /y\" */\n"
            "const unsigned char F[15]\n"
            "#ifdef __GNUC__\n"
            "    __attribute__((aligned(2)))\n"
            "#endif\n"
            "    = {\n"
            "  0x00, 0x01, 0x7f, 0x80, 0xff, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67,\n"
            "  0x68, 0x69, 0x2a\n"
            "};\n");
}

TEST(CArrayOption, MustNotBeEmpty) {
  cli::Options o;
  std::string error;
  EXPECT_FALSE(cli::ParseOptions({"-f", "a", "-s", "10", "--c-array="}, o, error));
  EXPECT_EQ(error, "--c-array must not be empty");
  ASSERT_TRUE(cli::ParseOptions({"-f", "a", "-s", "10", "--c-array", "-"}, o, error));
  EXPECT_EQ(o.cArrayPath, "-");
}

// The bytes of a C array as RecordAsCArray writes them.
std::string ArrayBytes(const std::string& source) {
  std::string bytes;
  for (std::size_t at = source.find("{"); (at = source.find("0x", at)) != std::string::npos;
       at += 2)
    bytes += static_cast<char>(std::stoi(source.substr(at + 2, 2), nullptr, 16));
  return bytes;
}

class CArrayProcess : public testing::Test {
 protected:
  test::ProcessResult Run(const std::vector<std::string>& args) {
    return test::RunProcess(kConvert, args, {folder_.Path(), {}, {}});
  }
  test::TempFolder folder_;
};

// The array holds the database's record, and a C89 program that compiles it in with the
// handheld's renderer finds a good font in it.
TEST_F(CArrayProcess, TheFileCompilesIntoAProgramThatDrawsWithIt) {
  const auto run = Run({"-f", test::kDejaVuSans, "-s", "10", "-q", "--c-array", "font.c"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const std::string source = test::ReadFile(folder_.File("font.c"));
  const std::string database = test::ReadFile(folder_.File("DejaVuSans10.pdb"));
  ASSERT_GT(database.size(), 86u);
  EXPECT_EQ(ArrayBytes(source), database.substr(86));
  EXPECT_NE(source.find("const unsigned char DejaVuSans10TRCH[" +
                        std::to_string(database.size() - 86) + "]\n"),
            std::string::npos);

  test::WriteFile(folder_.File("main.c"),
                  "#include \"TriChromeDraw.h\"\n"
                  "extern const unsigned char DejaVuSans10TRCH[];\n"
                  "int main(void)\n{\n  TcFont font;\n"
                  "  if (TcCheckFont(DejaVuSans10TRCH, " + std::to_string(database.size() - 86) +
                  ", &font) != TC_OK) return 1;\n"
                  "  return TcTextWidth(&font, (const unsigned char *)\"Hi\", 2) > 0 ? 0 : 2;\n}\n");
  const auto build = test::RunProcess(
      TRICHROME_C_COMPILER,
      {"-std=c89", "-pedantic", "-Wall", "-Werror", "-I" TRICHROME_DEVICE_DIR, "font.c", "main.c",
       TRICHROME_DEVICE_DIR "/TriChromeDraw.c", "-o", "app"},
      {folder_.Path(), {}, {}});
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(test::RunProcess(folder_.File("app"), {}).status, 0);
}

// Built for a 68000 right after a one-byte array, in the order written, the font's array
// still starts on an even address: without its alignment it would start on an odd one.
TEST_F(CArrayProcess, TheArrayIsAlignedTo2OnA68000) {
  if (::access(TRICHROME_M68K_GCC, X_OK) != 0 || ::access(TRICHROME_M68K_NM, X_OK) != 0)
    GTEST_SKIP() << "m68k-linux-gnu-gcc is not installed; scripts/setup.sh installs it";
  const auto run = Run({"-f", test::kDejaVuSans, "-s", "8", "-n", "Font", "-q", "--c-array", "font.c"});
  ASSERT_EQ(run.status, 0) << run.err;
  test::WriteFile(folder_.File("odd.c"), "const unsigned char pad[1] = {1};\n#include \"font.c\"\n");
  ASSERT_EQ(test::RunProcess(TRICHROME_M68K_GCC, {"-m68000", "-Os", "-fno-toplevel-reorder",
                                                  "-std=c89", "-c", "odd.c", "-o", "odd.o"},
                             {folder_.Path(), {}, {}})
                .status,
            0);
  const auto symbols = test::RunProcess(TRICHROME_M68K_NM, {"odd.o"}, {folder_.Path(), {}, {}});
  ASSERT_EQ(symbols.status, 0);
  const std::size_t at = symbols.out.find(" R Font\n");
  ASSERT_NE(at, std::string::npos) << symbols.out;
  EXPECT_EQ(std::stoul(symbols.out.substr(0, at).substr(symbols.out.rfind('\n', at) + 1), nullptr, 16) % 2,
            0u)
      << symbols.out;
}

TEST_F(CArrayProcess, AKeywordAsTheNameGivesAnArrayThatCompiles) {
  const auto run = Run({"-f", test::kDejaVuSans, "-s", "8", "-n", "int", "-q", "--c-array", "int.c"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(test::ReadFile(folder_.File("int.c")).find("const unsigned char int_["),
            std::string::npos);
  const auto build = test::RunProcess(
      TRICHROME_C_COMPILER, {"-std=c89", "-pedantic", "-Wall", "-Werror", "-c", "int.c"},
      {folder_.Path(), {}, {}});
  EXPECT_EQ(build.status, 0) << build.err;
}

TEST_F(CArrayProcess, StandardOutputGetsTheArrayAndNoSummary) {
  const auto run = Run({"-f", test::kDejaVuSans, "-s", "8", "-n", "Small", "--c-array", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string database = test::ReadFile(folder_.File("DejaVuSans8.pdb"));
  EXPECT_EQ(run.out, RecordAsCArray(database.substr(86), "Small",
                                         "Font record of the database \"Small\", " +
                                             std::to_string(database.size() - 86) +
                                             " bytes, as trichrome-convert wrote it"));
}

// Standard output on a full disk: the array is lost, so the run fails, says so, and puts no
// database in place.
TEST_F(CArrayProcess, AStandardOutputThatCannotBeWrittenFails) {
  const auto run = test::RunProcess(
      "/bin/sh", {"-c", "exec \"$0\" \"$@\" >/dev/full", kConvert, "-f", test::kDejaVuSans, "-s", "8",
                  "--c-array", "-"},
      {folder_.Path(), {}, {}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "trichrome-convert: could not write to standard output\n");
  EXPECT_EQ(folder_.Entries(), std::set<std::string>{});
}

// The array and the database are put in place together or not at all.
TEST_F(CArrayProcess, AnUnwritableFileLeavesNoDatabase) {
  const auto run = Run({"-f", test::kDejaVuSans, "-s", "8", "--c-array", "missing/font.c"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "trichrome-convert: could not save missing/font.c: No such file or directory\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(folder_.Entries(), std::set<std::string>{});
}

}  // namespace
}  // namespace trichrome
