// The commands a user starts (a button, a menu command, a key) run through RunUserCommand: a
// failure that leaves one of them (memory running out, or any other exception) is told in one
// box and the program goes on, its window usable, instead of ending and losing unsaved work.
// CommandScope names what a command is doing, for that box.
#pragma once

#include <exception>
#include <string>

// Names the work under way ("this calculation", "this save"). When a failure leaves the
// innermost scope, the box names that scope's work.
class CommandScope {
 public:
  explicit CommandScope(const char* what);
  ~CommandScope();
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  const char* what_;
  int uncaught_;
  int depth_;
};

// The box's text for the failure `failure` that left the work `what` ("" names it "this
// command").
std::string CommandFailureText(const std::exception_ptr& failure, const std::string& what);

// Tells the failure being handled (call it in a catch block) in one box and forgets the
// scope it left. Never throws.
void ReportCommandFailure() noexcept;
// The same, the box naming the work `what` ("opening ...") whichever scope the failure left.
void ReportCommandFailure(const std::string& what) noexcept;

// Runs a command of the user; a failure that leaves it is told by ReportCommandFailure. True
// when it ran to its end.
template <class F>
bool RunUserCommand(F&& command) noexcept {
  try {
    command();
    return true;
  } catch (...) {
    ReportCommandFailure();
    return false;
  }
}

// A handler without arguments made into a command, for a connection to a widget's signal.
template <class F>
auto AsCommand(F handler) {
  return [handler] { RunUserCommand(handler); };
}
