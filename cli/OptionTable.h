// SPDX-License-Identifier: MIT
#pragma once

// A program's options described once: each row holds an option's names, the name of its
// value, its lines of --help and what it does. The parser reads the rows, --help is printed
// from them, and a test holds the README and the manual pages to them. A new option is one
// new row (and its entry in the manual page).

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trichrome::cli {

template <class Target>
struct OptionRow {
  char shortName;        // 0: none
  const char* longName;  // without the dashes
  const char* argument;  // what --help calls the value ("FILE"); nullptr: a flag, takes none
  const char* help;      // its text in --help; a '\n' starts a line beneath the first
  // Applies the option to what the run asks for; `value` is empty for a flag. False, with
  // `error` saying what is wrong in a few words, for a bad value.
  bool (*apply)(Target& target, const std::string& value, std::string& error);
};

// Options printed together under one heading, their texts starting at one column.
template <class Target>
struct OptionGroup {
  const char* heading;  // a line above the options; nullptr: none
  std::size_t column;   // where each option's text starts
  std::span<const OptionRow<Target>> rows;
};

// The groups as --help lists them: each group's rows, then a blank line.
template <class Target>
std::string OptionsHelp(std::span<const OptionGroup<Target>> groups) {
  std::string text;
  for (const OptionGroup<Target>& group : groups) {
    if (group.heading) text.append(group.heading).append("\n");
    for (const OptionRow<Target>& row : group.rows) {
      std::string line = row.shortName ? std::string("  -") + row.shortName + ", " : "      ";
      line.append("--").append(row.longName);
      if (row.argument) line.append(" ").append(row.argument);
      line.resize(std::max(group.column, line.size() + 1), ' ');
      for (const char c : std::string_view(row.help)) {
        line += c;
        if (c == '\n') line.append(group.column, ' ');
      }
      text.append(line).append("\n");
    }
    text += "\n";
  }
  return text;
}

// Reads a program's arguments by its option table, in order. An option that takes a value
// finds it after "=", in the rest of a cluster of short options ("-s10", "-bis10") or in the
// next argument; short flags may be grouped ("-bi"). Arguments that are not options are
// operands; after "--" every argument is one.
template <class Target>
class OptionParser {
 public:
  // Takes one operand; nullptr: the program takes none, and "--" is no option either.
  using Operand = bool (*)(Target& target, const std::string& arg, std::string& error);

  OptionParser(std::span<const OptionGroup<Target>> groups, Operand operand)
      : groups_(groups), operand_(operand) {}

  // False, with `error` saying what is wrong, for bad usage.
  bool Run(const std::vector<std::string>& args, Target& target, std::string& error) {
    seen_.clear();
    bool onlyOperands = false;
    for (i_ = 0; i_ < args.size(); ++i_) {
      const std::string& arg = args[i_];
      const bool option = arg.size() > 1 && arg[0] == '-' && !onlyOperands;
      if (operand_ && arg == "--" && !onlyOperands) {
        onlyOperands = true;
      } else if (option && arg[1] == '-' && arg.size() > 2) {
        if (!Long(args, arg.substr(2), target, error)) return false;
      } else if (option) {
        if (!ShortCluster(args, arg, target, error)) return false;
      } else if (!operand_) {
        error = "unexpected argument '" + arg + "'";
        return false;
      } else if (!operand_(target, arg, error)) {
        return false;
      }
    }
    return true;
  }

  // Whether the last run met the option, by its long name.
  bool Saw(std::string_view longName) const {
    for (const char* name : seen_) {
      if (longName == name) return true;
    }
    return false;
  }

 private:
  const OptionRow<Target>* Find(std::string_view longName, char shortName) const {
    for (const OptionGroup<Target>& group : groups_) {
      for (const OptionRow<Target>& row : group.rows) {
        if (shortName ? row.shortName == shortName : longName == row.longName) return &row;
      }
    }
    return nullptr;
  }

  bool Long(const std::vector<std::string>& args, const std::string& body, Target& target,
            std::string& error) {
    const std::size_t equals = body.find('=');
    const std::string name = body.substr(0, equals);
    const OptionRow<Target>* row = Find(name, 0);
    if (!row) return Fail(error, "unknown option '--" + name + "'");
    if (!row->argument) {
      if (equals != std::string::npos) return Fail(error, "option '--" + name + "' takes no value");
      return Apply(*row, "", target, error);
    }
    if (equals != std::string::npos) return Apply(*row, body.substr(equals + 1), target, error);
    if (i_ + 1 >= args.size()) return Fail(error, "option '--" + name + "' needs a value");
    return Apply(*row, args[++i_], target, error);
  }

  bool ShortCluster(const std::vector<std::string>& args, const std::string& arg, Target& target,
                    std::string& error) {
    for (std::size_t k = 1; k < arg.size(); ++k) {
      const OptionRow<Target>* row = arg[k] == 0 ? nullptr : Find({}, arg[k]);
      if (!row) return Fail(error, std::string("unknown option '-") + arg[k] + "'");
      if (!row->argument) {
        if (!Apply(*row, "", target, error)) return false;
        continue;
      }
      if (k + 1 < arg.size()) return Apply(*row, arg.substr(k + 1), target, error);
      if (i_ + 1 >= args.size()) {
        return Fail(error, std::string("option '-") + arg[k] + "' needs a value");
      }
      return Apply(*row, args[++i_], target, error);
    }
    return true;
  }

  bool Apply(const OptionRow<Target>& row, const std::string& value, Target& target,
             std::string& error) {
    seen_.push_back(row.longName);
    return row.apply(target, value, error);
  }

  static bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
  }

  std::span<const OptionGroup<Target>> groups_;
  Operand operand_;
  std::size_t i_ = 0;              // the argument being read
  std::vector<const char*> seen_;  // the options met, in order
};

}  // namespace trichrome::cli
