// SPDX-License-Identifier: MIT
#include "platform/PathNames.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace trichrome {
namespace {

// The programs split paths without std::filesystem; every spelling gives its parts.
TEST(PathNames, SplitAsTheStandardPathDoes) {
  for (const char* path : {"", "/", "//", "///", "a", "a/", "a//", "/a", "//a", "/a/", "a/b", "a//b", "a/b/",
                           "./a", "a/.", "../x", "/a/b/c.pdb", ".", "..", "a/./", "x//y//", "/.", "//a//b"}) {
    const std::filesystem::path standard(path);
    EXPECT_EQ(ParentPath(path), standard.parent_path().string()) << path;
    EXPECT_EQ(FileName(path), standard.filename().string()) << path;
  }
}

}  // namespace
}  // namespace trichrome
