// SPDX-License-Identifier: MIT
#include "cli/Preview.h"

#include <optional>
#include <string>

#include "cli/Convert.h"
#include "platform/CodePage.h"
#include "platform/FileOutput.h"
#include "platform/PrintableText.h"
#include "preview/PreviewFile.h"
#include "preview/RgbImage.h"

namespace trichrome::cli {

preview::PreviewRequest PreviewRequestOf(const PreviewOptions& options) {
  return {*options.path, options.text, options.zoom, options.order, options.inverse, options.filtered};
}

std::string UnheldLine(int unheld, const CodePage& codePage, std::string_view program) {
  if (unheld == 0) return {};
  return std::string(program) + ": the preview text holds " + std::to_string(unheld) +
         (unheld == 1 ? " character" : " characters") + " that " + codePage.Name() +
         " cannot hold, drawn as the default character\n";
}

int WritePreview(const PreviewOptions& options, const CodePage& codePage, const FontRecord& record,
                 const Bitmap& strike, bool quiet, std::string_view program, Output& out,
                 Output& err) {
  const preview::PreviewRequest request = PreviewRequestOf(options);
  const std::string& path = request.path;
  preview::StagedPreview staged;
  try {
    const preview::EncodedText text = preview::PreviewText(request, codePage, record);
    err << UnheldLine(text.unheld, codePage, program);
    staged = preview::StagePreview(request, text.codes, record, strike);
    staged.file->Commit();
  } catch (const preview::PreviewTooLarge& error) {
    err << program << ": could not draw the preview: " << error.what() << '\n';
    return kExitFailure;
  } catch (const Failure& error) {
    err << program << ": could not save the preview " << Printable(path) << ": " << error.reason << '\n';
    return kExitFailure;
  }
  if (!quiet) {
    out << Printable(path) << ": preview " << staged.width << " x " << staged.height << " pixels\n";
  }
  return kExitSuccess;
}

}  // namespace trichrome::cli
