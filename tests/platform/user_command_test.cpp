// Commands of the user that fail: one box names the work the failure left, and the program
// goes on.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/user_command.h"
#include "tests/support/msgbox_recorder.h"

namespace {

// Each case throws from a command and checks three things: RunUserCommand returns false, exactly
// one exclamation box appears, and its text starts with the given sentence. For a memory failure
// the box names the innermost CommandScope still open at the throw. Scopes that closed before the
// throw, or whose failure was caught inside, are not named.
TEST(UserCommand, AFailureIsToldOnceNamingTheInnermostWorkItLeft) {
  MsgBoxRecorder boxes;
  struct Case {
    const char* what;
    void (*command)();
    std::string begins;
  };
  const Case cases[] = {
      {"memory inside a calculation inside a save",
       [] {
         const CommandScope save("this save");
         const CommandScope calculation("this calculation");
         // Both scopes are open, so the innermost one, the calculation, is named and the text adds
         // that it was stopped.
         throw std::bad_alloc();
       },
       "There is not enough memory for this calculation. It was stopped;"},
      {"memory after the calculation ended",
       [] {
         const CommandScope save("this save");
         { const CommandScope calculation("this calculation"); }
         // The calculation's scope closed before the throw, so the save is named and "It was
         // stopped" is absent.
         throw std::bad_alloc();
       },
       "There is not enough memory for this save."},
      {"memory in the save after a failed calculation was handled inside it",
       [] {
         const CommandScope save("this save");
         try {
           const CommandScope calculation("this calculation");
           throw std::bad_alloc();
         } catch (const std::bad_alloc&) {
         }
         { const CommandScope write("writing the file"); }
         // The calculation failure caught earlier and the closed write scope leave the save as the
         // innermost open scope.
         throw std::bad_alloc();
       },
       "There is not enough memory for this save."},
      {"a failure after the save that handled a failed calculation ended",
       [] {
         {
           const CommandScope save("this save");
           try {
             const CommandScope calculation("this calculation");
             throw std::bad_alloc();
           } catch (const std::bad_alloc&) {
           }
         }
         // The save and the failure handled inside it have both ended, so a length_error outside
         // any scope is reported by its what() text in parentheses.
         throw std::length_error("vector too long");
       },
       "The program could not finish this command (vector too long)."},
      {"another failure, no scope", [] { throw std::length_error("vector too long"); },
       "The program could not finish this command (vector too long)."},
      {"not an exception class", [] { throw 7; }, "The program could not finish this command."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.Clear();
    EXPECT_FALSE(RunUserCommand(c.command));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text.rfind(c.begins, 0), 0u) << boxes.last().text;
    EXPECT_EQ(boxes.last().style, vbExclamation);
  }
  boxes.Clear();
  // A command that returns normally gives true and shows no box.
  EXPECT_TRUE(RunUserCommand([] { const CommandScope calculation("this calculation"); }));
  EXPECT_TRUE(boxes.empty());
}

// A failure caught inside the work does not name the next command's failure.
TEST(UserCommand, AFailureHandledInsideIsForgottenByTheNextCommand) {
  MsgBoxRecorder boxes;
  RunUserCommand([] {
    try {
      const CommandScope load("loading this spectrum");
      throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
  });
  // The caught bad_alloc never reaches RunUserCommand, so no box is shown.
  EXPECT_TRUE(boxes.empty());
  RunUserCommand([] {
    const CommandScope save("this save");
    throw std::bad_alloc();
  });
  // The loading scope from the previous command is not named; only this command's save is.
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text.rfind("There is not enough memory for this save.", 0), 0u)
      << boxes.last().text;
}

// Work that handles a failure itself (an opening that puts its spectrum back) tells it once under
// its own name, whichever scope the failure left; the next command's failure names its own work.
TEST(UserCommand, AFailureToldByTheWorkThatHandlesItNamesThatWork) {
  MsgBoxRecorder boxes;
  EXPECT_TRUE(RunUserCommand([] {
    try {
      const CommandScope calculation("this calculation");
      throw std::bad_alloc();
    } catch (...) {
      // ReportCommandFailure in the catch shows the box under the name it is given, though the
      // calculation scope was the one left. The command then returns normally, so RunUserCommand
      // returns true.
      ReportCommandFailure("opening acetone.lyb");
    }
  }));
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text.rfind("There is not enough memory for opening acetone.lyb. It was "
                                    "stopped;",
                                    0),
            0u)
      << boxes.last().text;
  // With no scope open, the failure is named "this command", so the earlier report's name does not
  // carry over.
  RunUserCommand([] { throw std::bad_alloc(); });
  ASSERT_EQ(boxes.count(), 2u);
  EXPECT_EQ(boxes.last().text.rfind("There is not enough memory for this command.", 0), 0u)
      << boxes.last().text;
}

}  // namespace
