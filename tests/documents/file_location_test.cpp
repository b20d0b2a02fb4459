/*
 * Tests the process-wide file-location slots, the TemFix value, the stored state value and the
 * FileDialog wrapper. Each test starts from reset process state and ends with it reset again, so
 * values set by one test never reach the next. Set and get use separate index numbers: a drawing
 * path set at 2 reads back at 4. TearDown also removes the dialog service, since a test may
 * install one that lives only on its own stack.
 */
#include "documents/file_location.h"

#include <gtest/gtest.h>

#include <string>

#include "documents/file_dialog.h"
#include "documents/file_startup.h"
#include "drawlib/device/draw_options.h"
#include "tests/support/process_state.h"

namespace {

class FileLocationTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }
  // The service is cleared before the reset because a RecordingDialog is already destroyed once
  // the test body ends.
  void TearDown() override {
    SetFileDialogService(nullptr);
    ResetProcessState();
  }
};

TEST_F(FileLocationTest, SetIndexesAreNotGetIndexes) {
  EXPECT_EQ(FileLocationSet("/home/u/plots/a.zef", 2), 2);
  EXPECT_EQ(FileLocationGet(4), "/home/u/plots/a.zef");
  FileLocationSet("/home/u/spectra", 6);
  FileLocationSet("/home/u/out.gif", 9);
  FileLocationSet("/home/u/drawings/", 1);
  EXPECT_EQ(FileLocationGet(6), "/home/u/spectra");
  EXPECT_EQ(FileLocationGet(9), "/home/u/out.gif");
  EXPECT_EQ(FileLocationGet(1), "");  // slot 1 read is the drawing's name, not the folder
  EXPECT_EQ(FileDrawingsFolder, "/home/u/drawings/");
  // Setting at 0, 3, 4, 5, 7, 8, 10 or -1 leaves each read slot checked next empty.
  for (int16_t i : {0, 3, 4, 5, 7, 8, 10, -1}) FileLocationSet("/changed", i);
  for (int16_t i : {1, 2, 3, 5, 7, 8}) EXPECT_EQ(FileLocationGet(i), "") << i;
  for (int16_t i : {0, 10, -1, 32767}) EXPECT_EQ(FileLocationGet(i), "") << i;
}

TEST_F(FileLocationTest, TemFixIsStoredAndReturned) {
  // The |GetTemFix| marker returns the stored value, 0 before any set, whatever index is passed.
  EXPECT_EQ(FileLocationSet("|GetTemFix|", 99), 0);
  FileLocationSet("|SetTemFix|", 7);
  EXPECT_EQ(FileLocationSet("|GetTemFix|", 0), 7);
  EXPECT_EQ(FileLocationGet(4), "");  // the markers are not paths
}

TEST_F(FileLocationTest, StateValue) {
  // A non-negative argument stores the value and returns 0; -1 reads it back without clearing it,
  // so two reads in a row both give 5.
  EXPECT_EQ(FileStateValue(5), 0);
  EXPECT_NE(DrawOptions & kDrawOptionStateStored, 0u);
  EXPECT_EQ(FileStateValue(-1), 5);
  EXPECT_EQ(FileStateValue(-1), 5);
  EXPECT_EQ(FileStateValue(0), 0);
  EXPECT_EQ(FileStateValue(-1), 0);
}

// Keeps the last request and a call count and returns `answer`, so an empty answer plays a cancel.
class RecordingDialog : public FileDialogService {
 public:
  std::string Show(const FileDialogRequest& r) override {
    last = r;
    ++calls;
    return answer;
  }
  FileDialogRequest last;
  int calls = 0;
  std::string answer = "/home/u/a.zef";
};

TEST_F(FileLocationTest, FileDialogPassesItsRequestAndAnswersCancelWithoutService) {
  // With no service installed, the result is an empty name, the same as a cancel.
  EXPECT_EQ(FileDialog("Open", "a.zef", "/home/u", "Drawings|*.zef", 3, 1), "");
  RecordingDialog dialog;
  SetFileDialogService(&dialog);
  EXPECT_EQ(FileDialog("Save Drawing", "a.zef", "/home/u", "Drawings (*.zef)|*.zef", 0x7FFF, 34),
            "/home/u/a.zef");
  EXPECT_EQ(dialog.last.title, "Save Drawing");
  EXPECT_EQ(dialog.last.fileName, "a.zef");
  EXPECT_EQ(dialog.last.folder, "/home/u");
  EXPECT_EQ(dialog.last.filter, "Drawings (*.zef)|*.zef");
  // The flags 0x7FFF reach the service as 3, and a last argument of 34 gives a save request while
  // 1 gives an open.
  EXPECT_EQ(dialog.last.flags, 3);
  EXPECT_FALSE(dialog.last.open);
  FileDialog("Open", "", "", "", 0, 1);
  EXPECT_TRUE(dialog.last.open);
  dialog.answer = "";
  EXPECT_EQ(FileDialog("Open", "", "", "", 0, 1), "");  // cancelled
  // With this option set, FileDialog returns empty without calling the service at all.
  DrawOptions |= kDrawOptionNoFileDialog;
  const int before = dialog.calls;
  EXPECT_EQ(FileDialog("Open", "", "", "", 0, 1), "");
  EXPECT_EQ(dialog.calls, before);
}

}  // namespace
