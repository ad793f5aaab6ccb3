// SPDX-License-Identifier: MIT
#include "cli/Reader.h"

#include <exception>
#include <optional>

#include "cli/Convert.h"
#include "cli/ReaderOptions.h"
#include "cli/ReaderReport.h"
#include "cli/Preview.h"
#include "pdb/LoadFont.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/OutputGuard.h"
#include "platform/PrintableText.h"

#ifndef TRICHROME_VERSION
#define TRICHROME_VERSION "unknown"
#endif

namespace trichrome::cli {
namespace {

// Reads one file; nothing when it was refused, its message then in `message`.
std::optional<LoadedFont> Read(const std::string& file, bool record, std::string& message) {
  try {
    return LoadFontFile(file, record ? FontFileKind::record : FontFileKind::either);
  } catch (const FailureCode& refused) {
    // The reader's own message, the last of its chain.
    if (!refused.messages.empty()) message = refused.messages.back();
    return std::nullopt;
  } catch (const std::exception& unexpected) {
    // Running out of memory, say: still a message and a failing status.
    message = file + ": " + unexpected.what();
    return std::nullopt;
  }
}

// The preview must not replace a database being read.
bool RefuseSharedFile(const ReaderOptions& options, Output& err) {
  if (!options.preview.path) return false;
  std::vector<NamedFile> inputs;
  for (const std::string& file : options.files) inputs.push_back({file, "the database being read"});
  const std::optional<SharedFile> shared = FindSharedFile(inputs, {{*options.preview.path, "the preview"}});
  if (!shared) return false;
  err << kReaderProgram << ": " << SharedFileRefusal(*shared) << '\n';
  return true;
}

int Report(const ReaderOptions& options, Output& out, Output& err) {
  if (RefuseSharedFile(options, err)) return kExitFailure;
  int status = kExitSuccess;
  if (options.json) out << "[";
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    const std::string& file = options.files[i];
    std::string message;
    const std::optional<LoadedFont> font = Read(file, options.record, message);
    if (!font) {
      // The message quotes the file's name as given.
      err << kReaderProgram << ": " << Printable(message) << '\n';
      status = kExitFailure;
    }
    if (options.json) {
      out << (i == 0 ? "" : ",") << "\n  ";
      font ? WriteJsonReport(out, file, *font, options.glyphs)
           : WriteJsonRefusal(out, file, message);
    } else if (font) {
      WriteTextReport(out, file, *font, options.glyphs);
    }
    if (font && options.preview.path &&
        // A database does not say its code page; the text is read as Windows-1252.
        WritePreview(options.preview, Windows1252(), font->record, font->strike, options.json, kReaderProgram,
                     out, err) !=
            kExitSuccess) {
      status = kExitFailure;
    }
  }
  if (options.json) out << "\n]\n";
  if (!FlushedStandardOutput(out, err, kReaderProgram)) return kExitFailure;
  return status;
}

}  // namespace

int RunReader(const std::vector<std::string>& args, Output& out, Output& err) {
  ReaderOptions options;
  std::string error;
  if (!ParseReaderOptions(args, options, error)) {
    err << ReaderUsageFailure(error);
    return kExitUsage;
  }
  if (options.help) {
    out << ReaderHelpText();
    return kExitSuccess;
  }
  if (options.version) {
    out << kReaderProgram << ' ' << TRICHROME_VERSION << '\n';
    return kExitSuccess;
  }
  return Report(options, out, err);
}

}  // namespace trichrome::cli
