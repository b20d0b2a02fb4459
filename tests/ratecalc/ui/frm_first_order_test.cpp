/*
 * Drives the Qt window frmFirstOrder through focus changes, typed keys and button clicks, and
 * checks the box texts, the free-energy label and the message boxes recorded by MsgBoxRecorder. It
 * also drives HalvexWindows, which switches between the activation window and this one: each
 * window must open inside the available screen area and from its own start values. A typed value
 * counts only when focus leaves its box, so EnterValue focuses the box, types, then presses Tab.
 */
#include "ratecalc/ui/frm_first_order.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <set>

#include "platform/msgbox.h"
#include "ratecalc/ui/frm_halvex.h"
#include "ratecalc/ui/halvex_windows.h"
#include "platform/ui/screen_fit.h"
#include "ratecalc/ui/kwant_edit.h"
#include "tests/ratecalc/ui/window_keys.h"
#include "tests/support/msgbox_recorder.h"

namespace {

using F = FirstOrderCalc;

class FirstOrderWindow : public ::testing::Test {
 protected:
  void SetUp() override { SetDefaultMsgBoxTitle("Halvex"); }
  // The five box texts in index order, followed by the free-energy label, so one comparison covers
  // every number shown.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (KwantEdit* box : window.txtKwant) texts.push_back(Text(box));
    texts.push_back(window.Label2->text().toStdString());
    return texts;
  }
  // Tab after the keys is what commits the value, since the box is read when it loses focus.
  void EnterValue(int index, const std::string& keys) {
    FocusBox(window, window.txtKwant[index]);
    TypeKeys(keys);
    PressTab();
  }
  // Declared before the window, so the recorder is built first and destroyed last, outliving the
  // window for its whole life.
  MsgBoxRecorder boxes;
  frmFirstOrder window;
};

TEST_F(FirstOrderWindow, StartsWithItsStartValues) {
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"20.00", "293.16", "600.0", "1.16E-3", "50.00", "21.09"}));
  EXPECT_EQ(window.windowTitle(), "First Order Rate");
  EXPECT_EQ(window.lblKwant[5]->text(), "Delta G (kcal)");
  for (int option : {1, 2, 5}) EXPECT_TRUE(window.OptLock[option]->isChecked());
  // The third command button switches to the other window.
  EXPECT_EQ(window.Command3D1[2]->text(), "Delta G");
}

TEST_F(FirstOrderWindow, TypedValuesAreClampedAndFormatted) {
  // A value held at a limit says so in one line; every other value shows without a word.
  struct Case { int box; const char* keys; const char* shown; const char* note; } cases[] = {
      {F::kTime, "100", "100.0", ""},       {F::kTime, "10000", "1.00E+4", ""},
      {F::kTime, "0.001", "0.010", "The reaction time is held at 0.010 s, the shortest allowed."},
      {F::kPercent, "100", "99.999",
       "The percentage of reaction is held at 99.999 %, the highest allowed."},
      {F::kPercent, "0", "0.000001",
       "The percentage of reaction is held at 0.000001 %, the lowest allowed."},
      {F::kTime, "100,5", "100.5", ""},     {F::kPercent, "25,5", "25.50", ""},  // decimal comma
      {F::kRate, "0,5,3", "0.530", ""},     // a second separator is refused
      {F::kRate, "1.16E-3", "1.16E-3", ""}, {F::kTime, "1.5e4", "1.50E+4", ""},  // as shown
  };
  // Comma and point both work as the decimal separator, and exponent input such as 1.5e4 is taken
  // and shown in the window's own pattern.
  for (const auto& c : cases) {
    boxes.Clear();
    EnterValue(c.box, c.keys);
    EXPECT_EQ(Text(window.txtKwant[c.box]), c.shown) << c.keys;
    // A note appears as exactly one information box; an unclamped value must produce no box at
    // all.
    if (*c.note) {
      ASSERT_EQ(boxes.count(), 1u) << c.keys;
      EXPECT_EQ(boxes.last().text, c.note);
      EXPECT_EQ(boxes.last().style, vbInformation);
    } else {
      EXPECT_TRUE(boxes.empty()) << c.keys;
    }
  }
}

TEST_F(FirstOrderWindow, ATypedValueHeldAtALimitIsSaid) {
  // 0 K is held at 70 K, and both boxes agree: 70 - 273.16 = -203.16 °C.
  EnterValue(F::kTK, "0");
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "The temperature is held at 70.00 K, the lowest allowed.");
  EXPECT_EQ(boxes.last().style, vbInformation);
  EXPECT_EQ(Text(window.txtKwant[F::kTC]), "-203.16");
  EXPECT_EQ(Text(window.txtKwant[F::kTK]), "70.00");
  // Steps held at a limit go without a word.
  EnterValue(F::kTime, "0.01");
  // The time is already at its 0.010 s floor, and three big steps of 20 from 50 % reach the floor
  // on the last one; none of these holds may add a box to the one from the kelvin edit.
  window.cmndMinusBig[F::kTime]->click();
  window.cmndMinusBig[F::kPercent]->click();
  window.cmndMinusBig[F::kPercent]->click();
  window.cmndMinusBig[F::kPercent]->click();
  EXPECT_EQ(boxes.count(), 1u);
  EXPECT_EQ(Text(window.txtKwant[F::kTime]), "0.010");
}

