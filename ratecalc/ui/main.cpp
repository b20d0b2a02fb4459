// Halvex: rate constants, half-lives and activation parameters, and first-order reactions.
#include <QApplication>

#include "platform/msgbox.h"
#include "platform/ui/guarded_application.h"
#include "platform/ui/qt_msgbox.h"
#include "ratecalc/ui/halvex_windows.h"

int main(int argc, char** argv) {
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName("Halvex");
  SetDefaultMsgBoxTitle("Halvex");
  QtMsgBoxHandler boxes;
  // Routes message boxes through the Qt handler; the windows are built after this, so any box they
  // show goes through it.
  SetMsgBoxHandler(&boxes);
  HalvexWindows windows;
  windows.Start();
  const int status = app.exec();
  // Unset before the local handler is destroyed on return.
  SetMsgBoxHandler(nullptr);
  return status;
}
