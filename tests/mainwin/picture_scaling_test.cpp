// The spectrum picture's geometry (points, vertical rescaling, the scroll bar), the increment
// ribbon, box and labels, the clock and the repaint rule.
#include <algorithm>

#include "drawlib/pardata.h"
#include "mainwin/design_layout.h"
#include "mainwin/printer_page.h"
#include "platform/runtime_numbers.h"
#include "tests/mainwin/mainwin_fixture.h"

namespace {

class PictureScalingTest : public MainWinTest {
 protected:
  void SetUp() override {
    MainWinTest::SetUp();
    Load();
  }
  void SetPictureSize(float width, float height) {
    const Control& pic = Ctrl(Ctl::picKavo);
    form.Controls().SetGeometry(Ctl::picKavo, 0, pic.Left, pic.Top, width, height);
  }
};

TEST_F(PictureScalingTest, OnePointPerPixelOfThePictureWidth) {
  SetPictureSize(7680, 4000);
  form.PicCalcScaling();
  EXPECT_EQ(gNumPts, 512);
  EXPECT_EQ(gTwipsPerPt, 15);
  EXPECT_EQ(gPicWidthTwips, 7680);
  EXPECT_EQ(Ctrl(Ctl::mnuPref, 4).Caption, "Display Width (Curr: 512)");
  EXPECT_EQ(gSpectrum.size(), 512u + 21);
  EXPECT_FLOAT_EQ(gTwipsPerHz, 7680 / gSpectHz);
  EXPECT_EQ(gRedrawFlags, 8);
  EXPECT_FLOAT_EQ(gPrintBoxHeight, static_cast<float>(PrinterPaperWidthWorld() * 4000 / 7680));
}

// The print box follows the picture's aspect ratio, but a tall, narrow picture never asks for
// more than the paper's height at the print scale, nor a box outside the layout dialog's 20 to
// 1000 mm; a wide, low one gets at least 20 mm. A large print scale does not flatten the box.
TEST_F(PictureScalingTest, ThePrintBoxFollowsThePictureOnlyAsFarAsThePageAllows) {
  const double paperWidth = PrinterPaperWidthWorld(), paperHeight = PrinterPaperHeightWorld();
  struct Case {
    float width, height, scale;
    double box;
  };
  const Case cases[] = {
      {7680, 4000, 1, paperWidth * 4000 / 7680},
      {3000, 15000, 1, paperHeight},
      {3000, 15010, 0.7f, paperHeight / 0.7f},
      {3000, 60000, 0.1f, 1000 * 40.2},
      {51380, 2000, 1, 20 * 40.2},
      {7680, 4000, 10, paperWidth * 4000 / 7680},
      {7680, 4000, 3, paperWidth * 4000 / 7680},
      {3000, 15000, 10, paperHeight},
  };
  const float scale = Pardata[35].Default;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.scale);
    Pardata[35].Default = c.scale;
    SetPictureSize(c.width, c.height);
    form.PicCalcScaling();
    EXPECT_NEAR(gPrintBoxHeight, c.box, 0.01);
  }
  Pardata[35].Default = scale;
}

// A box the settings or the layout dialog gave survives a rescaling of the same picture (the
// window's resize); a picture of another size takes the box along.
TEST_F(PictureScalingTest, OnlyAPictureOfAnotherSizeChangesThePrintBox) {
  SetPictureSize(7680, 4000);
  form.PicCalcScaling();
  gPrintBoxHeight = 3000;
  form.PicCalcScaling();
  form.Form_Resize();
  EXPECT_EQ(gPrintBoxHeight, 3000);
  SetPictureSize(7680, 5000);
  form.PicCalcScaling();
  EXPECT_FLOAT_EQ(gPrintBoxHeight, static_cast<float>(PrinterPaperWidthWorld() * 5000 / 7680));
}

