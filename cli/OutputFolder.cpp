// SPDX-License-Identifier: MIT
#include "cli/OutputFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/PathNames.h"

namespace trichrome::cli {
namespace {

// Makes the folder `path` and those of its parents that are missing. Returns 0, or the
// system's error number of what failed (ENOTDIR when a parent is a file).
int MakeFolders(const std::string& path) {
  if (path.empty()) return EINVAL;
  std::vector<std::string> missing;  // the innermost first
  std::string folder = path;
  if (FileName(folder).empty() && folder.find_first_not_of('/') != std::string::npos) {
    folder = ParentPath(folder);  // "a/b/" is the folder "a/b"
  }
  while (true) {
    const std::string name = FileName(folder);
    if (name != "." && name != "..") {
      missing.push_back(folder);
      if (missing.size() > 1000) return ENAMETOOLONG;
    }
    folder = ParentPath(folder);
    if (folder.empty()) break;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return ENOTDIR;
      break;
    }
    if (errno == EOVERFLOW) return EOVERFLOW;
    if (errno != ENOENT && errno != ENOTDIR) break;  // mkdir below says what is wrong
  }
  for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
    if (::mkdir(at->c_str(), 0777) == 0) continue;
    const int failure = errno;
    struct stat st {};
    if (failure == EEXIST && ::stat(at->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    return failure;
  }
  return 0;
}

}  // namespace

FolderCheck PrepareOutputFolder(const std::string& path, std::string& error) {
  struct stat st {};
  const bool there = ::stat(path.c_str(), &st) == 0;
  if (there && S_ISDIR(st.st_mode)) return FolderCheck::Ready;
  if (there || errno == EOVERFLOW) {
    error = "--output '" + path + "' is not a folder; with a list of sizes it names the folder to write to";
    return FolderCheck::NotAFolder;
  }
  // A path that cannot be looked at (a folder on it that may not be searched) is not made.
  int failure = errno == ENOENT || errno == ENOTDIR ? MakeFolders(path) : errno;
  if (failure == 0 && ::stat(path.c_str(), &st) != 0) failure = errno;
  if (failure != 0 || !S_ISDIR(st.st_mode)) {
    error = "could not make the folder " + path + ": " +
            (failure != 0 ? std::generic_category().message(failure) : "not a folder");
    return FolderCheck::CannotCreate;
  }
  return FolderCheck::Ready;
}

}  // namespace trichrome::cli
