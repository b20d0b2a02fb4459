// The commands of the box popup: expand to the box, integrate it, find its peak, read its edges
// and set the spectrum reference from its peak.
#include <algorithm>

#include "tests/mainwin/picture_fixture.h"
#include "tests/support/comma_locale.h"

namespace {

using Kind = RecordingPictureBox::Kind;

class BoxPopupTest : public PictureFixture {
 protected:
  // A box from x1 to x2 (the press point first) that runs popup command `item`.
  void BoxCommand(float x1, float x2, int16_t item, float y1 = 1000, float y2 = 3000) {
    // RightBox shows the popup while it draws the box, so the captured item runs on the box just
    // drawn.
    host.onPopup = [this, item](Ctl) { form.mnuPopRt_Click(item); };
    RightBox(x1, y1, x2, y2);
    // Cleared so that a later right drag in the same test runs no command.
    host.onPopup = nullptr;
  }
  // The calculated spectrum as the popup reads it: `inside` at points 1..gNumPts, `outside`
  // everywhere else in the array.
  void FillSpectrum(float inside, float outside) {
    // The whole array is filled with `outside` first, so index 0 and any index past gNumPts keep
    // that value and a read there shows in the result.
    std::fill(gSpectrum.begin(), gSpectrum.end(), outside);
    for (int k = 1; k <= gNumPts; ++k) gSpectrum[static_cast<size_t>(k)] = inside;
  }
  // Point k lies 15 twips further left per step, so point 400 is at kWidth - 6000; higher points
  // mean higher frequency.
  static float XOfPoint(int k) { return kWidth - 15.0f * static_cast<float>(k); }
};

// A 5 Hz box widens to 10 Hz; the new offset is the old 100 plus the box's low edge, so 100 + 495
// = 595 and 100 + 200 = 300.
TEST_F(BoxPopupTest, ExpandShowsTheBoxButAtLeast10Hertz) {
  form.SetParValue(1000, form.WidthPar(), 1);  // 9 twips per Hz
  form.SetParValue(100, form.OffsetPar(), 1);
  struct Case {
    float hiHz, loHz;  // h of the press and the release
    float width, offset;
  };
  const Case cases[] = {{500, 495, 10, 595}, {300, 200, 100, 300}};
  for (const Case& c : cases) {
    // A higher h lies further left, since x = (gSpectHz - h) * gTwipsPerHz.
    BoxCommand((gSpectHz - c.hiHz) * gTwipsPerHz, (gSpectHz - c.loHz) * gTwipsPerHz, 0);
    EXPECT_FLOAT_EQ(gSpectHz, c.width);
    EXPECT_FLOAT_EQ(gHorOffHz, c.offset);
    EXPECT_FLOAT_EQ(Par(form.WidthPar()).Value, c.width);
    EXPECT_FLOAT_EQ(Par(form.OffsetPar()).Value, c.offset);
    // Each case starts again from the 1000 Hz window at offset 100.
    form.SetParValue(1000, form.WidthPar(), 1);
    form.SetParValue(100, form.OffsetPar(), 1);
  }
}

TEST_F(BoxPopupTest, IntegratingTheWholeSimulatedSpectrumGivesAHundredPercent) {
  // The caption and the printed value keep a decimal point even under a comma locale.
  CommaLocale comma;
  BoxCommand(0, kWidth, 1);
  EXPECT_EQ(Caption(Ctl::lblFreq, 0), "area:100.0 ");
  const std::vector<RecordingPictureBox::Op> points = picture.OpsOf(Kind::PSet);
  ASSERT_EQ(points.size(), 601u);
  EXPECT_EQ(points.front().color, PaletteColor(12));
  EXPECT_NEAR(points.back().y1, 0, 1);  // the curve climbs to the top edge
  EXPECT_TRUE(PrintedText("100.0 "));
}

TEST_F(BoxPopupTest, IntegrationNeverReadsPastTheSpectrum) {
  // Any read outside points 1..gNumPts would add 1e6 and swamp the area, so a small area shows
  // that every read stayed inside.
  FillSpectrum(1, 1e6f);
  BoxCommand(-3000, kWidth + 3000, 1);  // 1001 positions, each clamped onto a point
  EXPECT_EQ(Caption(Ctl::lblFreq, 0), "area:166.8 ");
}

TEST_F(BoxPopupTest, AnEmptySpectrumHasNoArea) {
  FillSpectrum(0, 0);
  BoxCommand(0, kWidth, 1);
  EXPECT_EQ(Caption(Ctl::lblFreq, 0), "area: -");
  EXPECT_TRUE(picture.OpsOf(Kind::PSet).empty());
  EXPECT_TRUE(picture.OpsOf(Kind::Print).empty());
}

// The box is drawn by hand rather than through BoxCommand, so the integrate command runs only
// after the release.
TEST_F(BoxPopupTest, AnOverlaidSpectrumIsIntegratedAboveTheBoxsFirstCorner) {
  gLineFit = -1;
  gExpBaseLnTwips = 4000;
  gSpecExp.assign(gSpectrum.size(), 10);
  gSpectrum.assign(gSpectrum.size(), 0);
  form.picKavo_MouseMove(0, 0, 0, 100);
  form.picKavo_MouseMove(2, 0, 0, 3990);  // 10 twips above the experimental baseline
  form.picKavo_MouseMove(2, 0, kWidth, 3000);
  form.picKavo_MouseUp(2, 0, kWidth, 3000);
  form.mnuPopRt_Click(1);
  EXPECT_EQ(Caption(Ctl::lblFreq, 0), "area:0.0 ");
}

TEST_F(BoxPopupTest, PeakPositionMarksTheLeftOfTwoEqualMaxima) {
  CommaLocale comma;
  FillSpectrum(0, 1e6f);
  gSpectrum[200] = 7;
  gSpectrum[400] = 7;  // further left: higher frequency
  // The marker stands at point 400, the left maximum, and runs 500 twips up from the box's lower
  // edge; its label sits 200 twips above the marker's top.
  BoxCommand(-3000, kWidth + 3000, 2, 1000, 3000);
  EXPECT_EQ(Caption(Ctl::lblFreq, 0), "200.0 Hz");
  const std::vector<RecordingPictureBox::Op> lines = picture.OpsOf(Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x1, XOfPoint(400));
  EXPECT_EQ(lines[0].y1, 3000);
  EXPECT_EQ(lines[0].y2, 2500);
  EXPECT_EQ(lines[0].color, gTraceColors[1]);
  const std::vector<RecordingPictureBox::Op> texts = picture.OpsOf(Kind::Print);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "200.0 Hz");
  EXPECT_EQ(texts[0].y1, 2300);
}

