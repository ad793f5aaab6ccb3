// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

namespace trichrome {

// Runs `work` once, on the event loop's turn after `window` is first painted: for start-up
// work that the first picture does not need, so that the window is on screen sooner.
void AfterFirstPaint(QWidget& window, std::function<void()> work);

}  // namespace trichrome
