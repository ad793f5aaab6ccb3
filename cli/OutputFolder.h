// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace trichrome::cli {

// How the folder of a batch stands before any work.
enum class FolderCheck {
  Ready,          // a folder, there or made now with its parents
  NotAFolder,     // the path is a file or something else that is not a folder: bad usage
  CannotCreate,   // missing and could not be made
};

// Makes sure that `path` is a folder for a batch's databases, making it and its parents
// when missing; on anything but Ready, `error` says what is wrong in a few words.
FolderCheck PrepareOutputFolder(const std::string& path, std::string& error);

}  // namespace trichrome::cli