TEST_F(FirstOrderWindow, ANumberBeyondTheFloatRangeIsRefused) {
  const auto before = Texts();
  // 1e39 is beyond the float maximum of about 3.4e38, so the text is refused before any
  // arithmetic, and the message quotes it as typed.
  EnterValue(F::kTime, "1e39");
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text,
            "1e39 is too large a number for the reaction time. The previous values are kept.");
  EXPECT_EQ(Texts(), before);
}

TEST_F(FirstOrderWindow, TabbingChangesNothingAndStepsDo) {
  const auto before = Texts();
  FocusBox(window, window.txtKwant[F::kTC]);
  std::set<QWidget*> visited;
  // Thirty Tabs must pass through every box; leaving each box must leave every text as it was.
  for (int i = 0; i < 30; ++i) {
    PressTab();
    visited.insert(QApplication::focusWidget());
  }
  for (KwantEdit* box : window.txtKwant) EXPECT_TRUE(visited.count(box));
  EXPECT_EQ(Texts(), before);

  window.cmndPlusBig[F::kTC]->click();
  // A big Celsius step is 10 degrees, read in the kelvin box as 293.16 + 10.
  EXPECT_EQ(Text(window.txtKwant[F::kTK]), "303.16");
  window.cmndPlus[F::kPercent]->click();
  EXPECT_EQ(Text(window.txtKwant[F::kPercent]), "55.00");
}

TEST_F(FirstOrderWindow, JoulesReadOutInKilojoules) {
  window.chkJoule->click();
  EXPECT_EQ(window.lblKwant[5]->text(), "Delta G (kJ)");
  EXPECT_EQ(window.Label2->text(), "88.28");
}

TEST_F(FirstOrderWindow, CompleteReactionIsReportedNotShownAsInfinity) {
  window.OptLock[3]->click();  // "Rate" kept when the time is edited
  const auto before = Texts();
  EnterValue(F::kTime, "1000000");
  ASSERT_EQ(boxes.count(), 1u);
  // Completion is a fault, so it shows as an exclamation box rather than an information note.
  EXPECT_EQ(boxes.last().style, vbExclamation);
  EXPECT_EQ(Texts(), before);
}

TEST(HalvexWindows, BothWindowsOpenWithinTheScreen) {
  HalvexWindows windows;
  windows.Start();
  KwantForm* first = windows.current();
  ASSERT_NE(first, nullptr);
  // The window is checked against the available area of the screen it is on.
  const QRect area = AvailableAreaOf(first);
  EXPECT_TRUE(area.contains(first->frameGeometry())) << first->x() << "," << first->y();
  // Centred: as far from the left edge as from the right.
  EXPECT_NEAR(first->x() - area.left(), area.right() - first->frameGeometry().right(), 20);
  // Moved towards a corner, the other window opens there, still whole on the screen.
  first->move(area.right() - first->width() / 2, area.bottom() - first->height() / 2);
  // After the switch, the window that opens must still lie wholly inside the area, even though the
  // first one was pushed half off the corner.
  first->Command3D1[2]->click();
  KwantForm* order = windows.current();
  ASSERT_NE(order, first);
  EXPECT_TRUE(area.contains(order->frameGeometry())) << order->x() << "," << order->y();
  order->close();
}

TEST(HalvexWindows, SwitchingOpensTheOtherWindowFromItsStartValues) {
  HalvexWindows windows;
  windows.Start();
  auto* first = qobject_cast<frmHalvex*>(windows.current());
  ASSERT_NE(first, nullptr);
  // The step in the first window must not carry over: after switching back, Celsius reads 20.00
  // again.
  first->cmndPlusBig[ActivationCalc::kTC]->click();
  first->Command3D1[2]->click();
  auto* order = qobject_cast<frmFirstOrder*>(windows.current());
  ASSERT_NE(order, nullptr);
  EXPECT_TRUE(order->isVisible());
  EXPECT_EQ(Text(order->txtKwant[F::kTime]), "600.0");
  order->Command3D1[2]->click();
  auto* again = qobject_cast<frmHalvex*>(windows.current());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Text(again->txtKwant[ActivationCalc::kTC]), "20.00");
  again->Command3D1[0]->click();  // Exit
  // The window is removed by a deferred delete, so the posted DeferredDelete events are flushed
  // before current() is expected to be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(windows.current(), nullptr);
}

}  // namespace
