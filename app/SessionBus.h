// SPDX-License-Identifier: MIT
#pragma once

namespace trichrome {

// Qt's accessibility bridge asks for the D-Bus session bus while the window is built. With
// no address to find it by, D-Bus forks and looks along PATH for dbus-launch to start one,
// and the window waits. When no bus can be had at all (no address, no user bus in the
// runtime folder, no dbus-launch), this says so in the process's environment, so the
// question is answered at once. Call before the QApplication is made; a desktop whose
// session bus can be found is left as it is.
void SkipUnreachableSessionBus();

}  // namespace trichrome
