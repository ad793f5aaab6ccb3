// SPDX-License-Identifier: MIT
#include "app/SessionBus.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

namespace trichrome {

namespace {

bool SessionBusFindable() {
  if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
    return true;
  }
  // Where D-Bus looks next when no address is given: the user's bus in the runtime folder.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"))) {
    return true;
  }
  // Last, dbus-launch, which finds a bus through the X server or starts one.
  return !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty();
}

}  // namespace

void SkipUnreachableSessionBus() {
  if (!SessionBusFindable()) {
    // An address of no known kind: D-Bus refuses it without a system call.
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
  }
}

}  // namespace trichrome
