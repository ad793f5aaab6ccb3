// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/DialogRunner.h"
#include "support/TestSupport.h"

namespace trichrome::test {

// A message box that the window showed.
using Box = BoxText;

// Answers the window's dialogs from queues that a test fills, in the user's place, and
// records every question and every box. An empty queue answers with a cancel.
class ScriptedDialogs : public DialogRunner {
 public:
  // Answers for the font dialog, in order; nothing stands for Cancel.
  std::deque<std::optional<Font>> fontAnswers;
  // Answers for the save dialog (full paths), in order; nothing stands for Cancel.
  std::deque<std::optional<std::string>> saveAnswers;
  // Answers for the open dialog (full paths), in order; nothing stands for Cancel.
  std::deque<std::optional<std::string>> openAnswers;
  // When set, the next font dialog fails with this std::runtime_error instead.
  std::optional<std::string> fontDialogFailure;

  // The font that each font dialog opened on.
  std::vector<Font> fontsShown;
  // The file name that each save dialog proposed.
  std::vector<std::string> namesProposed;
  std::vector<Box> boxes;
  // The folder that the window asked the save dialog to start in; empty if none.
  std::string saveFolder;
  // The folder that the window asked the open dialog to start in; empty if none.
  std::string openFolder;

  std::optional<Font> ChooseFont(const Font& current) override {
    fontsShown.push_back(current);
    if (fontDialogFailure) {
      const std::string what = *std::exchange(fontDialogFailure, std::nullopt);
      throw std::runtime_error(what);
    }
    return Next(fontAnswers);
  }

  std::optional<std::string> ChooseSaveFile(const std::string& proposed) override {
    namesProposed.push_back(proposed);
    return Next(saveAnswers);
  }

  std::optional<std::string> ChooseDatabaseFile() override { return Next(openAnswers); }

  void StartSavesIn(const std::string& folder) override { saveFolder = folder; }
  void StartOpensIn(const std::string& folder) override { openFolder = folder; }

  // Captions of the choices to take, in order: a box whose choice is next here is answered
  // with it; any other box with OK.
  std::deque<std::string> choicesToTake;

  bool ShowBox(const BoxText& box) override {
    boxes.push_back(box);
    if (box.choice.empty() || choicesToTake.empty() || choicesToTake.front() != box.choice) {
      return false;
    }
    choicesToTake.pop_front();
    return true;
  }

 private:
  template <typename T>
  static std::optional<T> Next(std::deque<std::optional<T>>& answers) {
    if (answers.empty()) return std::nullopt;
    std::optional<T> answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace trichrome::test
