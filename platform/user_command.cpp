#include "platform/user_command.h"

#include <cstdio>
#include <new>

#include "platform/msgbox.h"

namespace {

// The scopes open on this thread, and the work of the innermost one a failure left with its
// depth (kept until the failure is reported, or forgotten once a scope at that depth or
// outside it ends normally: the failure was handled inside the work).
thread_local int tDepth = 0;
thread_local const char* tFailedIn = nullptr;
thread_local int tFailedDepth = 0;

constexpr const char* kStopped =
    "It was stopped; what the window shows is from before it, and the program goes on.";

}  // namespace

CommandScope::CommandScope(const char* what)
    : what_(what), uncaught_(std::uncaught_exceptions()), depth_(tDepth++) {
  if (depth_ == 0) tFailedIn = nullptr;
}

CommandScope::~CommandScope() {
  --tDepth;
  if (std::uncaught_exceptions() > uncaught_) {
    // Left by unwinding: the innermost scope's destructor runs first and names the work.
    if (!tFailedIn) {
      tFailedIn = what_;
      tFailedDepth = depth_;
    }
  } else if (tFailedIn && tFailedDepth >= depth_) {
    tFailedIn = nullptr;  // a failure of this work or of work inside it was handled here
  }
}

std::string CommandFailureText(const std::exception_ptr& failure, const std::string& what) {
  const std::string work = what.empty() ? "this command" : what;
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "There is not enough memory for " + work + ". " + kStopped +
           " Save your work, close other programs, or make the task smaller (fewer spins or "
           "points) and try again.";
  } catch (const std::exception& e) {
    return "The program could not finish " + work + " (" + e.what() + "). " + kStopped +
           " Save your work.";
  } catch (...) {
  }
  return "The program could not finish " + work + ". " + kStopped + " Save your work.";
}

namespace {

// Tells the failure being handled in one box naming the work `what`.
void TellFailure(const char* what) noexcept {
  tFailedIn = nullptr;
  try {
    MsgBox(CommandFailureText(std::current_exception(), what), vbExclamation);
  } catch (...) {
    // Not even the box could be shown (memory is still short): the terminal gets the words.
    std::fputs("A command failed and its message could not be shown.\n", stderr);
  }
}

}  // namespace

void ReportCommandFailure() noexcept { TellFailure(tFailedIn ? tFailedIn : ""); }

void ReportCommandFailure(const std::string& what) noexcept { TellFailure(what.c_str()); }
