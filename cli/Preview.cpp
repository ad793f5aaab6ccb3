#include "cli/Preview.h"

#include <optional>
#include <string>

#include "cli/Convert.h"
#include "platform/CodePage.h"
#include "platform/FileOutput.h"
#include "preview/MagnifiedRows.h"
#include "preview/Paint.h"
#include "preview/SampleText.h"

namespace trichrome::cli {
namespace {

// The text in the font's code page; what it cannot hold is said on `err`.
std::string PreviewCodes(const PreviewOptions& options, const CodePage& codePage,
                         const FontRecord& record, std::string_view program, Output& err) {
  const preview::EncodedText text = preview::EncodeText(
      options.text.value_or(preview::kDefaultSampleText), codePage, record.header.defaultChar);
  if (text.unheld > 0) {
    err << program << ": the preview text holds " << text.unheld
        << (text.unheld == 1 ? " character" : " characters") << " that " << codePage.Name()
        << " cannot hold, drawn as the default character\n";
  }
  return text.codes;
}

}  // namespace

int WritePreview(const PreviewOptions& options, const CodePage& codePage, const FontRecord& record,
                 const Bitmap& strike, bool quiet, std::string_view program, Output& out,
                 Output& err) {
  const std::string& path = *options.path;
  const preview::PaintStyle style{
      options.order, options.inverse ? preview::kWhiteOnBlack : preview::kBlackOnWhite};
  preview::RgbImage device;
  std::optional<preview::MagnifiedRows> rows;
  try {
    const std::string codes = PreviewCodes(options, codePage, record, program, err);
    device = preview::PaintText(record, strike, codes, style);
    rows.emplace(device, options.zoom, options.order);
  } catch (const preview::PreviewTooLarge& error) {
    err << program << ": could not draw the preview: " << error.what() << '\n';
    return kExitFailure;
  }
  try {
    // Colour-mapped (a preview has at most eight colours) and made row by row as it is
    // encoded, so that a magnified preview is never held whole.
    preview::WritePng(path, *rows);
  } catch (const FileError& error) {
    err << program << ": could not save the preview " << path << ": " << error.Reason() << '\n';
    return kExitFailure;
  }
  if (!quiet) {
    out << path << ": preview " << rows->Width() << " x " << rows->Height() << " pixels\n";
  }
  return kExitSuccess;
}

}  // namespace trichrome::cli
