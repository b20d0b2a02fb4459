/*
 * Every event goes through QApplication::notify; an exception that escapes a handler is reported
 * by ReportCommandFailure, and the event counts as unhandled.
 */
#include "platform/ui/guarded_application.h"

#include "platform/ui/painting_threads.h"
#include "platform/user_command.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
  KeepPaintingThreadsStarted();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportCommandFailure();
    return false;
  }
}
