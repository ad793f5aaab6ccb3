// SPDX-License-Identifier: MIT
#pragma once

#include "cli/Output.h"
#include <string>
#include <string_view>

#include "cli/Options.h"
#include "font/FontRecord.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "preview/PreviewFile.h"

namespace trichrome::cli {

// The preview that the options ask for, as the conversion service takes it.
preview::PreviewRequest PreviewRequestOf(const PreviewOptions& options);

// The line that says how many characters of the preview text the code page cannot hold;
// empty when it holds them all.
std::string UnheldLine(int unheld, const CodePage& codePage, std::string_view program);

// Draws the preview that `options` asks for from the converted record and strike and
// writes it as a PNG file, the text encoded in `codePage`, the code page of the record's
// glyph table. Characters of the text that the code page cannot hold are
// counted in a line on `err`; a failure is a last line on `err` that says what failed. Each
// line on `err` starts with `program`, the name of the program that draws it.
// Unless quiet, a line with the file's size in pixels goes to `out`. Returns an exit status.
int WritePreview(const PreviewOptions& options, const CodePage& codePage, const FontRecord& record,
                 const Bitmap& strike, bool quiet, std::string_view program, Output& out,
                 Output& err);

}  // namespace trichrome::cli
