#include "platform/ui/guarded_application.h"

#include "platform/user_command.h"

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ReportCommandFailure();
    return false;
  }
}