TEST_F(PictureScalingTest, DoublingTheHeightDoublesEveryVerticalQuantity) {
  for (bool fitting : {false, true}) {
    SetPictureSize(7680, 3000);
    form.PicCalcScaling();
    gLineFit = fitting ? -1 : 0;
    gBaseLnTwips = 2700;
    gExpBaseLnTwips = 2500;
    gDiffBaseLnTwips = 900;
    VertLockHt = 2000;
    gVertMult = 5;
    gSpec.VertMult = 3;
    gSimTypes[9].VertMult = 7;  // kept by a type for its next selection
    SetPictureSize(7680, 6000);
    form.PicCalcScaling();
    EXPECT_EQ(gBaseLnTwips, 5400);
    EXPECT_EQ(gExpBaseLnTwips, 5000);
    EXPECT_EQ(gDiffBaseLnTwips, 1800);
    EXPECT_EQ(VertLockHt, 4000);
    EXPECT_EQ(gVertMult, 10);
    EXPECT_EQ(gSpec.VertMult, fitting ? 6 : 3);
    EXPECT_EQ(gSimTypes[9].VertMult, 14);
    EXPECT_EQ(gVertScale, 6000);
    EXPECT_EQ(Ctrl(Ctl::Image1, 3).Top, 5400);
  }
}

TEST_F(PictureScalingTest, AWiderPictureThanTheWindowScrolls) {
  const float left = Ctrl(Ctl::fraIncrement).Left;
  SetPictureSize(host.ScaleWidth() - left + 2000, 4000);
  form.PicCalcScaling();
  const Control& bar = Ctrl(Ctl::scrhDisplay);
  EXPECT_TRUE(bar.Visible);
  EXPECT_EQ(bar.Max, 200);
  EXPECT_EQ(bar.Min, 0);
  EXPECT_EQ(bar.Width, host.ScaleWidth() - left);
  EXPECT_EQ(bar.SmallChange, CLng(0.1 * (CLng(bar.Width) / 10)));
  EXPECT_EQ(bar.LargeChange, CLng(0.1 * (CLng(bar.Width) / 3)));
  EXPECT_EQ(bar.Top, Ctrl(Ctl::picKavo).Top + 4000 + 300);
  EXPECT_EQ(gScrollTwips, 0);

  // The read-out frame reaches down to the window's bottom, and on a window shorter than the
  // frame's design bottom it keeps its design height (the left column scrolls to it).
  const float errorTop = Ctrl(Ctl::fraError).Top;
  EXPECT_EQ(Ctrl(Ctl::fraError).Height, host.ScaleHeight() - errorTop);
  const auto tall = host.form;
  for (const float room : {kErrorFrameHeight + 1000, kErrorFrameHeight - 1000, -500.0f}) {
    SCOPED_TRACE(room);
    host.form.height = errorTop + room + (tall.height - host.ScaleHeight());
    form.PicCalcScaling();
    ASSERT_TRUE(Ctrl(Ctl::scrhDisplay).Visible);
    const float below = host.ScaleHeight() - errorTop;  // the room below the frame's top
    if (room < kErrorFrameHeight) {
      ASSERT_LT(below, kErrorFrameHeight);
    }
    EXPECT_EQ(Ctrl(Ctl::fraError).Height, std::max(below, kErrorFrameHeight));
  }
  host.form = tall;

  SetPictureSize(7680, 4000);
  form.PicCalcScaling();
  EXPECT_FALSE(Ctrl(Ctl::scrhDisplay).Visible);
  const Control& pic = Ctrl(Ctl::picKavo);
  EXPECT_EQ(Ctrl(Ctl::grp1).Left, pic.Left + 7680 - 300);
  EXPECT_EQ(Ctrl(Ctl::grp1).Top, pic.Top + 4000 - 300);
  EXPECT_EQ(Ctrl(Ctl::Image1, 2).Left, 3840);
}

