// SPDX-License-Identifier: MIT
// "Choose Font..." as the user opens it: the real window and its real font dialog on Qt's
// offscreen platform, the dialog cancelled as soon as it is up. Run it under callgrind with
// the click alone collected, as bench/font_dialog_instructions.sh does.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "app/Unit1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // A first run: no remembered font, and the user's choices are left alone.
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  trichrome::TfrmMain window;
  window.show();
  QApplication::processEvents();
  // Cancels the dialog once its event loop runs.
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  window.findChild<QPushButton*>(QStringLiteral("cmdConvFont"))->click();
  return 0;
}
