// The parameter panel: SetParValue (clamping, display, the plain spectrum's window, linked AB
// shifts), typing into a value box, the step, sign and list buttons, the frequency entry and
// the current parameter.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

#include "tests/mainwin/mainwin_fixture.h"
#include "tests/support/status_texts.h"

namespace {

// Parameters of the AB type (2) as the catalogue lays them out.
constexpr int16_t kJab = 0, kVab = 1, kVa = 2, kVb = 3, kRightHz = 4, kWidth = 5, kCentre = 6,
                  kLineWidth = 7;
// Back colours of the name labels: red for the current parameter's label, grey for the others.
constexpr uint32_t kRed = 255, kGrey = 0xC0C0C0;

// The texts seen at a status line's top.
std::vector<std::string> SeenOnLine(const RecordingPictureBox& picture, int16_t line) {
  std::vector<std::string> texts;
  for (const SeenText& t : SeenTexts(picture))
    if (t.y == line * 230 - 130) texts.push_back(t.text);
  return texts;
}

class ParameterPanelTest : public MainWinTest {
 protected:
  void SetUp() override {
    MainWinTest::SetUp();
    Load();
  }
  // A Cls on the recorded picture is taken as the sign that the spectrum was recalculated.
  bool Recalculated() const { return !picture.OpsOf(RecordingPictureBox::Kind::Cls).empty(); }
};

TEST_F(ParameterPanelTest, IntegerValuesRoundHalvesToEvenAndClampToTheirLimits) {
  form.OptType_Click(1);  // first-order multiplets: "#A" is an integer 0..8
  const int16_t count = 1;
  ASSERT_TRUE(Par(count).Flags & kParInteger);
  // Halves round to even (2.5 to 2, 3.5 to 4), and out-of-range values clamp to 8 and 0.
  const std::pair<float, float> cases[] = {{2.5f, 2}, {3.5f, 4}, {2.4f, 2}, {100, 8}, {-3, 0}};
  for (auto [typed, stored] : cases) {
    // SetParValue returns the value it stored.
    EXPECT_EQ(form.SetParValue(typed, count, 0), stored) << typed;
    EXPECT_EQ(Par(count).Value, stored);
  }
}

// Decimals shrink as the magnitude grows: four below 10, three below 100, two below 1000, one up
// to 10000 and none at 123456. The stored value is the rounded one shown, so 1.23456 is kept as
// 1.2346.
TEST_F(ParameterPanelTest, ShownDecimalsFollowTheMagnitudeAndTheShownValueIsStored) {
  const std::pair<float, const char*> cases[] = {
      {1.5f, "1.5000"},     {12, "12.000"},       {250, "250.00"},   {4000, "4000.0"},
      {10000, "10000.0"},   {123456, "123456"},   {-0.004f, "-0.0040"}, {1.23456f, "1.2346"},
  };
  for (auto [value, shown] : cases) {
    form.SetParValue(value, kRightHz, 1);
    EXPECT_EQ(RowText(kRightHz), shown);
    EXPECT_FLOAT_EQ(Par(kRightHz).Value, std::stof(shown)) << "the shown value is stored back";
  }
  // Setting kRightHz also moves the display offset gHorOffHz to the last shown value.
  EXPECT_FLOAT_EQ(gHorOffHz, 1.2346f);
}

TEST_F(ParameterPanelTest, SpectrumWindowStaysInsideTheLoadedSpectrum) {
  spectra.openResult = kSpectrumLoaded;
  spectra.sweepHz = 1000;
  form.OptType_Click(0);
  ASSERT_EQ(gSimType, 0);
  const int16_t width = form.WidthPar(), offset = form.OffsetPar();
  ASSERT_GE(RowOf(width), 0);
  ASSERT_GE(RowOf(offset), 0);
  // A window of `startWidth` from `startOffset`; a value typed into one row and the box left.
  struct Case {
    float startOffset, startWidth;
    int16_t typedInto;
    const char* typed;
    float width, offset;
    const char* shownWidth;
    const char* shownOffset;
  };
  // Offset plus width may not pass the 1000 Hz sweep, and the width stays at least 5. So 800 + 500
  // becomes width 200, offset 998 or a typed 998 gives 995 + 5, 100 + 500 fits unchanged, and 900
  // typed over width 300 leaves width 100. A row not rewritten keeps its "start" caption.
  const Case cases[] = {
      {800, 1000, width, "500", 200, 800, "200.00", "start"},
      {998, 1000, width, "500", 5, 995, "5.0000", "995.00"},
      {0, 1000, offset, "998", 5, 995, "5.0000", "995.00"},
      {100, 1000, width, "500", 500, 100, "500.00", "start"},
      {0, 300, offset, "900", 100, 900, "100.00", "900.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typedInto == width ? "width " : "offset ") + c.typed +
                 " typed at offset " + std::to_string(c.startOffset));
    // The starting window as stored and shown (set directly: the rule would move it).
    Par(width).Value = gSpectHz = c.startWidth;
    Par(offset).Value = gHorOffHz = c.startOffset;
    form.Controls().SetCaption(Ctl::ParVal, RowOf(width), "start");
    form.Controls().SetCaption(Ctl::ParVal, RowOf(offset), "start");
    const int16_t row = RowOf(c.typedInto);
    // Focus, first key, text change and focus loss follow the event order of a user typing into
    // the box.
    form.ParVal_GotFocus(row);
    form.ParVal_KeyPress(row, c.typed[0]);
    form.ParVal_UserText(row, c.typed);
    form.ParVal_LostFocus(row);
    EXPECT_EQ(Par(width).Value, c.width);
    EXPECT_EQ(Par(offset).Value, c.offset);
    EXPECT_EQ(gSpectHz, c.width) << "the display shows the stored width";
    EXPECT_EQ(gHorOffHz, c.offset) << "the display starts at the stored offset";
    EXPECT_EQ(RowText(width), c.shownWidth);
    EXPECT_EQ(RowText(offset), c.shownOffset);
    EXPECT_EQ(form.SelPar(), c.typedInto) << "the row typed into stays the current one";
  }
}

TEST_F(ParameterPanelTest, AWidthBelowOneHertzBecomesOneHundred) {
  Par(kWidth).Min = 0;
  // Min is lowered to 0 first so the width clamp does not raise 0.5 before the below-one rule
  // applies.
  form.SetParValue(0.5f, kWidth, 1);
  EXPECT_EQ(gSpectHz, 100);
  EXPECT_EQ(Par(kWidth).Value, 100);
  EXPECT_EQ(RowText(kWidth), "100.00");
  // The Hz-to-twips scale is recomputed from the new 100 Hz width.
  EXPECT_FLOAT_EQ(gTwipsPerHz, gPicWidthTwips / 100.0f);
}

// The shifts move symmetrically about the centre of 150: 150 ∓ 20 / 2 gives 140 and 160. The spin
// shifts follow too.
TEST_F(ParameterPanelTest, ShiftDifferenceMovesBothShiftsAboutTheCentre) {
  form.SetParValue(20, kVab, 7);
  EXPECT_EQ(Par(kVa).Value, 140);
  EXPECT_EQ(Par(kVb).Value, 160);
  EXPECT_EQ(gSpins[1].Shift, 140);
  EXPECT_EQ(gSpins[2].Shift, 160);
  EXPECT_TRUE(Recalculated());
}

// Both results fit an unchanged second shift of 157.5: the difference is 157.5 − 130 = 27.5 and
// the centre is (130 + 157.5) / 2 = 143.75.
TEST_F(ParameterPanelTest, OneShiftRecomputesDifferenceAndCentre) {
  form.SetParValue(130, kVa, 7);
  EXPECT_EQ(Par(kVab).Value, 27.5f);
  EXPECT_EQ(Par(kCentre).Value, 143.75f);
  EXPECT_EQ(gSpins[1].Shift, 130);
  EXPECT_EQ(RowText(kVab), "27.50");
  EXPECT_EQ(RowText(kCentre), "143.75");
}

// gEditFocus is the row on focus, row + 100 once a key starts typing, and 0 after the commit. The
// typed text is stored at once, but recalculation waits for focus loss.
TEST_F(ParameterPanelTest, TypingStoresAtOnceAndCommitsOnLeavingTheBox) {
  const int16_t row = RowOf(kLineWidth);
  form.ParVal_GotFocus(row);
  EXPECT_EQ(gEditFocus, row);
  EXPECT_EQ(form.SelPar(), kLineWidth);
  // An accepted digit is returned unchanged so the box inserts it.
  EXPECT_EQ(form.ParVal_KeyPress(row, '2'), '2');
  EXPECT_EQ(gEditFocus, row + 100);
  form.ParVal_UserText(row, "2.25");
  EXPECT_EQ(Par(kLineWidth).Value, 2.25f);
  EXPECT_FALSE(Recalculated());

  form.ParVal_GotFocus(row);  // back into the box while typing is under way
  EXPECT_EQ(gEditFocus, row + 100);
  form.ParVal_LostFocus(row);
  // On commit the value is reformatted by the magnitude rule, so 2.25 shows as "2.2500".
  EXPECT_EQ(RowText(kLineWidth), "2.2500");
  EXPECT_TRUE(Recalculated());
  EXPECT_EQ(gEditFocus, 0);
}

TEST_F(ParameterPanelTest, LeavingABoxWithoutTypingChangesNothing) {
  const int16_t row = RowOf(kLineWidth);
  form.ParVal_GotFocus(row);
  form.ParVal_LostFocus(row);
  EXPECT_FALSE(Recalculated());
  // Without a key press, gEditFocus stays at the row and nothing is committed.
  EXPECT_EQ(gEditFocus, row);
}

TEST_F(ParameterPanelTest, KeysOfAValueBox) {
  const int16_t row = RowOf(kRightHz);
  form.ParVal_UserText(row, "12.5");
  form.ParVal_GotFocus(row);
  // '-' is swallowed (returns 0) but flips the sign of both the caption and the stored value.
  EXPECT_EQ(form.ParVal_KeyPress(row, '-'), 0);
  EXPECT_EQ(Ctrl(Ctl::ParVal, row).Caption, "-12.5");
  EXPECT_EQ(Par(kRightHz).Value, -12.5f);
  EXPECT_EQ(form.ParVal_KeyPress(row, 'a'), 0);
  EXPECT_EQ(Ctrl(Ctl::ParVal, row).Caption, "-12.5");
  EXPECT_FALSE(form.TakeFocusNextRequest());
  // Enter (13) is swallowed and leaves one focus-next request, which TakeFocusNextRequest consumes
  // once.
  EXPECT_EQ(form.ParVal_KeyPress(row, 13), 0);
  EXPECT_TRUE(form.TakeFocusNextRequest());
  EXPECT_FALSE(form.TakeFocusNextRequest());
}

TEST_F(ParameterPanelTest, ARateBoxTakesAnExponentAndOtherBoxesDoNot) {
  form.OptType_Click(16);  // two-site exchange: "kAB" is a rate
  int16_t rate = -1;
  for (int16_t p = 0; p <= gLastPar; ++p)
    if (Trim(Par(p).Name) == "kAB") rate = p;
  ASSERT_GE(rate, 0);
  const int16_t width = 2;  // "   W", a line width
  ASSERT_EQ(Trim(Par(width).Name), "W");
  // Keys typed at the end of the box (the box's text starts empty), the value left behind.
  struct Case { int16_t par; const char* keys; float value; } cases[] = {
      {rate, "1e3", 1000},   {rate, "2.5E+2", 250}, {rate, "5E-1", 0.5f},
      {rate, "1ee3", 1000},  // one exponent
      {width, "1e3", 13},    // not a rate: the filter refuses the letter as before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const int16_t row = RowOf(c.par);
    form.ParVal_UserText(row, "");
    form.ParVal_GotFocus(row);
    for (const char* k = c.keys; *k; ++k) {
      const int16_t out = form.ParVal_KeyPress(row, *k);
      // A nonzero return is the key as accepted, appended to the caption the way the text box
      // would.
      if (out != 0) form.ParVal_UserText(row, Ctrl(Ctl::ParVal, row).Caption + char(out));
    }
    form.ParVal_LostFocus(row);
    EXPECT_FLOAT_EQ(Par(c.par).Value, c.value);
  }
}

TEST_F(ParameterPanelTest, TypedChangesWaitWhileLinkedValuesArePending) {
  // The value 1 in the third argument leaves the linked shifts pending, so the typed 50 is ignored
  // and Jab keeps its default of 12.
  form.SetParValue(20, kVab, 1);  // linked shifts recomputed, not yet shown
  form.ParVal_UserText(RowOf(kJab), "50");
  EXPECT_EQ(Par(kJab).Value, 12);
}

TEST_F(ParameterPanelTest, StepButtonsUseTheRowsIncrementOrOneForIntegers) {
  Par(kLineWidth).Incr = "0.2";
  // From 0.5, one step of 0.2 gives 0.7, and clicking the step makes the row current.
  form.CmndPlus_Click(RowOf(kLineWidth));  // not current: its own increment
  EXPECT_FLOAT_EQ(Par(kLineWidth).Value, 0.7f);
  EXPECT_EQ(form.SelPar(), kLineWidth);
  form.ParSpin_Down(RowOf(kLineWidth));
  EXPECT_FLOAT_EQ(Par(kLineWidth).Value, 0.5f);
  form.CmndSign_Click(RowOf(kJab));
  EXPECT_EQ(Par(kJab).Value, -12);

  form.OptType_Click(1);
  const int16_t count = 1;
  // For integers the step is 1 whatever increment grpInc chose: one step up gives 3 and two steps
  // down give 1.
  form.grpInc_Click(30);
  form.CmndPlus_Click(RowOf(count));
  EXPECT_EQ(Par(count).Value, 3);
  form.CmndNeg_Click(RowOf(count));
  form.ParSpin_Down(RowOf(count));
  EXPECT_EQ(Par(count).Value, 1);
}

TEST_F(ParameterPanelTest, MultipletListChoiceIsTheValue) {
  form.OptType_Click(14);
  const int16_t multiplicity = 4;
  const int16_t row = RowOf(multiplicity);
  // The chosen list index itself becomes the multiplicity value.
  form.Controls().SetListIndex(Ctl::cmbPar, row, 3);
  form.cmbPar_Click(row);
  EXPECT_EQ(Par(multiplicity).Value, 3);
}

TEST_F(ParameterPanelTest, FrequencyEntryNeedsANumberInTheReadout) {
  form.ParName_Click(RowOf(kCentre));
  // The readout "Lft Click Hz" holds no number, so the centre keeps 150. "123.4 Hz" is taken and
  // shown with two decimals.
  form.Controls().SetCaption(Ctl::lblFreq, 0, "Lft Click Hz");
  form.cmdFreqEnter_Click(0);
  EXPECT_EQ(Par(kCentre).Value, 150);
  form.Controls().SetCaption(Ctl::lblFreq, 1, "123.4 Hz");
  form.cmdFreqEnter_Click(1);
  EXPECT_FLOAT_EQ(Par(kCentre).Value, 123.4f);
  EXPECT_EQ(RowText(kCentre), "123.40");
}

TEST_F(ParameterPanelTest, OnlyOnScreenParametersBecomeCurrent) {
  ASSERT_EQ(form.SelPar(), kJab);
  EXPECT_EQ(Ctrl(Ctl::ParName, RowOf(kJab)).BackColor, kRed);
  form.ParName_Click(RowOf(kCentre));
  EXPECT_EQ(form.SelPar(), kCentre);
  EXPECT_EQ(Ctrl(Ctl::ParName, RowOf(kCentre)).BackColor, kRed);
  EXPECT_EQ(Ctrl(Ctl::ParName, RowOf(kJab)).BackColor, kGrey);
  // kVa has no row on screen, so selecting it leaves the current parameter unchanged.
  form.SelectParameter(kVa);  // a hidden shift
  EXPECT_EQ(form.SelPar(), kCentre);
}

TEST_F(ParameterPanelTest, ResetAsksAndRestoresTheDefaults) {
  Par(kJab).Value = 3;
  // Cancel leaves the values as they are, but the box is still asked once with this text, style
  // and title.
  boxes.Answer(vbCancel);
  form.mnuReset_Click();
  EXPECT_EQ(Par(kJab).Value, 3);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Reset default parameters for current Simulation?");
  EXPECT_EQ(boxes.last().style, vbOKCancel + vbQuestion);
  EXPECT_EQ(boxes.last().title, "Kavo Reset");

  // OK restores the defaults (Jab 12), clears gLineFit and recalculates.
  gLineFit = -1;
  boxes.Answer(vbOK);
  form.mnuReset_Click();
  EXPECT_EQ(Par(kJab).Value, 12);
  EXPECT_EQ(gLineFit, 0);
  EXPECT_TRUE(Recalculated());
}

TEST_F(ParameterPanelTest, HeightHandleStaysInsideThePicture) {
  struct Case {
    float lock, top;
  };
  gBaseLnTwips = 3000;
  // Lock 1000 gives 3000 − 1000 = 2000, lock 200 gives 2600 rather than 2800, and lock 5000 stops
  // at the picture top, 0.
  const Case cases[] = {{1000, 2000}, {200, 2600}, {5000, 0}};
  for (const Case& c : cases) {
    VertLockHt = c.lock;
    form.SetImgSliders(1);
    EXPECT_EQ(Ctrl(Ctl::Image1, 0).Top, c.top) << c.lock;
  }
  EXPECT_EQ(Ctrl(Ctl::Image1, 3).Top, 3000);
  EXPECT_EQ(Ctrl(Ctl::picKavo).Tag, "");
}

// A status text is printed at its place and nothing else is drawn: no point marks the place
// (it showed as a stray dot before the text's first letter).
TEST_F(ParameterPanelTest, StatusMessagesGoLeftOrRight) {
  // The alignment word is matched regardless of case ("right", "Left", "Right").
  form.MessageDisplay("abc", 2, "right");
  form.MessageDisplay("abc", 1, "Left");
  const auto texts = picture.OpsOf(RecordingPictureBox::Kind::Print);
  ASSERT_EQ(texts.size(), 2u);
  // A right-aligned text starts its length plus three character widths from the right edge: "abc"
  // gives 6 widths and "Solution 2" gives 13.
  EXPECT_EQ(texts[0].x1, gPicWidthTwips - 6 * RecordingPictureBox::kCharWidthTwips);
  EXPECT_EQ(texts[0].y1, 330);
  // Left-aligned texts start 100 twips right of gScrollTwips.
  EXPECT_EQ(texts[1].x1, gScrollTwips + 100);
  EXPECT_EQ(texts[1].y1, 100);
  EXPECT_TRUE(picture.OpsOf(RecordingPictureBox::Kind::PSet).empty());
}

TEST_F(ParameterPanelTest, AStatusTextReplacesTheTextOfItsFieldAndOutlastsRedraws) {
  using ::testing::ElementsAre;
  using ::testing::UnorderedElementsAre;
  // Written in this order, line 1 then shows only the last text of each of its two fields.
  form.MessageDisplay("VIREO is using 600 data points", 1, "Right");
  form.MessageDisplay("Solution 1", 1, "Right");
  form.MessageDisplay("Item 2 Restored.", 1, "Left");
  form.MessageDisplay("Solution 2", 1, "right");
  EXPECT_THAT(SeenOnLine(picture, 1), UnorderedElementsAre("Solution 2", "Item 2 Restored."));
  EXPECT_EQ(SeenTexts(picture).back().x,
            gPicWidthTwips - 13 * RecordingPictureBox::kCharWidthTwips);

  // A repaint draws the picture anew: the texts come back; progress and prompt texts end.
  form.MessageDisplay("Calculating", 3, "Left");
  form.MessageDisplay("Press ReDraw button to recalculate spectrum", 2, "Left");
  // Clearing the recorded ops leaves only what the repaint draws to be checked.
  picture.ops.clear();
  form.picKavo_Paint();
  EXPECT_THAT(SeenOnLine(picture, 1), UnorderedElementsAre("Solution 2", "Item 2 Restored."));
  EXPECT_THAT(SeenOnLine(picture, 2), ElementsAre());
  EXPECT_THAT(SeenOnLine(picture, 3), ElementsAre());
}

TEST_F(ParameterPanelTest, ThePointCountOfTheStartStaysUntilTheNextTextOfItsField) {
  using ::testing::ElementsAre;
  const std::string points = "VIREO is using" + Str(gNumPts) + " data points";
  form.picKavo_Paint();  // the first paint after start-up
  EXPECT_THAT(SeenOnLine(picture, 1), ElementsAre(points));
  // ABX reports its solution in the same field: one text can be read at any time.
  for (int16_t type : {9, 9, 2}) {
    picture.ops.clear();
    form.OptType_Click(type);
    EXPECT_THAT(SeenOnLine(picture, 1), ElementsAre(points)) << type;
    picture.ops.clear();
    form.CmndPlus_Click(0);
    if (type == 9) {
      EXPECT_THAT(SeenOnLine(picture, 1),
                  ElementsAre(::testing::AnyOf("Solution 1", "Solution 2")));
    } else {
      EXPECT_THAT(SeenOnLine(picture, 1), ElementsAre(points));
    }
  }
}

}  // namespace
