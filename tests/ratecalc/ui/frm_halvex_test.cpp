/*
 * Drives the activation-parameter window frmHalvex through real keys, pastes, double-clicks and
 * button clicks, checking the box texts, the calculator state behind calc() and any message box
 * the recorder caught. Typing starts a new number in the box, which is read and recalculated only
 * when focus leaves or Enter is pressed; a step button or a lock option clicked before that still
 * takes the typed text first. A number may use a decimal comma, an exponent, and a trailing minus
 * that negates the whole entry. Text that doesn't parse, values beyond the float range, and
 * results the Eyring relation can't give are refused with an exclamation box, and the previous
 * values are kept.
 */
#include "ratecalc/ui/frm_halvex.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QTest>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <set>

#include "platform/msgbox.h"
#include "ratecalc/info_message.h"
#include "ratecalc/ui/kwant_edit.h"
#include "tests/ratecalc/ui/window_keys.h"
#include "tests/support/double_click.h"
#include "tests/support/msgbox_recorder.h"

namespace {

using A = ActivationCalc;

class HalvexWindow : public ::testing::Test {
 protected:
  // The fault test checks the title of the recorded box, which comes from this default.
  void SetUp() override { SetDefaultMsgBoxTitle("Halvex"); }
  // Seven box texts in index order; this window has no separate free-energy label.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (KwantEdit* box : window.txtKwant) texts.push_back(Text(box));
    return texts;
  }
  // Types into a box and moves on with Tab.
  void EnterValue(int index, const std::string& keys) {
    FocusBox(window, window.txtKwant[index]);
    TypeKeys(keys);
    PressTab();
  }
  // Declared before the window, so the recorder is built first and destroyed after it.
  MsgBoxRecorder boxes;
  frmHalvex window;
};

TEST_F(HalvexWindow, StartsWithItsStartValuesAndCaptions) {
  // The start values hang together: k 6.91E+3 /s has half-life ln 2 / 6906 ≈ 1.00E-4 s, and with S
  // at 0, G = H - T·S leaves G equal to H at 12 kcal/mol.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"20.00", "293.16", "6.91E+3", "1.00E-4", "12.00",
                                               "12.00", "0.00"}));
  EXPECT_EQ(window.windowTitle(), "Calculation of Rates and Activation Parameters");
  EXPECT_EQ(window.lblKwant[A::kG]->text(), "delta G# (kcal)");
  EXPECT_EQ(window.cmndPlusBig[A::kH]->toolTip(), "Increase Delta H");
  EXPECT_EQ(window.cmndMinusBig[A::kS]->toolTip(), "Decrease Delta S");
  for (int option : {1, 3, 5}) EXPECT_TRUE(window.OptLock[option]->isChecked());
  EXPECT_FALSE(window.chkJoule->isChecked());
  EXPECT_EQ(window.cmndPlus[A::kHalfLife], nullptr);
}

