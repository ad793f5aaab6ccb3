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
// as soon as it is made: raises FailureCode 3 with "The font record is 70,123 bytes; ..."
// when the record and strike would not fit a database record.
void CheckRecordFits(const FontRecord& record, const Bitmap& strike);

// Writes a converted font as a database file of one record: the 78-byte database header,
// the record entry, then the record (font header, glyph table, strike rows), every number
// big-endian. `databaseName` is UTF-8 and is stored in Windows-1252 whatever the code page
// of the glyphs, as the handheld's database lists expect. Only reads the record and the
// strike, which stay with the caller.
//
// All or nothing: the file at `fileName` is either the complete new database or as it was.
// Refusals touch no file and raise FailureCode 3 with their message: a strike whose height is
// not the record's ("Bad height in SaveFont"), a record over 65,535 bytes, a name outside
// the code page or over 31 bytes, a malformed SOURCE_DATE_EPOCH. A file that cannot be
// created or written raises FileError (platform/FileOutput.h).
void SaveFont(const FontRecord& record, const std::string& fileName,
              const std::string& databaseName, const Bitmap& strike);

class FileDevice;
class FileSink;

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
// temporary name and on its way to disk, through `device` (null: the file system; FileOutput).
StagedSave StageFont(const FontRecord& record, const std::string& fileName,
                     const std::string& databaseName, const Bitmap& strike,
                     FileDevice* device = nullptr);

// The same database as SaveFont writes, byte for byte, as a new vector that the caller
// owns; the same refusals, and no file.
std::vector<std::uint8_t> SaveFontToMemory(const FontRecord& record,
                                           const std::string& databaseName, const Bitmap& strike);

}  // namespace trichrome
