// SPDX-License-Identifier: MIT
#include "platform/OutputGuard.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/PathNames.h"
#include "platform/PrintableText.h"

namespace trichrome {
namespace {

// What makes a file the same file: its device and inode, or, for a file yet to be made,
// its folder's and the name it will have there.
struct Identity {
  dev_t device;
  ino_t inode;
  std::string name;  // empty for an existing file
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const std::string& path) {
  if (path.empty()) return std::nullopt;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return Identity{st.st_dev, st.st_ino, {}};
  if (errno != ENOENT) return std::nullopt;
  const std::string parent = ParentPath(path);
  const std::string folder = parent.empty() ? "." : parent;
  if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
  return Identity{st.st_dev, st.st_ino, FileName(path)};
}

}  // namespace

std::optional<SharedFile> FindSharedFile(const std::vector<NamedFile>& inputs,
                                         const std::vector<NamedFile>& outputs) {
  std::vector<std::pair<Identity, const NamedFile*>> seen;
  for (const NamedFile& input : inputs) {
    if (const auto id = IdentityOf(input.path)) seen.emplace_back(*id, &input);
  }
  for (const NamedFile& output : outputs) {
    const auto id = IdentityOf(output.path);
    if (!id) continue;
    for (const auto& [other, file] : seen) {
      if (other == *id) return SharedFile{output, *file};
    }
    seen.emplace_back(*id, &output);
  }
  return std::nullopt;
}

std::string SharedFileRefusal(const SharedFile& shared) {
  return "will not write " + shared.output.role + " " + Printable(shared.output.path) +
         ": it is the same file as " + shared.other.role + " " + Printable(shared.other.path);
}

}  // namespace trichrome
