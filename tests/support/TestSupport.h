// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/Font.h"

namespace trichrome::test {

// The folder of the fixture fonts, build/tests/fixtures: beside the folder of every test
// program (build/tests/AREA/), found from the running program rather than compiled in, so
// that no build path is in the tests' objects and a compiler cache shares them between
// checkouts.
inline const std::string& FixtureDir() {
  static const std::string dir =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "fixtures")
          .string();
  return dir;
}

// A fixture font made by tests/fixtures/make_fixtures.py.
inline std::string FixtureFont(const std::string& file) { return FixtureDir() + "/" + file; }

// A font of the given family or file, size in points and style bits, at 96 ppi.
inline Font MakeFont(const std::string& name, int size, std::uint8_t style = 0) {
  Font f;
  f.Name = name;
  f.Size = size;
  f.Style = style;
  return f;
}

inline const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* kLiberationSerif = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";

}  // namespace trichrome::test
