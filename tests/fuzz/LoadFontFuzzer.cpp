// SPDX-License-Identifier: MIT
// Arbitrary bytes as a font database and as a bare record. LoadFont must refuse them with its
// failure code or accept them; what it accepts must save again and read back equal.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "pdb/CompareFont.h"
#include "pdb/LoadFont.h"
#include "pdb/SaveFont.h"
#include "platform/Failure.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("SOURCE_DATE_EPOCH", "0", 1);
  return 0;
}

namespace {

// Reads the bytes as `kind`; what is accepted must save as a database and read back equal.
void ReadAndSaveAgain(const std::uint8_t* data, std::size_t size, trichrome::FontFileKind kind) {
  trichrome::LoadedFont font;
  try {
    font = trichrome::LoadFontFromMemory(std::span(data, size), {}, kind);
  } catch (const trichrome::FailureCode& failure) {
    if (failure.value != trichrome::kLoadFontFailed) std::abort();
    return;
  }
  // Every database or bare record that LoadFont accepts is one that SaveFont can write again.
  const std::vector<std::uint8_t> saved =
      trichrome::SaveFontToMemory(font.record, "Fuzz", font.strike);
  const trichrome::LoadedFont again = trichrome::LoadFontFromMemory(saved);
  if (trichrome::FirstDifference(font.record, font.strike, again.record, again.strike))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadAndSaveAgain(data, size, trichrome::FontFileKind::database);
  // The same bytes as a bare record, and past a database's headers as one.
  ReadAndSaveAgain(data, size, trichrome::FontFileKind::record);
  if (size > 86) ReadAndSaveAgain(data + 86, size - 86, trichrome::FontFileKind::either);
  return 0;
}