TEST_F(BoxPopupTest, TheBoxReadOutGivesItsWidthAndItsRightEdge) {
  CommaLocale comma;
  gHorOffHz = 12.5f;
  // Press and release are swapped in the second pass and give the same readout: at 30 twips per
  // Hz, 1500 twips is 50 Hz, and x 3000 lies 200 Hz above the 12.5 Hz offset.
  for (float from : {1500.0f, 3000.0f}) {
    BoxCommand(from, 4500 - from, 3);
    EXPECT_EQ(Caption(Ctl::lblFreq, 1), "50.0 Hz");
    EXPECT_EQ(Caption(Ctl::lblFreq, 0), "212.5 Hz");
  }
}

TEST_F(BoxPopupTest, IntegrateIsOfferedOnlyForATrace) {
  for (int16_t mode : {int16_t{0}, int16_t{1}, int16_t{2}}) {
    gTypeMode = mode;
    form.mnuPopRtDrag_Click();
    EXPECT_EQ(Ctrl(Ctl::mnuPopRt, 1).Enabled, mode != 0) << mode;
  }
}

class SetReferenceTest : public BoxPopupTest {
 protected:
  // A 300 Hz window from 2000 Hz with one peak at 2180 Hz (x 3600).
  void SetUp() override {
    BoxPopupTest::SetUp();
    gDisableRef = 0;
    gSpec.MHz = 300;
    PeakAt2180();
  }
  void PeakAt2180() {
    form.SetParValue(2000, form.OffsetPar(), 1);
    form.SetParValue(2150, 2, 1);
    form.SetParValue(2160, 3, 1);
    FillSpectrum(0, 0);
    gSpectrum[360] = 9;
  }
};

// The peak at 2180 Hz is 7.27 ppm at 300 MHz. Typing 7.26 puts it at 2178 Hz, so everything moves
// down 2 Hz: offset 1998, shifts 2148 and 2158, centre 2153.
TEST_F(SetReferenceTest, TheTypedShiftMovesEverything) {
  CommaLocale comma;
  for (int16_t fit : {int16_t{0}, int16_t{-1}}) {
    PeakAt2180();
    gLineFit = fit;
    // The overlay copies the simulated trace, so both hold their peak at the same point.
    if (fit) gSpecExp = gSpectrum;
    gSpec.Ref = 5;
    boxes.Clear();
    boxes.AnswerInput("7.26");
    BoxCommand(0, kWidth, 4);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, "Set Reference");
    EXPECT_EQ(boxes.last().text,
              "The maximum position in the Right-Drag-Box is at 2180.0 Hz (7.27 ppm). Type ppm "
              "value for this position (spectrometer frequency is 300.00 MHz).");
    EXPECT_EQ(boxes.last().defaultText, "7.27");
    EXPECT_NEAR(gHorOffHz, 1998, 0.01) << fit;
    EXPECT_NEAR(Par(form.OffsetPar()).Value, 1998, 0.01);
    EXPECT_NEAR(Par(2).Value, 2148, 0.01);
    EXPECT_NEAR(gSpins[2].Shift, 2158, 0.01);
    EXPECT_EQ(RowText(6), "2153.00");  // the shown centre follows
    EXPECT_NEAR(gSpec.Ref, fit ? 3 : 5, 0.01) << fit;  // an overlaid spectrum's reference moves
  }
}

TEST_F(SetReferenceTest, ACancelledAnswerOrAMissingSpectrometerFrequencyChangesNothing) {
  boxes.CancelInput();
  BoxCommand(0, kWidth, 4);
  EXPECT_FLOAT_EQ(gHorOffHz, 2000);

  // Without a spectrometer frequency, only a plain message is shown: no input is asked for and
  // nothing moves.
  gSpec.MHz = 0;
  boxes.Clear();
  BoxCommand(0, kWidth, 4);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_FALSE(boxes.last().input);
  EXPECT_EQ(boxes.last().title, "Set Reference");
  EXPECT_FLOAT_EQ(gHorOffHz, 2000);
  EXPECT_FLOAT_EQ(Par(2).Value, 2150);
}

}  // namespace