TEST_F(HalvexWindow, TypingStartsANewNumberAndRecalculatesOnLeaving) {
  // With G kept at 12 and T at 298.16 K, k = exp(23.76 + 5.698 - 12000/(1.987·298.16)) = exp(9.20)
  // ≈ 9.92E+3.
  EnterValue(A::kTC, "25");
  EXPECT_EQ(Text(window.txtKwant[A::kTC]), "25.00");
  EXPECT_EQ(Text(window.txtKwant[A::kTK]), "298.16");
  EXPECT_EQ(Text(window.txtKwant[A::kG]), "12.00");
  EXPECT_EQ(Text(window.txtKwant[A::kRate]), "9.92E+3");
  // The key rule: "-" negates what is typed.
  FocusBox(window, window.txtKwant[A::kS]);
  TypeKeys("12-");
  // Before the box is left it shows the raw typed text, with the sign moved to the front; the
  // two-decimal format is applied on Tab.
  EXPECT_EQ(Text(window.txtKwant[A::kS]), "-12");
  PressTab();
  EXPECT_EQ(Text(window.txtKwant[A::kS]), "-12.00");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HalvexWindow, DecimalCommaIsTheDecimalSeparator) {
  // After one separator, further commas or points are ignored, so "2,5.5" reads 2.55.
  struct Case { int box; const char* keys; const char* shown; } cases[] = {
      {A::kTC, "25,5", "25.50"},
      {A::kTC, "2,5,5", "2.55"},   // a second separator is refused
      {A::kTC, "2,5.5", "2.55"},
      {A::kTC, "2,5-", "-2.50"},   // the sign keeps the fraction
      {A::kG, "13,25", "13.25"},
  };
  for (const auto& c : cases) {
    FocusBox(window, window.txtKwant[c.box]);
    TypeKeys(c.keys);
    // Enter commits the value just as leaving the box does.
    PressEnter();
    EXPECT_EQ(Text(window.txtKwant[c.box]), c.shown) << c.keys;
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HalvexWindow, EnterAsFirstKeyEmptiesTheBoxAndRecalculates) {
  // A box emptied by Enter ends at the 1.00E-15 floor, and focus moves away from the box.
  FocusBox(window, window.txtKwant[A::kRate]);
  PressEnter();
  EXPECT_EQ(Text(window.txtKwant[A::kRate]), "1.00E-15");
  EXPECT_NE(QApplication::focusWidget(), window.txtKwant[A::kRate]);
}

TEST_F(HalvexWindow, TabbingThroughEveryBoxChangesNothing) {
  // The run is repeated in kilojoules, where G, H and S are shown converted, and leaving a box
  // must still change no text.
  for (bool joules : {false, true}) {
    if (joules) window.chkJoule->click();
    const auto before = Texts();
    FocusBox(window, window.txtKwant[A::kTC]);
    std::set<QWidget*> visited;
    for (int i = 0; i < 30; ++i) {
      PressTab();
      visited.insert(QApplication::focusWidget());
    }
    for (KwantEdit* box : window.txtKwant) EXPECT_TRUE(visited.count(box));
    EXPECT_EQ(Texts(), before);
  }
}

TEST_F(HalvexWindow, StepButtons) {
  // A big Celsius step in this window is 5 degrees, 20 → 25.
  window.cmndPlusBig[A::kTC]->click();
  EXPECT_EQ(Text(window.txtKwant[A::kTC]), "25.00");
  window.cmndMinus[A::kRate]->click();
  EXPECT_EQ(Text(window.txtKwant[A::kRate]), "9.02E+3");
}

TEST_F(HalvexWindow, JoulesShowKilojoulesAndStepInThem) {
  // 12 kcal x 4.186 = 50.23 kJ, and a small G step then adds 0.1 kJ, giving 50.33.
  window.chkJoule->click();
  EXPECT_EQ(window.lblKwant[A::kG]->text(), "delta G# (kJ)");
  EXPECT_EQ(window.lblKwant[A::kS]->text(), "delta S# (J/deg-mol)");
  EXPECT_EQ(Text(window.txtKwant[A::kG]), "50.23");
  window.cmndPlus[A::kG]->click();
  EXPECT_EQ(Text(window.txtKwant[A::kG]), "50.33");
}

TEST_F(HalvexWindow, TypedValueCountsBeforeAStepOrALockOption) {
  // The typed 30 is still uncommitted when the G step is clicked; the step commits it first, so T
  // moves to 303.16 and G steps from 12 to 12.10.
  FocusBox(window, window.txtKwant[A::kTC]);
  TypeKeys("30");
  window.cmndPlus[A::kG]->click();  // the arrow buttons take no focus
  EXPECT_EQ(Text(window.txtKwant[A::kTK]), "303.16");
  EXPECT_EQ(Text(window.txtKwant[A::kG]), "12.10");

  FocusBox(window, window.txtKwant[A::kG]);
  TypeKeys("15");
  window.OptLock[0]->click();  // the G edit still keeps S; later ones keep H
  // The typed 15 is committed under the old locks, which keep S at 0, so H becomes 15 before the
  // new mask takes over.
  EXPECT_EQ(Text(window.txtKwant[A::kS]), "0.00");
  EXPECT_EQ(Text(window.txtKwant[A::kH]), "15.00");
  EXPECT_EQ(window.calc().LockMask, 6);
  // With H now kept, S = (H - G)·1000 / T = 1000 / 303.16 ≈ 3.30.
  EnterValue(A::kG, "14");
  EXPECT_EQ(Text(window.txtKwant[A::kH]), "15.00");
  EXPECT_EQ(Text(window.txtKwant[A::kS]), "3.30");
}

TEST_F(HalvexWindow, ArithmeticFaultShowsAMessageAndKeepsTheValues) {
  const auto before = Texts();
  // An enthalpy this large makes the recalculation fail, and the values on screen stay put.
  EnterValue(A::kH, "60000");
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().style, vbExclamation);
  EXPECT_EQ(boxes.last().title, "Halvex");
  EXPECT_NE(boxes.last().text.find("previous values are kept"), std::string::npos);
  EXPECT_EQ(Texts(), before);
}

