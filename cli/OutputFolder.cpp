#include "cli/OutputFolder.h"

#include <filesystem>
#include <system_error>

namespace trichrome::cli {

FolderCheck PrepareOutputFolder(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return FolderCheck::Ready;
  if (fs::exists(status)) {
    error = "--output '" + path + "' is not a folder; with a list of sizes it names the folder to write to";
    return FolderCheck::NotAFolder;
  }
  fs::create_directories(path, ec);
  if (ec || !fs::is_directory(path, ec)) {
    error = "could not make the folder " + path + ": " + (ec ? ec.message() : "not a folder");
    return FolderCheck::CannotCreate;
  }
  return FolderCheck::Ready;
}

}  // namespace trichrome::cli
