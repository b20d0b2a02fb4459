// Test helper for programs that link test_allocation_counter: shows the message boxes to a
// recorder without counting or failing the recorder's own allocations, since the boxes stand
// for the user's screen, not for the work under test.
#pragma once

#include <string>

#include "platform/msgbox.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/msgbox_recorder.h"

class UncountedBoxes : public MsgBoxHandler {
 public:
  explicit UncountedBoxes(MsgBoxRecorder& to) : to_(to), before_(GetMsgBoxHandler()) {
    SetMsgBoxHandler(this);
  }
  ~UncountedBoxes() override { SetMsgBoxHandler(before_); }
  UncountedBoxes(const UncountedBoxes&) = delete;
  UncountedBoxes& operator=(const UncountedBoxes&) = delete;
  int Message(const std::string& text, int style, const std::string& title) override {
    const AllocationFailurePause pause;
    return to_.Message(text, style, title);
  }
  std::string Input(const std::string& prompt, const std::string& title,
                    const std::string& defaultText, bool& cancelled) override {
    const AllocationFailurePause pause;
    return to_.Input(prompt, title, defaultText, cancelled);
  }

 private:
  MsgBoxRecorder& to_;
  MsgBoxHandler* before_;
};
