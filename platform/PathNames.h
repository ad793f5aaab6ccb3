// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace trichrome {

// The parts of a path as std::filesystem::path names them, worked out on the string alone
// (the programs link no std::filesystem, whose path type brings the C++ streams' locale set-up
// into every process):
// the folder part, without the last name and the slashes before it: "a/b" gives "a", "a/b/"
// gives "a/b", "/a" gives "/", "a" gives "", and a path of slashes alone stays as it is.
std::string ParentPath(std::string_view path);

// The last name: "a/b" gives "b", "a/b/" and "/" give "".
std::string FileName(std::string_view path);

}  // namespace trichrome
