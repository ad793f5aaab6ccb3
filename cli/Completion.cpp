// SPDX-License-Identifier: MIT
#include "cli/Completion.h"

#include "platform/CodePageChoices.h"
#include "platform/Font.h"
#include "quality/Rendering.h"

namespace trichrome::cli {
namespace {

// "rgb|bgr": words in lower case between bars, which the option takes as they stand (a
// placeholder such as FAMILY|FILE is in capitals).
std::vector<std::string> LiteralWords(std::string_view argument) {
  // Starts with one empty word, so each bar opens the next: "rgb|bgr" fills "rgb", then "bgr".
  std::vector<std::string> words(1);
  for (const char c : argument) {
    if (c == '|') {
      words.emplace_back();
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') {
      words.back() += c;
    } else {
      // One character outside the set rejects the whole text, so "FAMILY|FILE" ends at its first
      // letter.
      return {};
    }
  }
  for (const std::string& word : words) {
    // A leading, trailing or doubled bar leaves an empty word, and the text is then not a list of
    // choices.
    if (word.empty()) return {};
  }
  // A single word offers no choice, so it counts as a description of the value.
  return words.size() > 1 ? words : std::vector<std::string>{};
}

// The option's names as a case pattern: "-f|--font".
std::string Pattern(const CompletedOption& option) {
  // The bar separates alternatives in a shell case branch; the caller turns it into a space where
  // it needs a plain list.
  std::string pattern = option.shortName ? std::string("-") + option.shortName + "|" : "";
  return pattern + "--" + option.longName;
}

// The result goes unquoted into a shell for loop, so a word with a space in it would be read as
// two.
std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text.append(text.empty() ? "" : " ").append(word);
  return text;
}

// The shell's name for the function: _trichrome_convert for trichrome-convert.
std::string FunctionName(std::string_view program) {
  std::string name = "_";
  for (const char c : program) name += c == '-' ? '_' : c;
  return name;
}

}  // namespace

// Three options take their words from the program's own names for the values; the rest are judged
// by their argument text. "rgb|bgr" gives two words, "FAMILY|FILE" gives no words but sets files,
// and a text with neither leaves both unset, so nothing is offered.
ValueChoices ChoicesFor(std::string_view longName, std::string_view argument) {
  ValueChoices choices;
  if (longName == "hinting") {
    for (const Hinting h : {Hinting::Native, Hinting::Auto, Hinting::None}) {
      choices.words.emplace_back(HintingName(h));
    }
  } else if (longName == "render") {
    for (const quality::Rendering r : {quality::Rendering::FreeType, quality::Rendering::Eye}) {
      choices.words.emplace_back(quality::RenderingName(r));
    }
  } else if (longName == "charset") {
    for (const CodePageChoice& choice : OfferedCodePages()) choices.words.emplace_back(choice.name);
  } else {
    choices.words = LiteralWords(argument);
    choices.files = choices.words.empty() && argument.find("FILE") != std::string_view::npos;
  }
  return choices;
}

// Sorts the options that take a value into three kinds, fixed words, files and free text, then
// writes the function from top to bottom: find the current and previous word, complete a value,
// then option names, then operands.
std::string BashCompletionScript(std::string_view program,
                                 const std::vector<CompletedOption>& options, bool fileOperands) {
  const std::string function = FunctionName(program);
  std::string fileOptions, freeOptions, names;
  std::string sets;  // a case branch for each option with a fixed set of words
  for (const CompletedOption& option : options) {
    names.append(names.empty() ? "" : " ").append(Pattern(option));
    if (!option.takesValue) continue;
    std::string& list = option.value.files ? fileOptions : freeOptions;
    if (!option.value.words.empty()) {
      // Both sides are lowered for the comparison, but the word is offered in its own spelling:
      // "BG" brings up "bgr". The quotes around the typed part keep a * in it from acting as a
      // pattern.
      sets += "    " + Pattern(option) + ")\n      for word in " + Join(option.value.words) +
              "; do\n        [[ ${word,,} == \"${cur,,}\"* ]] && COMPREPLY+=(\"$word\")\n"
              "      done\n      return 0 ;;\n";
    } else {
      // Options of one kind share a single branch, their patterns joined by bars.
      list.append(list.empty() ? "" : "|").append(Pattern(option));
    }
  }
  // compgen takes a list separated by spaces: "-f|--font" becomes "-f --font".
  for (char& c : names) c = c == '|' ? ' ' : c;

  // With "--hinting=au" the previous word is "=", so the option is fetched from two words back;
  // right after "--hinting=" the current word is "=" itself and counts as an empty value.
  std::string script =
      "# Bash completion for " + std::string(program) +
      ", made from its option table when the program was\n"
      "# built (trichrome-completion); bash-completion loads it when the command is first\n"
      "# completed.\n\n" +
      function +
      "() {\n"
      "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"\" word\n"
      "  ((COMP_CWORD > 0)) && prev=\"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
      "  # bash splits \"--hinting=au\" into \"--hinting\", \"=\" and \"au\".\n"
      "  if [[ $cur == \"=\" ]]; then\n"
      "    cur=\"\"\n"
      "  elif [[ $prev == \"=\" ]] && ((COMP_CWORD > 1)); then\n"
      "    prev=\"${COMP_WORDS[COMP_CWORD - 2]}\"\n"
      "  fi\n"
      "  COMPREPLY=()\n"
      "  # A value: one of its set (in any case), a file, or nothing to offer.\n"
      "  case \"$prev\" in\n" +
      sets;
  // The branch is left out when no option takes a file, as a case branch without a pattern is a
  // syntax error in bash.
  if (!fileOptions.empty()) {
    script += "    " + fileOptions +
              ")\n      compopt -o filenames 2>/dev/null\n"
              "      mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n      return 0 ;;\n";
  }
  // Returns with COMPREPLY empty, so that a free value is not completed with option names or
  // files.
  if (!freeOptions.empty()) script += "    " + freeOptions + ")\n      return 0 ;;\n";
  script +=
      "  esac\n"
      "  if [[ $cur == -* ]]; then\n"
      "    mapfile -t COMPREPLY < <(compgen -W '" + names + "' -- \"$cur\")\n"
      "    return 0\n"
      "  fi\n";
  // Reached only when the word is neither an option's value nor starts with a dash.
  if (fileOperands) {
    script +=
        "  compopt -o filenames 2>/dev/null\n"
        "  mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n";
  }
  script += "  return 0\n}\ncomplete -F " + function + " " + std::string(program) + "\n";
  return script;
}

}  // namespace trichrome::cli
