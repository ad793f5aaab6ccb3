// SPDX-License-Identifier: MIT
#include "cli/Run.h"

#include <exception>
#include <new>

#include "cli/Batch.h"
#include "cli/Convert.h"
#include "cli/Options.h"
#include "platform/PrintableText.h"

#ifndef TRICHROME_VERSION
#define TRICHROME_VERSION "unknown"
#endif

namespace trichrome::cli {

int Run(const std::vector<std::string>& args, Output& out, Output& err, FileDevice* device) {
  Options options;
  std::string error;
  if (!ParseOptions(args, options, error)) {
    err << UsageFailure(error);
    return kExitUsage;
  }
  options.device = device;
  if (options.help) {
    out << HelpText();
    return kExitSuccess;
  }
  if (options.version) {
    out << kConvertProgram << ' ' << TRICHROME_VERSION << '\n';
    return kExitSuccess;
  }
  try {
    return options.batch ? ConvertBatch(options, out, err) : Convert(options, out, err);
  } catch (const std::bad_alloc&) {
    err << kConvertProgram << ": there is not enough memory to convert " << Printable(options.font.Name) << '\n';
    return kExitFailure;
  } catch (const std::exception& unexpected) {
    // Running out of memory, say: still a clear line and a failing status.
    err << kConvertProgram << ": " << unexpected.what() << '\n';
    return kExitFailure;
  }
}

}  // namespace trichrome::cli