// A picture wider than the window (a display of 3000 points) reaching down to the window's
// bottom gives up height for its scroll bar, which stands whole inside the window; the picture
// keeps its 2000 twips minimum, and in a window too low even for that the bar keeps to the
// window's bottom. The vertical values follow the new height.
TEST_F(PictureScalingTest, AWiderPictureGivesUpHeightForItsScrollBar) {
  const float left = Ctrl(Ctl::fraIncrement).Left;
  const float top = Ctrl(Ctl::picKavo).Top;
  const float barHeight = Ctrl(Ctl::scrhDisplay).Height;
  const auto window = host.form;
  const float border = window.height - host.ScaleHeight();
  struct Case {
    float room;             // from the picture's top to the window's bottom
    float before, picture;  // the picture's height before and after
  };
  const Case cases[] = {{9000, 9000 - 330, 9000 - 300 - barHeight}, {2100, 2500, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    host.form.height = top + c.room + border;
    SetPictureSize(host.ScaleWidth() - left + 3000, c.before);
    form.PicCalcScaling();
    const float base = gBaseLnTwips;
    const Control& bar = Ctrl(Ctl::scrhDisplay);
    ASSERT_TRUE(bar.Visible);
    EXPECT_EQ(Ctrl(Ctl::picKavo).Height, c.picture);
    EXPECT_EQ(gVertScale, c.picture);
    EXPECT_LE(bar.Top + bar.Height, host.ScaleHeight());
    EXPECT_GE(bar.Top, std::min(top + c.picture, host.ScaleHeight() - barHeight));
    EXPECT_LT(base, c.picture);
  }
  host.form = window;
  SetPictureSize(7680, 4000);
  form.PicCalcScaling();
  EXPECT_EQ(Ctrl(Ctl::picKavo).Height, 4000);  // a picture that fits keeps its height

  // A window made narrower than the picture: the room for the bar leaves the print box alone.
  gPrintBoxHeight = 3000;
  host.form.height = top + 4100 + border;
  host.form.width = 5000;
  const float vertMult = gVertMult;
  form.Form_Resize();
  EXPECT_LT(Ctrl(Ctl::picKavo).Height, 4000);
  EXPECT_EQ(gPrintBoxHeight, 3000);
  // Lower still, then raised again (maximised) while still narrower than the picture: the
  // picture grows back to the height asked for, its vertical scale with it, the box stays.
  host.form.height = top + 3000 + border;
  form.Form_Resize();
  EXPECT_LT(Ctrl(Ctl::picKavo).Height, 3000);
  host.form.height = window.height;
  form.Form_Resize();
  EXPECT_TRUE(Ctrl(Ctl::scrhDisplay).Visible);
  EXPECT_EQ(Ctrl(Ctl::picKavo).Height, 4000);
  EXPECT_EQ(gVertScale, 4000);
  EXPECT_NEAR(gVertMult, vertMult, 1e-3f * vertMult);
  EXPECT_EQ(gPrintBoxHeight, 3000);
  host.form = window;
}

TEST_F(PictureScalingTest, RibbonsSetTheIncrementAndTheCurrentRowsLabel) {
  struct Case {
    int16_t index;
    float increment;
    const char* label;
  };
  const Case cases[] = {{30, 3, " 3"}, {3, 0.3f, "0.3"}, {1, 0.1f, "0.1"}, {10000, 1000, " 1000"}};
  const int16_t current = form.SelPar();
  const int16_t row = RowOf(current);
  for (const Case& c : cases) {
    form.grpInc_Click(c.index);
    EXPECT_FLOAT_EQ(form.Increment(), c.increment) << c.index;
    EXPECT_EQ(Ctrl(Ctl::lblInc, row).Caption, c.label);
    EXPECT_EQ(Par(current).Incr, c.label);
  }
  form.Controls().SetCaption(Ctl::txtInc, 0, "0,05");
  form.txtInc_Change();
  EXPECT_FLOAT_EQ(form.Increment(), 0.05f);
  EXPECT_TRUE(Ctrl(Ctl::grpInc, 0).Value);
  EXPECT_FALSE(Ctrl(Ctl::grpInc, 10).Value);
  EXPECT_EQ(Ctrl(Ctl::lblInc, row).Caption, "0,05");
  EXPECT_EQ(Par(current).Incr, "0.05");
}

TEST_F(PictureScalingTest, IncrementLabelReadsItsTextPlainly) {
  const int16_t p = form.RowParameter(2);
  Par(p).Incr = "2,5";
  form.lblInc_Click(2);
  EXPECT_EQ(form.Increment(), 2);
  EXPECT_EQ(form.SelPar(), p);
}

TEST_F(PictureScalingTest, ClockShowsDateAndTimeThenTicksEverySecond) {
  form.Timer1_Timer();
  EXPECT_EQ(Ctrl(Ctl::lblTimeDate).Caption, host.dateTime);
  ASSERT_EQ(host.timerIntervals.size(), 1u);
  EXPECT_EQ(host.timerIntervals[0], 1000);
}

TEST_F(PictureScalingTest, RepaintRedrawsOnlyWithAnEmptyTag) {
  form.Controls().SetTag(Ctl::picKavo, 0, "No");
  form.picKavo_Paint();
  EXPECT_TRUE(picture.ops.empty());
  form.Controls().SetTag(Ctl::picKavo, 0, "");
  form.picKavo_Paint();
  EXPECT_FALSE(picture.OpsOf(RecordingPictureBox::Kind::Cls).empty());
  EXPECT_EQ(gRedrawFlags, 0);
}

}  // namespace
