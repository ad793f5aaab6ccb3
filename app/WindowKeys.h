// SPDX-License-Identifier: MIT
#pragma once

class QAbstractButton;
class QWidget;

namespace trichrome {

// The window's keys beyond the buttons' own mnemonics: the platform's standard keys for
// Open (the open button), Save (the save button) and Quit (closes the window).
void SetUpKeys(QWidget& window, QAbstractButton& save, QAbstractButton& open);

}  // namespace trichrome
