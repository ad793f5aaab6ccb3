#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <string_view>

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

// The desktop entry and the icon that the installed program goes by. The icon theme's
// copy wins; the built-in one serves a window started from the build tree.
void SetDesktopIdentity() {
  QGuiApplication::setDesktopFileName(QStringLiteral(TRICHROME_APP_ID));
  QIcon builtIn;
  builtIn.addFile(QStringLiteral(":/icons/48.png"));
  builtIn.addFile(QStringLiteral(":/icons/256.png"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(TRICHROME_APP_ID), builtIn));
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationVersion(QStringLiteral(TRICHROME_VERSION));
  if (OnlyPrints(argc, argv)) {
    const QCoreApplication text(argc, argv);
    trichrome::SetApplicationTitle();
    ReadArguments(text);
  }
  QApplication application(argc, argv);
  trichrome::SetApplicationTitle();
  ReadArguments(application);
  SetDesktopIdentity();
  try {
    trichrome::TfrmMain frmMain;
    frmMain.show();
    QApplication::exec();
  } catch (...) {
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                          QString::fromStdString(trichrome::FailureText(std::current_exception())));
  }
  return 0;
}
