// The six drag handles beside and over the spectrum picture: their ranges and guide lines while
// dragged, and what each release changes.
#include "tests/mainwin/picture_fixture.h"

namespace {

// Each helper drives the Image1 mouse events from one fixed grab point, so a move by dx, dy shifts
// a handle by exactly that much. For example, a handle 3 at top 3000 moved by -400 shows its guide
// line at 2600.
class DragHandlesTest : public PictureFixture {
 protected:
  static constexpr float kGrab = 100;  // press point inside the handle

  void Press(int16_t index) { form.Image1_MouseDown(index, 1, 0, kGrab, kGrab); }
  void Move(int16_t index, float dx, float dy) {
    form.Image1_MouseMove(index, 1, 0, kGrab + dx, kGrab + dy);
  }
  // Button 1 is the left button, which commits the drag. Button 2 is the right button, and the
  // cases below show it only asks for help and changes no setting.
  void Release(int16_t index, int16_t button = 1, int16_t shift = 0) {
    form.Image1_MouseUp(index, button, shift, kGrab, kGrab);
  }
  void DragBy(int16_t index, float dx, float dy, int16_t shift = 0) {
    Press(index);
    Move(index, dx, dy);
    Release(index, 1, shift);
  }
  const Control& Handle(int16_t index) { return Ctrl(Ctl::Image1, index); }
  // Handles 2 and 5 are dragged sideways, so their Left is what moves. The other four are dragged
  // up and down, so their Top moves.
  float Position(int16_t index) {
    return index == 2 || index == 5 ? Handle(index).Left : Handle(index).Top;
  }
};

TEST_F(DragHandlesTest, EachHandleStaysInItsRange) {
  struct Case {
    int16_t index;
    float low, high;
  };
  // Baseline 5000, picture 6000 high and 9000 wide; handles 240 high, 225 wide.
  const Case cases[] = {{0, 0, 4760},   {1, 500, 4500},  {2, 0, 8887.5f},
                        {3, 500, 5700}, {4, 1800, 5700}, {5, 0, 8887.5f}};
  // Each handle is pushed 1e5 twips past both ends so the clamp is what is measured. From the
  // sizes above, handle 0 stops at 5000 - 240 = 4760, one handle height over the baseline. Handles
  // 2 and 5 stop at 9000 - 112.5 = 8887.5, which puts their centre on the picture's right edge.
  for (const Case& c : cases) {
    Press(c.index);
    Move(c.index, -1e5f, -1e5f);
    EXPECT_FLOAT_EQ(Position(c.index), c.low) << c.index;
    Move(c.index, 1e5f, 1e5f);
    EXPECT_FLOAT_EQ(Position(c.index), c.high) << c.index;
    Release(c.index, 2);  // the right button only asks for help
    EXPECT_EQ(gBaseLnTwips, kBase);
  }
  // Only right-button releases happened here, so nothing was redrawn.
  EXPECT_EQ(Drawings(), 0);
}

// A press tags the picture "No", and that tag holds the repaint until a left release clears it.
// For the sideways handle the guide line sits at the handle's centre, Left plus half of 225. It
// runs from the top down to the baseline, and the 50-twip vertical part of the move is ignored.
TEST_F(DragHandlesTest, TheGuideLineFollowsTheHandleAndTheRepaintWaits) {
  form.Controls().SetTop(Ctl::Image1, 3, 3000);
  Press(3);
  EXPECT_EQ(Ctrl(Ctl::picKavo).Tag, "No");
  Move(3, 0, -400);
  ASSERT_TRUE(picture.overlays[PictureBox::kOverlayGuide]);
  PictureBox::Overlay line = *picture.overlays[PictureBox::kOverlayGuide];
  EXPECT_EQ(line.x1, 0);
  EXPECT_EQ(line.y1, 2600);
  EXPECT_EQ(line.x2, kWidth);
  EXPECT_EQ(line.y2, 2600);
  Release(3, 2);
  EXPECT_EQ(Ctrl(Ctl::picKavo).Tag, "No");  // the right button leaves the tag

  form.Controls().SetLeft(Ctl::Image1, 2, 4000);
  Press(2);
  Move(2, 300, 50);
  line = *picture.overlays[PictureBox::kOverlayGuide];
  EXPECT_EQ(line.x1, 4300 + 112.5f);
  EXPECT_EQ(line.x2, 4300 + 112.5f);
  EXPECT_EQ(line.y1, 0);
  EXPECT_EQ(line.y2, kBase);
  Release(2);
  EXPECT_TRUE(NoOverlays());
  EXPECT_EQ(Ctrl(Ctl::picKavo).Tag, "");
}

// The help popup is topic 170, and the offset keeps the value the earlier left drag gave it.
TEST_F(DragHandlesTest, ARightButtonReleaseOnlyShowsHelp) {
  DragBy(5, 300, 0);  // a left drag first, so that a later release would shift
  const float offset = gHorOffHz;
  picture.ops.clear();
  Press(5);
  Move(5, 300, 0);
  Release(5, 2);
  ASSERT_FALSE(help.popups.empty());
  EXPECT_EQ(help.popups.back().id, 170);
  EXPECT_EQ(gHorOffHz, offset);
  EXPECT_EQ(Drawings(), 0);
}

// A released top is rounded to an even whole number: 2000.5 gives 2000, 4001.5 gives 4002, and
// 3000.5 gives 3000. Each left release redraws and clears the tag.
TEST_F(DragHandlesTest, BaselineHandlesStoreTheirTopRoundedToEven) {
  struct Case {
    int16_t index;
    float top;
    int16_t* target;
    int16_t expected;
  };
  const Case cases[] = {{1, 2000.5f, &gDiffBaseLnTwips, 2000},
                        {4, 4001.5f, &gExpBaseLnTwips, 4002},
                        {3, 3000.5f, &gBaseLnTwips, 3000}};
  // With VertLockHt at 1000 and the last baseline at 3000, the lock handle ends at 3000 - 1000 =
  // 2000.
  VertLockHt = 1000;
  for (const Case& c : cases) {
    form.Controls().SetTop(Ctl::Image1, c.index, c.top);
    const int before = Drawings();
    DragBy(c.index, 0, 0);
    EXPECT_EQ(*c.target, c.expected) << c.index;
    EXPECT_GT(Drawings(), before) << c.index;
    EXPECT_EQ(Ctrl(Ctl::picKavo).Tag, "");
  }
  EXPECT_EQ(Handle(0).Top, 2000);  // the lock handle keeps its height above the new baseline
}

// Handle 0 at 1200 moved up 200 ends at top 1000, and the locked height becomes the baseline minus
// that top. gVertLock is left as it was, both when locked and when unlocked.
TEST_F(DragHandlesTest, TheLockHandleSetsTheLockedHeightAndKeepsTheLockMode) {
  for (int16_t lock : {int16_t{-1}, int16_t{0}}) {
    gVertLock = lock;
    form.Controls().SetTop(Ctl::Image1, 0, 1200);
    DragBy(0, 0, -200);
    EXPECT_EQ(VertLockHt, kBase - 1000);
    EXPECT_EQ(gVertLock, lock);
  }
}

// The 300 Hz window is 9000 twips wide, 30 twips per hertz, so a 300-twip drag is 10 Hz. The
// offset and every marker move by +10: 142.5 becomes 152.5, 157.5 becomes 167.5, and row 6 goes
// from 150 to 160.
TEST_F(DragHandlesTest, TheExperimentHandleShiftsTheWindowAndEveryMarkerLikeTheReference) {
  form.Controls().SetLeft(Ctl::Image1, 5, 1000);
  DragBy(5, 300, 0);  // +10 Hz
  EXPECT_FLOAT_EQ(gHorOffHz, 10);
  EXPECT_FLOAT_EQ(Par(form.OffsetPar()).Value, 10);
  EXPECT_EQ(RowText(form.OffsetPar()), "10.000");
  EXPECT_FLOAT_EQ(Par(2).Value, 152.5f);
  EXPECT_FLOAT_EQ(Par(3).Value, 167.5f);
  EXPECT_FLOAT_EQ(gSpins[1].Shift, 152.5f);
  EXPECT_FLOAT_EQ(gSpins[2].Shift, 167.5f);
  EXPECT_FLOAT_EQ(Par(6).Value, 160);
  EXPECT_EQ(RowText(6), "160.00");
  ASSERT_EQ(spectra.CallsWith(6), 1);
  EXPECT_FLOAT_EQ(spectra.calls.back().startHz, 10);
  EXPECT_FLOAT_EQ(spectra.calls.back().widthHz, 300);
  EXPECT_GE(Drawings(), 1);
}

// A 10 Hz drag of the simulation handle leaves the offset at 0 and moves the markers by -10, so
// 142.5 becomes 132.5.
TEST_F(DragHandlesTest, TheSimulationHandleMovesTheMarkersAgainstItsOwnMove) {
  form.Controls().SetLeft(Ctl::Image1, 2, 4000);
  DragBy(2, 300, 0);
  EXPECT_FLOAT_EQ(gHorOffHz, 0);
  EXPECT_FLOAT_EQ(Par(2).Value, 132.5f);
  EXPECT_FLOAT_EQ(Par(3).Value, 147.5f);
  EXPECT_EQ(RowText(6), "140.00");
  EXPECT_GE(Drawings(), 1);
}

// With Shift held the handle stays where it was dropped, but no value, spectrum call or drawing
// follows.
TEST_F(DragHandlesTest, HorizontalHandlesReleasedWithShiftChangeNothing) {
  for (int16_t index : {int16_t{2}, int16_t{5}}) {
    form.Controls().SetLeft(Ctl::Image1, index, 4000);
    DragBy(index, 300, 0, 1);
    EXPECT_EQ(Handle(index).Left, 4300) << index;  // left where it was dropped
    EXPECT_FLOAT_EQ(gHorOffHz, 0);
    EXPECT_FLOAT_EQ(Par(2).Value, 142.5f);
    EXPECT_FLOAT_EQ(Par(3).Value, 157.5f);
    EXPECT_EQ(Ctrl(Ctl::picKavo).Tag, "");
  }
  EXPECT_TRUE(spectra.calls.empty());
  EXPECT_EQ(Drawings(), 0);
}

}  // namespace
