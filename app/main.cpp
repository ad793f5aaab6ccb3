#include <QApplication>
#include <QMessageBox>

#include "app/TopLevel.h"
#include "app/Unit1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  trichrome::SetApplicationTitle();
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
