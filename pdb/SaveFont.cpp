// SPDX-License-Identifier: MIT
#include "pdb/SaveFont.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "pdb/DatabaseFormat.h"
#include "pdb/DatabaseLayout.h"
#include "pdb/DatabaseName.h"
#include "pdb/FieldWriter.h"
#include "pdb/FileSink.h"
#include "pdb/NumberText.h"
#include "pdb/SaveTime.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"

namespace trichrome {
namespace {

void CheckHeight(const FontRecord& record, const Bitmap& strike) {
  if (strike.Height() != record.header.height) {
    throw Failure(FailureKind::Internal, kSaveFontFailed, "Bad height in SaveFont");
  }
}

// recordSize is a 16-bit field: a larger record could not state its own size.
void CheckRecordSize(std::size_t recordSize) {
  if (recordSize > kMaxRecordSize) {
    throw LimitFailure(FormatLimit::RecordBytes, static_cast<long long>(recordSize), kSaveFontFailed,
                       "The font record is " + WithThousands(recordSize) +
                           " bytes; a font database record holds at most " + WithThousands(kMaxRecordSize) +
                           ". Choose a smaller size.");
  }
}

// The database header as SaveFont writes it: everything zero but the name, the version,
// the dates, the codes and the one record.
DatabaseHeader MakeDatabaseHeader(const std::string& name, std::uint32_t time) {
  DatabaseHeader header{};
  name.copy(header.name, sizeof header.name - 1);
  header.version = 0x0100;
  header.creationDate = header.modificationDate = header.lastBackupDate = time;
  std::memcpy(header.type, kDatabaseTypeCreator, sizeof header.type);
  std::memcpy(header.creator, kDatabaseTypeCreator, sizeof header.creator);
  header.numRecords = 1;
  return header;
}

// The rows follow one another without filler, whatever the strike's own row padding.
void WriteStrikeRows(FieldWriter& out, const Bitmap& strike, std::size_t rowBytes) {
  for (int row = 0; row < strike.Height(); ++row) out.Bytes(strike.ScanLine(row), rowBytes);
}

// What SaveFont checks before anything is written, and the bytes that follow from it.
struct CheckedSave {
  std::string name;  // the database name in the font's code page
  std::uint32_t time;
  std::size_t recordSize;
  std::size_t rowBytes;
};

CheckedSave CheckSave(const FontRecord& record, const std::string& databaseName,
                      const Bitmap& strike) {
  const std::size_t rowBytes = RowBytes(strike.Width());
  CheckHeight(record, strike);
  const std::size_t recordSize = RecordSize(record, strike);
  CheckRecordSize(recordSize);
  std::string name = EncodeDatabaseName(databaseName, Windows1252());
  const std::uint32_t time = SaveTime();
  return {std::move(name), time, recordSize, rowBytes};
}

void WriteDatabase(ByteSink& sink, const FontRecord& record, const Bitmap& strike,
                   const CheckedSave& save) {
  FieldWriter out(sink);
  out.Fields<DatabaseHeader>(kDatabaseHeaderFields, MakeDatabaseHeader(save.name, save.time));
  // The record follows this entry directly; attributes and uniqueID stay 0.
  out.Fields<RecordEntry>(kRecordEntryFields, RecordEntry{kRecordFileOffset, 0, 0});
  // The header as the record holds it, but for the two numbers that only the file knows.
  FontHeader header = record.header;
  header.recordSize = static_cast<std::uint16_t>(save.recordSize);
  header.rowBytes = static_cast<std::uint16_t>(save.rowBytes);
  out.Fields<FontHeader>(kFontHeaderFields, header);
  for (const GlyphEntry& entry : record.entries) out.Fields<GlyphEntry>(kGlyphEntryFields, entry);
  WriteStrikeRows(out, strike, save.rowBytes);
}

}  // namespace

void CheckRecordFits(const FontRecord& record, const Bitmap& strike) {
  CheckRecordSize(RecordSize(record, strike));
}

StagedSave::StagedSave(std::unique_ptr<FileSink> file) : file_(std::move(file)) {}
StagedSave::StagedSave(StagedSave&&) noexcept = default;
StagedSave& StagedSave::operator=(StagedSave&&) noexcept = default;
StagedSave::~StagedSave() = default;

const std::string& StagedSave::Path() const {
  if (!file_) throw std::logic_error("StagedSave::Path after Commit");
  return file_->TemporaryPath();
}

void StagedSave::Commit() {
  if (!file_) throw std::logic_error("StagedSave::Commit called twice");
  std::exchange(file_, nullptr)->Commit();
}

StagedSave StageFont(const FontRecord& record, const std::string& fileName,
                     const std::string& databaseName, const Bitmap& strike,
                     FileDevice* device) {
  const CheckedSave save = CheckSave(record, databaseName, strike);
  auto file = std::make_unique<FileSink>(fileName, device);
  WriteDatabase(*file, record, strike, save);
  file->StartSync();
  return StagedSave(std::move(file));
}

void SaveFont(const FontRecord& record, const std::string& fileName,
              const std::string& databaseName, const Bitmap& strike) {
  StageFont(record, fileName, databaseName, strike).Commit();
}

std::vector<std::uint8_t> SaveFontToMemory(const FontRecord& record,
                                           const std::string& databaseName,
                                           const Bitmap& strike) {
  const CheckedSave save = CheckSave(record, databaseName, strike);
  MemorySink memory;
  WriteDatabase(memory, record, strike, save);
  return memory.Take();
}

}  // namespace trichrome
