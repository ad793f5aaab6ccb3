// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <string_view>

#include "app/FirstPaint.h"
#include "app/SessionBus.h"
#include "app/TopLevel.h"
#include "app/Unit1.h"

namespace {

// Whether the arguments ask only for --help or --version, which print and exit and so
// must work without a display (in a terminal over ssh, in a package's smoke test).
bool OnlyPrints(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" ||
        arg == "--version") {
      return true;
    }
  }
  return false;
}

// Prints --help or --version and exits, refuses an unknown option and exits; returns
// when the window is to open.
void ReadArguments(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Converts a scalable font into a Palm OS font database (.pdb)."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.process(application);
}

// The desktop entry that the installed program goes by, and the small built-in icon for
// the window's first appearance.
void SetDesktopIdentity() {
  QGuiApplication::setDesktopFileName(QStringLiteral(TRICHROME_APP_ID));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/48.png")));
}

// The icon that the installed program goes by: the icon theme's copy wins; the built-in one
// serves a window started from the build tree. Put off until the window is on screen:
// looking an icon up reads the theme's whole index (hicolor's is 55 kB), and with the large
// built-in picture's decoding that was a third of the work from launch to the first picture.
void SetFullIcon() {
  const QIcon themed = QIcon::fromTheme(QStringLiteral(TRICHROME_APP_ID));
  if (!themed.isNull() && !themed.availableSizes().isEmpty()) {
    QApplication::setWindowIcon(themed);
    return;
  }
  QIcon builtIn;
  builtIn.addFile(QStringLiteral(":/icons/48.png"));
  builtIn.addFile(QStringLiteral(":/icons/256.png"));
  QApplication::setWindowIcon(builtIn);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationVersion(QStringLiteral(TRICHROME_VERSION));
  if (OnlyPrints(argc, argv)) {
    const QCoreApplication text(argc, argv);
    trichrome::SetApplicationTitle();
    ReadArguments(text);
  }
  trichrome::SkipUnreachableSessionBus();
  QApplication application(argc, argv);
  trichrome::SetApplicationTitle();
  ReadArguments(application);
  SetDesktopIdentity();
  try {
    trichrome::TfrmMain frmMain;
    trichrome::AfterFirstPaint(frmMain, SetFullIcon);
    frmMain.show();
    QApplication::exec();
  } catch (...) {
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                          QString::fromStdString(trichrome::FailureText(std::current_exception())));
  }
  return 0;
}
