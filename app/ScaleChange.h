// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QtGlobal>

namespace trichrome {

// Whether `event` tells a widget that its device pixels may have changed size: the window
// went to another screen (Qt sends every widget of it ScreenChangeInternal), or, from Qt 6.6,
// its screen's scale changed. A picture made for the old ratio is to be made again.
inline bool MayChangeScale(const QEvent& event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  if (event.type() == QEvent::DevicePixelRatioChange) return true;
#endif
  return event.type() == QEvent::ScreenChangeInternal;
}

}  // namespace trichrome
