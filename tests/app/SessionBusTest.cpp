// SPDX-License-Identifier: MIT
// The session bus is declared out of reach only where D-Bus could not find one anyway.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "WindowTestMain.h"
#include "app/SessionBus.h"

using namespace trichrome;

// Each data row builds a small environment out of two temporary folders and three environment
// variables, calls SkipUnreachableSessionBus() and compares the bus address left behind. The
// variables belong to the whole process, so init() saves them before each row and cleanup() puts
// them back, even after a failed check has left the test early.
class SessionBusTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void onlyAnUnreachableBusIsSkipped_data();
  void onlyAnUnreachableBusIsSkipped();

 private:
  QByteArray path_, runtime_, address_;
};

void SessionBusTest::init() {
  path_ = qgetenv("PATH");
  runtime_ = qgetenv("XDG_RUNTIME_DIR");
  address_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
}

void SessionBusTest::cleanup() {
  for (const auto& [name, value] : {std::pair{"PATH", path_}, std::pair{"XDG_RUNTIME_DIR", runtime_},
                                    std::pair{"DBUS_SESSION_BUS_ADDRESS", address_}}) {
    // qgetenv() gives a null array for an unset variable; putting that back with qputenv() would
    // leave the variable set but empty.
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
}

void SessionBusTest::onlyAnUnreachableBusIsSkipped_data() {
  QTest::addColumn<QByteArray>("address");
  QTest::addColumn<bool>("userBus");
  QTest::addColumn<bool>("launcher");
  QTest::addColumn<QByteArray>("addressAfter");
  QTest::newRow("address given") << QByteArray("unix:path=/run/x") << false << false
                                 << QByteArray("unix:path=/run/x");
  QTest::newRow("user bus") << QByteArray() << true << false << QByteArray();
  QTest::newRow("dbus-launch") << QByteArray() << false << true << QByteArray();
  // With no address, an empty runtime folder and an empty PATH folder, the address must become
  // "disabled:".
  QTest::newRow("none") << QByteArray() << false << false << QByteArray("disabled:");
}

void SessionBusTest::onlyAnUnreachableBusIsSkipped() {
  QFETCH(QByteArray, address);
  QFETCH(bool, userBus);
  QFETCH(bool, launcher);
  QFETCH(QByteArray, addressAfter);
  const QTemporaryDir bin;
  const QTemporaryDir runtime;
  if (launcher) {
    QFile program(bin.filePath(QStringLiteral("dbus-launch")));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  }
  if (userBus) {
    // Opening for writing creates a plain empty file; nothing listens on it, so the row rests on
    // its presence alone.
    QFile bus(runtime.filePath(QStringLiteral("bus")));
    QVERIFY(bus.open(QIODevice::WriteOnly));
  }
  // Replacing PATH whole keeps a dbus-launch installed on the machine from deciding the result.
  qputenv("PATH", bin.path().toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  if (address.isNull()) {
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  } else {
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
  }
  SkipUnreachableSessionBus();
  // A null and an empty QByteArray compare equal, so an expected QByteArray() accepts an unset or
  // an empty variable.
  QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), addressAfter);
}

TRICHROME_GUILESS_WINDOW_TEST(SessionBusTest)
#include "SessionBusTest.moc"
