// SPDX-License-Identifier: MIT
// Arbitrary bytes as a font file, opened from memory and taken through the whole
// conversion and SaveFont into memory, then read back by LoadFont, which must accept what
// SaveFont wrote and find it equal.
//
// The first two bytes choose the conversion: byte 0 the size (1 to 48 points), byte 1 the
// style and hinting; the rest is the font file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "font/WriteFont.h"
#include "pdb/CompareFont.h"
#include "pdb/LoadFont.h"
#include "pdb/SaveFont.h"
#include "platform/Bitmap.h"
#include "platform/Failure.h"
#include "platform/FontFace.h"

namespace {

trichrome::Font FontFromInput(const std::uint8_t* data) {
  trichrome::Font font;
  font.Name = "fuzz input";
  font.Size = 1 + data[0] % 48;
  font.Style = static_cast<std::uint8_t>(data[1] & (trichrome::fsBold | trichrome::fsItalic));
  const int hinting = (data[1] >> 2) % 3;
  font.hinting = hinting == 0   ? trichrome::Hinting::Native
                 : hinting == 1 ? trichrome::Hinting::Auto
                                : trichrome::Hinting::None;
  return font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const trichrome::Font font = FontFromInput(data);
  trichrome::Bitmap strike;
  trichrome::FontRecordPtr record;
  try {
    const trichrome::FontFacePtr face =
        trichrome::OpenFontFaceFromMemory(std::vector<std::uint8_t>(data + 2, data + size), font);
    record = trichrome::WriteFont(face, font, strike);
  } catch (const trichrome::FailureCode&) {
    return 0;
  } catch (const trichrome::BitmapError&) {
    return 0;
  }
  record->header.reserved = 0;
  std::vector<std::uint8_t> saved;
  try {
    saved = trichrome::SaveFontToMemory(*record, "Fuzz", strike);
  } catch (const trichrome::FailureCode&) {
    return 0;  // a record over 65,535 bytes, refused with its message
  }
  // LoadFont refusing what SaveFont wrote, or reading back something else, is a fault;
  // both end the run through the uncaught failure or the abort.
  const trichrome::LoadedFont loaded = trichrome::LoadFontFromMemory(saved);
  if (trichrome::FirstDifference(*record, strike, loaded.record, loaded.strike)) std::abort();
  return 0;
}
