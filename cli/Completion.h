// SPDX-License-Identifier: MIT
#pragma once

// Shell completion made from a program's option table: the option names, and for each
// value what the shell may offer (a fixed set of words, file names or nothing). The build
// writes one script per program with trichrome-completion (cli/completion_main.cpp), so
// that a new option or a new value is offered without anyone writing it again.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/OptionTable.h"

namespace trichrome::cli {

// What the shell may offer as an option's value.
struct ValueChoices {
  bool files = false;               // file and folder names
  std::vector<std::string> words;   // a fixed set, in the order the program lists them
};

// The choices for the value of the option `longName` whose value --help calls `argument`:
// words such as "rgb|bgr" are the set; a FILE (also FILE.png, FAMILY|FILE) is a file name;
// the hinting modes, renderings and code pages are the ones the program knows. Nothing for
// a number or free text.
ValueChoices ChoicesFor(std::string_view longName, std::string_view argument);

// One option as the completion offers it.
struct CompletedOption {
  char shortName = 0;  // 0: none
  std::string longName;
  bool takesValue = false;
  ValueChoices value;
};

// The bash script for `program`: a function that fills COMPREPLY from COMP_WORDS and
// COMP_CWORD, and the `complete` line that binds it. `fileOperands`: the words that are no
// option or value are file names (else the program takes none).
std::string BashCompletionScript(std::string_view program,
                                 const std::vector<CompletedOption>& options, bool fileOperands);

// The options of a table with their value choices. Each word offered is tried on the
// option's own action: one that the program would refuse leaves `error` naming it.
template <class Target>
std::vector<CompletedOption> CompletedOptions(std::span<const OptionGroup<Target>> groups,
                                              std::string& error) {
  std::vector<CompletedOption> options;
  for (const OptionGroup<Target>& group : groups) {
    for (const OptionRow<Target>& row : group.rows) {
      CompletedOption option{row.shortName, row.longName, row.argument != nullptr, {}};
      if (row.argument) option.value = ChoicesFor(row.longName, row.argument);
      for (const std::string& word : option.value.words) {
        Target target{};
        std::string refused;
        if (!row.apply(target, word, refused)) {
          error = "--" + option.longName + " " + word + " is offered but refused: " + refused;
        }
      }
      options.push_back(std::move(option));
    }
  }
  return options;
}

}  // namespace trichrome::cli
