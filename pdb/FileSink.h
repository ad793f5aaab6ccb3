// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pdb/ByteSink.h"
#include "platform/FileOutput.h"

namespace trichrome {

// A database file written all or nothing through FileOutput: the target changes only on
// Commit. Throws FileError as FileOutput does.
class FileSink final : public ByteSink {
 public:
  // Creates the temporary file beside `path`, its bytes through `device` (FileOutput).
  explicit FileSink(std::string path, FileDevice* device = nullptr) : file_(std::move(path), device) {}
  // Buffered; throws FileError as FileOutput::Write does.
  void Write(const void* data, std::size_t size) override { file_.Write(data, size); }
  // Starts the complete file on its way to disk (FileOutput::StartSync).
  void StartSync() { file_.StartSync(); }
  // Where the file lies until Commit (FileOutput::TemporaryPath).
  const std::string& TemporaryPath() const { return file_.TemporaryPath(); }
  // Puts the complete file in place of the target.
  void Commit() { file_.Commit(); }

 private:
  FileOutput file_;
};

}  // namespace trichrome