TEST_F(HalvexWindow, TakesANumberTypedAsItShowsIt) {
  // Keys into the real box, Tab to leave it: the rate, what k shows, the half-life.
  struct Case { int box; const char* keys; const char* shown; float k; } cases[] = {
      {A::kRate, "6.91E+3", "6.91E+3", 6910.0f},
      {A::kRate, "6.91e3", "6.91E+3", 6910.0f},
      {A::kRate, "2E-2", "0.020", 0.02f},
      {A::kRate, "2E-2-", "1.00E-15", 1e-15f},  // the minus after the exponent negates it all
      {A::kRate, "1EE2.", "100.000", 100.0f},   // a second "E" and a point after it are refused
      {A::kRate, "E5", "5.000", 5.0f},          // no "E" without a digit before it
      {A::kHalfLife, "6.93E-1", "0.693", 1.0f},
  };
  for (const auto& c : cases) {
    boxes.Clear();
    EnterValue(c.box, c.keys);
    EXPECT_EQ(Text(window.txtKwant[c.box]), c.shown) << c.keys;
    EXPECT_FLOAT_EQ(window.calc().v.k, c.k) << c.keys;
  }
}

TEST_F(HalvexWindow, KeyClicksAndAPasteOfAnExponentReachTheBox) {
  // As the keyboard types it, then as Ctrl+V pastes it.
  FocusBox(window, window.txtKwant[A::kRate]);
  // keyClicks sends one key event per character straight to the box.
  QTest::keyClicks(window.txtKwant[A::kRate], "6.91E+3");
  EXPECT_EQ(Text(window.txtKwant[A::kRate]), "6.91E+3");
  QTest::keyClick(window.txtKwant[A::kRate], Qt::Key_Tab);
  EXPECT_FLOAT_EQ(window.calc().v.k, 6910.0f);
  // The half-life follows the new k: ln 2 / 6910 ≈ 1.00E-4 s.
  EXPECT_EQ(Text(window.txtKwant[A::kHalfLife]), "1.00E-4");

  QApplication::clipboard()->setText("2.5e2");
  FocusBox(window, window.txtKwant[A::kRate]);
  // Everything is selected first, so the pasted text replaces the whole box.
  window.txtKwant[A::kRate]->selectAll();
  QTest::keyClick(window.txtKwant[A::kRate], Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(window.txtKwant[A::kRate], Qt::Key_Tab);
  EXPECT_FLOAT_EQ(window.calc().v.k, 250.0f);
  EXPECT_EQ(Text(window.txtKwant[A::kRate]), "250.000");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HalvexWindow, PastedNumbersOutOfRangeAreRefusedNamingTheBox) {
  // One value is beyond double range, one beyond float range, and one parses but lies above the
  // Eyring limit at 293.16 K; each case gets its own message naming the box.
  struct Case { int box; const char* pasted; const char* message; } cases[] = {
      {A::kRate, "1e400", "1e400 is too large a number for the rate constant."},
      {A::kTK, "1e39", "1e39 is too large a number for the temperature in kelvin."},
      {A::kRate, "1e38",
       "The rate constant 1.00E+38 /s: the free energy of activation would be negative at "
       "293.16 K."},
  };
  for (const auto& c : cases) {
    boxes.Clear();
    const auto before = Texts();
    FocusBox(window, window.txtKwant[c.box]);
    window.txtKwant[c.box]->selectAll();
    window.txtKwant[c.box]->insert(c.pasted);  // as a paste does
    PressTab();
    ASSERT_EQ(boxes.count(), 1u) << c.pasted;
    EXPECT_EQ(boxes.last().text, std::string(c.message) + " The previous values are kept.");
    EXPECT_EQ(boxes.last().style, vbExclamation);
    EXPECT_EQ(Texts(), before);
  }
}

// A paste into a box clicked inside its text starts a new number as the first key does; text
// merged into a number by an edit is refused, naming the box, never read up to its first fault.
TEST_F(HalvexWindow, APasteStartsANewNumberAndAMergedOneIsRefused) {
  QApplication::clipboard()->setText("25");
  QLineEdit* box = window.txtKwant[A::kTC];
  FocusBox(window, box);
  box->deselect();
  box->setCursorPosition(1);  // clicked inside "20.00"
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  // The box holds only the pasted 25, not the 25 spliced into the 20.00 around the cursor.
  EXPECT_EQ(Text(box), "25");
  PressTab();
  EXPECT_EQ(Text(window.txtKwant[A::kTC]), "25.00");
  EXPECT_EQ(Text(window.txtKwant[A::kTK]), "298.16");
  EXPECT_TRUE(boxes.empty()) << boxes.texts().front();

  const auto before = Texts();
  FocusBox(window, window.txtKwant[A::kRate]);
  TypeKeys("1.5");
  window.txtKwant[A::kRate]->setCursorPosition(1);
  // Inserted after the typed 1, "2.6" makes 12.6.5; the whole text is refused and quoted in the
  // message, not read as 12.6.
  window.txtKwant[A::kRate]->insert("2.6");  // pasted into the typed text
  PressTab();
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "12.6.5 is not a number for the rate constant. The previous values are kept.");
  EXPECT_EQ(Texts(), before);
}

