// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "font/FontRecord.h"
#include "pdb/FailureCodes.h"
#include "platform/Bitmap.h"

namespace trichrome {

// The record-size refusal of SaveFont on its own, for a caller that checks a conversion
// as soon as it is made: shows "The font record is 70,123 bytes; ..." and raises
// FailureCode 3 when the record and strike would not fit a database record.
void CheckRecordFits(const FontRecord& record, const Bitmap& strike);

// Writes a converted font as a database file of one record: the 78-byte database header,
// the record entry, then the record (font header, glyph table, strike rows), every number
// big-endian. `databaseName` is UTF-8 and is stored in Windows-1252 whatever the code page
// of the glyphs, as the handheld's database lists expect. Only reads the record and the
// strike, which stay with the caller.
//
// All or nothing: the file at `fileName` is either the complete new database or as it was.
// Refusals show a message, touch no file and raise FailureCode 3: a strike whose height is
// not the record's ("Bad height in SaveFont"), a record over 65,535 bytes, a name outside
// the code page or over 31 bytes, a malformed SOURCE_DATE_EPOCH. A file that cannot be
// created or written raises FileError (platform/FileOutput.h) without a message.
void SaveFont(const FontRecord& record, const std::string& fileName,
              const std::string& databaseName, const Bitmap& strike);

class FileSink;

// What a test puts between a save and the disk; empty in the product. The caller that
// saves passes it on, so that no test changes what another thread writes.
struct SaveSeams {
  // Every file written stores at most so many bytes, then fails as a full disk does.
  std::optional<std::uint64_t> failAfter;
  // Called with the complete file's path before it is read back and put in place, so that
  // a test can change it in between.
  std::function<void(const std::string& path)> beforeVerify;
};

// A database that SaveFont has written beside its target but not yet put in place. Commit
// syncs it and renames it over the target; destroyed without Commit, it is removed and the
// target stays as it was. Lets a caller go on converting while the disk catches up.
class StagedSave {
 public:
  explicit StagedSave(std::unique_ptr<FileSink> file);
  StagedSave(StagedSave&&) noexcept;
  StagedSave& operator=(StagedSave&&) noexcept;
  ~StagedSave();
  // The complete database, readable where it lies until Commit puts it in place.
  const std::string& Path() const;
  // Throws FileError as SaveFont does; at most once.
  void Commit();

 private:
  std::unique_ptr<FileSink> file_;
};

// SaveFont up to the last step: the same refusals, and the whole file written to its
// temporary name and on its way to disk. `failAfter` is a test's full disk (FileOutput).
StagedSave StageFont(const FontRecord& record, const std::string& fileName,
                     const std::string& databaseName, const Bitmap& strike,
                     std::optional<std::uint64_t> failAfter = std::nullopt);

// The same database as SaveFont writes, byte for byte, as a new vector that the caller
// owns; the same refusals, and no file.
std::vector<std::uint8_t> SaveFontToMemory(const FontRecord& record,
                                           const std::string& databaseName, const Bitmap& strike);

}  // namespace trichrome
