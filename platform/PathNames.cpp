// SPDX-License-Identifier: MIT
#include "platform/PathNames.h"

namespace trichrome {

std::string ParentPath(std::string_view path) {
  const std::size_t firstName = path.find_first_not_of('/');
  if (firstName == std::string_view::npos) return std::string(path);  // "", "/", "//"
  std::string_view parent = path;
  if (parent.back() != '/') {
    const std::size_t slash = parent.rfind('/');
    if (slash == std::string_view::npos) return {};  // one name
    parent = parent.substr(0, slash + 1);
  }
  // The slashes that end it go, but a root stays "/".
  const std::size_t lastKept = parent.find_last_not_of('/');
  if (lastKept == std::string_view::npos) return "/";
  return std::string(parent.substr(0, lastKept + 1));
}

std::string FileName(std::string_view path) {
  if (path.empty() || path.back() == '/') return {};
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace trichrome
