// SPDX-License-Identifier: MIT
#include "WindowTestMain.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace trichrome::test {
namespace {

std::map<std::string, WindowTestRun>& Registry() {
  static std::map<std::string, WindowTestRun> registry;
  return registry;
}

}  // namespace

bool RegisterWindowTest(const char* name, WindowTestRun run) {
  Registry().emplace(name, run);
  return true;
}

}  // namespace trichrome::test

int main(int argc, char** argv) {
  const auto& registry = trichrome::test::Registry();
  const auto found = argc > 1 ? registry.find(argv[1]) : registry.end();
  if (found == registry.end()) {
    std::fprintf(stderr, "usage: %s CLASS [QTest options]\nclasses:", argv[0]);
    for (const auto& entry : registry) std::fprintf(stderr, " %s", entry.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  // The class's name gives way to the program's, so QTest sees its usual arguments.
  argv[1] = argv[0];
  return found->second(argc - 1, argv + 1);
}
