// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trichrome {

// A file that a command reads or writes: the path as the user gave it, and what the file
// is to the command, worded for a refusal ("the preview", "the font file").
struct NamedFile {
  std::string path;
  std::string role;
};

// An output that would replace an input of the same command or another of its outputs.
struct SharedFile {
  NamedFile output;
  NamedFile other;  // the input or the earlier output that is the same file
};

// The one check of a command's files, made before any work: the first output that is the
// same file as an input or as an earlier output, compared by device and inode, so that
// links, "..", and two spellings of one path are caught. An output that does not exist yet
// is known by its folder's device and inode and its own name. Paths that cannot be looked
// at (a folder that does not exist) are left to the writer, which refuses them itself.
std::optional<SharedFile> FindSharedFile(const std::vector<NamedFile>& inputs,
                                         const std::vector<NamedFile>& outputs);

// "will not write the preview a.png: it is the same file as the font file a.ttf".
std::string SharedFileRefusal(const SharedFile& shared);

}  // namespace trichrome
