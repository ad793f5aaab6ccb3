// SPDX-License-Identifier: MIT
// Writes the records that the renderer's driver draws, natively and on the 68k, into the
// folder given: the real conversion of DejaVu Sans and Liberation Serif at a few sizes and
// the hand-built letters record, one file each ("DejaVuSans10.rec").

#include <filesystem>
#include <iostream>
#include <string>

#include "ConvertedRecord.h"
#include "HandRecord.h"

int main(int argc, char** argv) {
  using namespace trichrome::test;
  if (argc != 2) {
    std::cerr << "usage: device_make_records FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::filesystem::create_directories(folder);
  WriteFile(folder + "/Letters.rec", LettersRecord());
  for (const RealFont& f : kRealFonts) {
    const std::string record = ConvertedRecord(MakeFont(f.file, f.points));
    WriteFile(folder + "/" + f.label + std::to_string(f.points) + ".rec", record);
  }
  return 0;
}
