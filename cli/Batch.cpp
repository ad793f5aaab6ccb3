// SPDX-License-Identifier: MIT
#include "cli/Batch.h"

#include <string>
#include <vector>

#include "cli/Convert.h"
#include "cli/InOrderJobs.h"
#include "cli/OutputFolder.h"
#include "platform/FontFace.h"
#include "platform/PrintableText.h"

namespace trichrome::cli {

int ConvertBatch(const Options& options, Output& out, Output& err) {
  const std::string folder = options.outputPath.value_or("");
  if (!folder.empty()) {
    std::string error;
    const FolderCheck check = PrepareOutputFolder(folder, error);
    if (check == FolderCheck::NotAFolder) {
      err << UsageFailure(error);
      return kExitUsage;
    }
    if (check == FolderCheck::CannotCreate) {
      err << kConvertProgram << ": " << Printable(error) << '\n';
      return kExitFailure;
    }
  }
  const std::vector<int>& sizes = options.sizes;
  const unsigned threads = BatchThreads(sizes.size());
  // One face per worker, each opened on the thread that uses it, then sized for each of
  // its jobs; fontconfig resolves a family on every thread alike. Each database is put in
  // place in its job's finish, on this thread, as the workers go on converting.
  std::vector<FontFacePtr> faces(threads);
  std::vector<int> failedSizes;
  std::size_t delivered = 0;
  RunJobsInOrder(
      sizes.size(), threads,
      [&](std::size_t i, unsigned worker) {
        Font font = options.font;
        font.Size = sizes[i];
        if (!faces[worker]) faces[worker] = OpenFontFace(font);
        return ConvertOne(options, font, {std::nullopt, folder}, faces[worker], FinishAt::Later);
      },
      [&](const JobOutput& output) {
        // What a conversion said on the way, its warnings, comes before its summary, as it
        // does for a single conversion.
        err << output.err;
        err.Flush();
        out << output.out;
        out.Flush();
        if (output.failed) failedSizes.push_back(sizes[delivered]);
        ++delivered;
      });
  if (failedSizes.empty()) {
    // Every database is in place; only their summaries may be lost.
    const std::string saved = std::to_string(sizes.size()) + " databases";
    return SummaryWritten(out, err, saved, true) ? kExitSuccess : kExitSummaryLost;
  }
  FlushedStandardOutput(out, err);
  std::string list;
  for (int size : failedSizes) list += (list.empty() ? "" : ", ") + std::to_string(size);
  err << kConvertProgram << ": " << failedSizes.size() << " of " << sizes.size() << " sizes failed: " << list
      << '\n';
  return kExitFailure;
}

}  // namespace trichrome::cli
