// The programs' QApplication: a failure that leaves the handling of an event (a handler that
// ran out of memory, say) is told in one box and the event loop goes on, instead of the program
// ending and losing unsaved work. The windows run their handlers through RunUserCommand too; this
// is the last catch for a handler that does not.
#pragma once

#include <QApplication>

class GuardedApplication : public QApplication {
 public:
  // Also starts the painting threads for good (platform/ui/painting_threads.h).
  GuardedApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