// A double-click anywhere on a number being typed selects all of it: what is typed next is the
// new number, never mixed into the digits the click left.
TEST_F(HalvexWindow, ADoubleClickTakesTheWholeNumber) {
  struct Case {
    int box;
    const char* typed;
    int lands;  // the character double-clicked (the text's length: past its end)
    const char* keys;
    const char* shown;
  };
  // The double-click lands at the start, inside, or past the end of the text, and one case has an
  // exponent.
  for (const Case& c :
       {Case{A::kTC, "25.75", 4, "30", "30.00"}, Case{A::kTC, "-12.5", 0, "8", "8.00"},
        Case{A::kRate, "1.5E+3", 5, "2.5", "2.500"}, Case{A::kTK, "310.5", 5, "300", "300.00"}}) {
    SCOPED_TRACE(testing::Message() << c.typed << " at " << c.lands << ": " << c.keys);
    FocusBox(window, window.txtKwant[c.box]);
    TypeKeys(c.typed);
    ASSERT_EQ(Text(window.txtKwant[c.box]), c.typed);
    // Wherever the double-click lands, the whole number is selected, so the keys typed next
    // replace all of it.
    DoubleClickOnCharacter(window.txtKwant[c.box], c.lands);
    TypeKeys(c.keys);
    PressTab();
    EXPECT_EQ(Text(window.txtKwant[c.box]), c.shown);
  }
  EXPECT_TRUE(boxes.empty()) << boxes.texts().front();
}

TEST_F(HalvexWindow, ATypedValueHeldAtALimitIsSaid) {
  // 0 K is held at 70 K and reported in one information box, and the Celsius box follows at
  // -203.16.
  EnterValue(A::kTK, "0");
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "The temperature is held at 70.00 K, the lowest allowed.");
  EXPECT_EQ(boxes.last().style, vbInformation);
  EXPECT_EQ(Text(window.txtKwant[A::kTC]), "-203.16");
  EXPECT_EQ(Text(window.txtKwant[A::kTK]), "70.00");
  // A step down from there is held without a word, and the pair still agrees.
  window.cmndMinusBig[A::kTC]->click();
  EXPECT_EQ(boxes.count(), 1u);
  EXPECT_EQ(Text(window.txtKwant[A::kTC]), "-203.16");
  EXPECT_EQ(Text(window.txtKwant[A::kTK]), "70.00");
}

TEST_F(HalvexWindow, InfoShowsTheEquations) {
  // The second command button shows the equations in an information box with its own title rather
  // than the default.
  window.Command3D1[1]->click();
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().title, "Activation Parameters Info");
  EXPECT_EQ(boxes.last().style, vbInformation);
  EXPECT_EQ(boxes.last().text,
            "The following equations are used for the calculations:     \r\n\r\n"
            "      Delta-G  =  Delta-H  -  T*Delta-S\r\n\r\n"
            "      Delta-G  =  1.987*T*(23.76 + ln(T/k))\r\n\r\n"
            "      k  =  Exp(23.76 + ln(T) - Delta-G/(1.987*T))\r\n\r\n"
            "      deg K  =  deg C + 273.16\r\n\r\n");
}

}  // namespace
