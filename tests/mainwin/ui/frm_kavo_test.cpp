// The main window on the offscreen platform: it starts with the AB rows and a drawn spectrum,
// every type button sets its type up, typing recalculates, right-click help and the about box
// answer, the controls fit, and closing keeps the settings for the next start.
#include <QAction>
#include <QColor>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "documents/file_dialog.h"
#include "documents/file_startup.h"
#include "documents/spec_record.h"
#include "documents/spectrum_loader.h"
#include "drawlib/drawlib_init.h"
#include "drawlib/ini/libr_ini.h"
#include "engine/engine_globals.h"
#include "engine/mainwin_services.h"
#include "mainwin/group_commands.h"
#include "mainwin/ui/frm_kavo.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/ui/qt_text.h"
#include "tests/documents/spectrum_fixtures.h"
#include "tests/mainwin/recording_help_viewer.h"
#include "tests/mainwin/ui/kavo_window_fixture.h"
#include "tests/support/double_click.h"
#include "tests/support/msgbox_recorder.h"
#include "tests/support/process_state.h"
#include "tests/support/scratch_folder.h"

namespace {

class FrmKavoTest : public KavoWindowTest {};

// The focus enters a row's value box (its text selected), the keys are typed and Enter commits.
void TypeIntoBox(QLineEdit* box, const char* keys) {
  box->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  QTest::keyClicks(box, keys);
  QTest::keyClick(box, Qt::Key_Return);
  QApplication::processEvents();
}

// The wait pointer of work within work (a save that writes a drawing file) is one override of
// Qt's pointer: the inner waits do not call Qt, and the default pointer takes it away.
TEST_F(FrmKavoTest, NestedWaitsSetTheWaitPointerOnce) {
  Start();
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    const WaitPointer save;
    const WaitPointer drawing;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "set once for both";
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  {
    const WaitPointer again;
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FrmKavoTest, StartsWithTheAbRowsAndADrawnSpectrum) {
  Start();
  EXPECT_TRUE(window->windowTitle().startsWith("NMR Spectrum Calculation: "));
  EXPECT_EQ(gSimType, 2);
  EXPECT_TRUE(Widget<QRadioButton>(Ctl::optType, 2)->isChecked());
  EXPECT_EQ(Widget<QGroupBox>(Ctl::fraPattern)->title(), "Multiplet");
  const int16_t p = window->form().RowParameter(0);
  ASSERT_GE(p, 0);
  EXPECT_EQ(Widget<QLabel>(Ctl::ParName, 0)->text().trimmed(),
            ToQString(gSimPar[static_cast<size_t>(p)].Name).trimmed());
  EXPECT_GT(DrawnPixels(), 500);
  EXPECT_TRUE(boxes.empty()) << boxes.texts().front();
}

// At the 100 % step, 300 presses of "↑ Sim" and then 300 of "↓ Sim" on the real buttons (and
// the other way round) bring the factor and the picture back; on the way the factor stays
// finite and above 0, and so does every value of the trace.
TEST_F(FrmKavoTest, ThreeHundredHeightPressesAreUndoneByThreeHundredOpposite) {
  Start();
  QPushButton* step = Widget<QPushButton>(Ctl::CmndUpDn, 8);
  while (step->text() != " 100%") QTest::mouseClick(step, Qt::LeftButton);
  const float start = gVertMult;
  const QImage before = window->picture()->image();
  auto press300 = [&](int button) {
    for (int i = 0; i < 300; ++i) {
      QTest::mouseClick(Widget<QPushButton>(Ctl::CmndUpDn, button), Qt::LeftButton);
      ASSERT_TRUE(std::isfinite(gVertMult) && gVertMult > 0) << gVertMult << " at " << i;
    }
    for (float v : gSpectrum) ASSERT_TRUE(std::isfinite(v));
  };
  for (int first : {0, 1}) {
    SCOPED_TRACE(first == 0 ? "up first" : "down first");
    press300(first);
    EXPECT_NE(window->picture()->image(), before) << "the presses changed the picture";
    press300(1 - first);
    EXPECT_NEAR(gVertMult / start, 1, 1e-4);
    const QImage after = window->picture()->image();
    int differing = 0;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x) differing += after.pixel(x, y) != before.pixel(x, y);
    EXPECT_LE(differing, 4) << "pixels not as before the presses";
  }
}

TEST_F(FrmKavoTest, EveryTypeButtonSetsItsTypeUp) {
  Start();
  for (int group = 0; group < 4; ++group) {
    QTest::mouseClick(Widget<QRadioButton>(Ctl::optGroup, group), Qt::LeftButton);
    const std::vector<int16_t> codes = [&] {
      std::vector<int16_t> c;
      for (int t = 1; t < kTypeButtonCount; ++t)
        if (Widget<QRadioButton>(Ctl::optType, t) && Widget<QRadioButton>(Ctl::optType, t)->isVisible())
          c.push_back(static_cast<int16_t>(t));
      return c;
    }();
    ASSERT_FALSE(codes.empty()) << "group " << group;
    for (int16_t t : codes) {
      QRadioButton* button = Widget<QRadioButton>(Ctl::optType, t);
      button->click();
      EXPECT_EQ(gSimType, t);
      EXPECT_TRUE(button->isChecked());
      EXPECT_TRUE(window->windowTitle().startsWith("NMR Spectrum Calculation: ")) << t;
      EXPECT_GE(window->form().RowParameter(0), 0) << t;
    }
  }
  EXPECT_TRUE(boxes.empty()) << boxes.texts().front();
}

TEST_F(FrmKavoTest, ReclickingTheSelectedTypeDoesNothing) {
  Start();
  QRadioButton* ab = Widget<QRadioButton>(Ctl::optType, 2);
  const float before = gSimPar[0].Value;
  gSimPar[0].Value = before + 1;  // a typed value stays: no type set-up ran
  QTest::mouseClick(ab, Qt::LeftButton);
  EXPECT_TRUE(ab->isChecked());
  EXPECT_EQ(gSimPar[0].Value, before + 1);
}

TEST_F(FrmKavoTest, TypingAValueAndEnterRecalculates) {
  Start();
  QLineEdit* box = Widget<QLineEdit>(Ctl::ParVal, 0);
  const int16_t p = window->form().RowParameter(0);
  box->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(box, "7,5");  // a decimal comma is a decimal separator
  QTest::keyClick(box, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FLOAT_EQ(gSimPar[static_cast<size_t>(p)].Value, 7.5f);
  EXPECT_EQ(box->text(), "7.5000");
  EXPECT_FALSE(box->hasFocus());
}

// Typing as the user does: the focus enters the box (which selects its text) or the caret is
// put at the end, keys are typed and Enter commits. What is typed is what is taken: "-" over a
// selection starts the new number, "-" in a box whose text is not selected negates it.
TEST_F(FrmKavoTest, TypedNumbersAreTakenAsTyped) {
  Start();
  int16_t row = -1;
  for (int16_t r = 0; r < kParFrames && row < 0; ++r) {
    const int16_t p = window->form().RowParameter(r);
    if (p >= 0 && (gSimPar[static_cast<size_t>(p)].Flags & kParCoupling)) row = r;
  }
  ASSERT_GE(row, 0) << "the AB type shows a coupling constant";
  const int16_t p = window->form().RowParameter(row);
  QLineEdit* box = Widget<QLineEdit>(Ctl::ParVal, row);
  QLineEdit* other = Widget<QLineEdit>(Ctl::ParVal, row == 0 ? 1 : 0);
  struct Case {
    float holds;
    bool selected;  // false: the caret is put at the end of the text first
    const char* keys;
    float taken;
  };
  for (const Case& c : {
           Case{-12, true, "-10", -10},
           Case{-13, true, "-10", -10},
           Case{8, true, "-4.5", -4.5f},
           Case{6, true, "+3", 3},
           Case{12.5f, true, ".5", 0.5f},
           Case{12.5f, false, "-", -12.5f},
           Case{-12.5f, false, "+", 12.5f},
           Case{-12.5f, false, "-", -12.5f},
       }) {
    SCOPED_TRACE(std::string(c.keys) + " over " + std::to_string(c.holds) +
                 (c.selected ? " selected" : " at the end"));
    window->form().SetParValue(c.holds, p, kParModeShow);
    other->setFocus();
    QApplication::processEvents();
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(box->selectedText(), box->text());
    if (!c.selected) QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, c.keys);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(gSimPar[static_cast<size_t>(p)].Value, c.taken);
  }
  EXPECT_TRUE(boxes.empty()) << boxes.texts().front();
}

// A double-click anywhere on a row's value selects all of it: what is typed next is the new
// value, never mixed into the digits the click left (-13510 from "-10" over 135.00, 160.50 from
// ".5" over 160.00).
TEST_F(FrmKavoTest, ADoubleClickInARowTakesTheWholeValue) {
  Start();
  int16_t shiftRow = -1, couplingRow = -1;
  for (int16_t r = 0; r < kParFrames; ++r) {
    const int16_t p = window->form().RowParameter(r);
    if (p < 0) continue;
    const std::string name = Trim(gSimPar[static_cast<size_t>(p)].Name);
    if (name == "Vcentr") shiftRow = r;
    if (name == "Jab") couplingRow = r;
  }
  ASSERT_GE(shiftRow, 0);
  ASSERT_GE(couplingRow, 0);
  struct Case {
    int16_t row;
    float holds;
    const char* shows;
    int lands;  // the character double-clicked (the text's length: past its end)
    const char* keys;
    float taken;
  };
  for (const Case& c :
       {Case{shiftRow, 135, "135.00", 1, "-10", -10}, Case{shiftRow, 160, "160.00", 4, ".5", 0.5f},
        Case{couplingRow, 12, "12.000", 6, "-10", -10},
        Case{couplingRow, -12.5f, "-12.500", 0, "7", 7}}) {
    SCOPED_TRACE(testing::Message() << c.shows << " at " << c.lands << ": " << c.keys);
    const int16_t p = window->form().RowParameter(c.row);
    window->form().SetParValue(c.holds, p, kParModeShow);
    QLineEdit* box = Widget<QLineEdit>(Ctl::ParVal, c.row);
    ASSERT_EQ(box->text().toStdString(), c.shows);
    // The box has the focus, its caret put in it.
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClick(box, Qt::Key_Home);
    DoubleClickOnCharacter(box, c.lands);
    QTest::keyClicks(box, c.keys);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(gSimPar[static_cast<size_t>(p)].Value, c.taken);
  }
}

// A shift typed into its row beyond the chemical-shift limits is held at one, and a box says so
// once, naming the row; a six-digit shift within them is taken without a word.
TEST_F(FrmKavoTest, AHeldShiftIsSaidOnceNamingItsRow) {
  Start();
  window->form().optGroup_Click(1);
  window->form().OptType_Click(34);
  ASSERT_EQ(gSimType, 34);
  ASSERT_EQ(Trim(gSimPar[0].Name), "V1");
  const int16_t row = window->form().FrameFromPar(0);
  ASSERT_GE(row, 0);
  QLineEdit* box = Widget<QLineEdit>(Ctl::ParVal, row);
  struct Case {
    const char* keys;
    float taken;
    const char* said;
  };
  for (const Case& c :
       {Case{"-123456", -123456, ""},
        Case{"999999.9", 500000, "V1 is held at 500000 Hz, the highest chemical shift allowed."},
        Case{"-654321", -500000, "V1 is held at -500000 Hz, the lowest chemical shift allowed."}}) {
    SCOPED_TRACE(c.keys);
    boxes.Clear();
    TypeIntoBox(box, c.keys);
    EXPECT_EQ(gSimPar[0].Value, c.taken);
    if (*c.said == 0) {
      EXPECT_TRUE(boxes.empty()) << boxes.texts().front();
    } else {
      ASSERT_EQ(boxes.count(), 1u);
      EXPECT_EQ(boxes.last().text, c.said);
    }
  }
}

// Any value typed into its row beyond its limits is held at the nearer one, and a box says so
// once, naming the row and, for a quantity in Hz, what the limit bounds; a count rounded to a
// whole number within its limits is taken without a word ("": no box).
TEST_F(FrmKavoTest, AValueHeldAtItsLimitsIsSaidOnceNamingItsRow) {
  Start();
  struct Case {
    int16_t type;
    const char* name;
    const char* keys;
    float taken;
    const char* said;
  };
  const Case cases[] = {
      {2, "Vcentr", "654321", 600000,
       "Vcentr is held at 600000 Hz, the highest centre frequency allowed."},
      {2, "Vab", "-700000", -600000,
       "Vab is held at -600000 Hz, the lowest shift difference allowed."},
      {2, "Jab", "-12345", -10000,
       "Jab is held at -10000.0 Hz, the lowest coupling constant allowed."},
      {2, "Wa", "0.05", 0.1f, "Wa is held at 0.1000 Hz, the lowest line width allowed."},
      {2, "Wa", "70000", 60000, "Wa is held at 60000.0 Hz, the highest line width allowed."},
      {1, "#A", "9", 8, "#A is held at 8.0000, the highest allowed."},
      {1, "#A", "7.6", 8, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.keys);
    window->form().OptType_Click(c.type);
    ASSERT_EQ(gSimType, c.type);
    int16_t p = 0;
    while (p < kSimParCount && Trim(gSimPar[static_cast<size_t>(p)].Name) != c.name) ++p;
    const int16_t row = window->form().FrameFromPar(p);
    ASSERT_GE(row, 0);
    QLineEdit* box = Widget<QLineEdit>(Ctl::ParVal, row);
    boxes.Clear();
    TypeIntoBox(box, c.keys);
    EXPECT_EQ(gSimPar[static_cast<size_t>(p)].Value, c.taken);
    if (*c.said == 0) {
      EXPECT_TRUE(boxes.empty()) << boxes.texts().front();
    } else {
      ASSERT_EQ(boxes.count(), 1u) << boxes.texts().back();
      EXPECT_EQ(boxes.last().text, c.said);
    }
  }
}

// A small rate constant is shown with its digits and kept as typed, also when its type is left
// and chosen again (the rows are laid out anew from the stored value); one beyond its limits is
// held and said once.
TEST_F(FrmKavoTest, SmallRateConstantsAreShownAndKeptAsTyped) {
  Start();
  QTest::mouseClick(Widget<QRadioButton>(Ctl::optGroup, 2), Qt::LeftButton);
  ASSERT_EQ(gSimType, 15);
  constexpr int16_t kRate = 1;  // "kab+kba"
  ASSERT_EQ(Trim(gSimPar[kRate].Name), "kab+kba");
  const int16_t row = window->form().FrameFromPar(kRate);
  ASSERT_GE(row, 0);
  QLineEdit* box = Widget<QLineEdit>(Ctl::ParVal, row);
  auto typeInto = [&](const char* keys) { TypeIntoBox(box, keys); };
  // A value beyond the limits is held at one of them, and a box says so once ("": no box).
  struct Case {
    const char* keys;
    float taken;
    const char* shown;
    const char* said;
  };
  for (const Case& c : {Case{"2.5E-4", 2.5e-4f, "2.50E-04", ""},
                        Case{"4e-5", 4e-5f, "4.00E-05", ""},
                        Case{"0.0123", 0.0123f, "0.0123", ""}, Case{"12", 12, "12.000", ""},
                        Case{"1e400", 1e9f, "1000000000",
                             "kab+kba is held at 1000000000, the highest allowed."},
                        Case{"-5", 1e-7f, "1.00E-07",
                             "kab+kba is held at 1.00E-07, the lowest allowed."}}) {
    SCOPED_TRACE(c.keys);
    boxes.Clear();
    typeInto(c.keys);
    EXPECT_EQ(gSimPar[kRate].Value, c.taken);
    EXPECT_EQ(box->text().toStdString(), c.shown);
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width())
        << "shown whole";
    if (*c.said == 0) {
      EXPECT_TRUE(boxes.empty()) << boxes.texts().front();
    } else {
      ASSERT_EQ(boxes.count(), 1u);
      EXPECT_EQ(boxes.last().text, c.said);
    }
  }
  typeInto("4e-5");
  QTest::mouseClick(Widget<QRadioButton>(Ctl::optGroup, 0), Qt::LeftButton);
  QTest::mouseClick(Widget<QRadioButton>(Ctl::optGroup, 2), Qt::LeftButton);
  ASSERT_EQ(gSimType, 15);
  EXPECT_EQ(gSimPar[kRate].Value, 4e-5f);
  EXPECT_EQ(box->text().toStdString(), "4.00E-05");
}

TEST_F(FrmKavoTest, RightClickShowsTheControlsHelpAndTheAboutBoxAnswers) {
  Start();
  QTest::mouseClick(Widget<QLineEdit>(Ctl::ParVal, 0), Qt::RightButton);
  ASSERT_FALSE(help.popups.empty());
  EXPECT_EQ(help.popups.back().id, 102);
  window->MenuAction(Ctl::mnuHelpTopic, 74)->trigger();
  ASSERT_FALSE(help.topics.empty());
  EXPECT_EQ(help.topics.back().id, 74);
  window->MenuAction(Ctl::mnuHelpTopic, kHelpAboutItem)->trigger();
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().title, "About This Program");
  EXPECT_EQ(boxes.last().text.rfind("VIREO:  NMR Spectrum Calculations ", 0), 0u);
}

TEST_F(FrmKavoTest, ControlsFitInsideTheirFramesAndShowTheirWholeText) {
  Start();
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window.get()) || !w->objectName().startsWith("ctl")) continue;
    const QWidget* parent = w->parentWidget();
    if (qobject_cast<const QGroupBox*>(parent)) {
      EXPECT_TRUE(parent->rect().contains(w->geometry())) << w->objectName().toStdString();
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
          << label->text().toStdString();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (!button->text().isEmpty()) {
        // A radio button's indicator and a push button's bevel take some room beside the text.
        const int room = qobject_cast<QRadioButton*>(button) ? 20 : 4;
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + room, button->width())
            << button->text().toStdString();
      }
    }
  }
}

// The group step buttons' commands, recorded instead of carried out.
class RecordedGroupCommands : public GroupCommands {
 public:
  RecordedGroupCommands() { RegisterGroupCommands(this); }
  ~RecordedGroupCommands() override { RegisterGroupCommands(nullptr); }
  bool GroupCommand(Ctl id, int16_t index) override {
    commands.emplace_back(id, index);
    return true;
  }
  std::vector<std::pair<Ctl, int16_t>> commands;
};

// True when the whole widget lies within the window's client area and within every widget
// that holds it (nothing of it is clipped away).
bool WhollyInView(const QWidget* w, const QMainWindow* window) {
  const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
  for (const QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget()) {
    if (!QRect(a->mapTo(window, QPoint(0, 0)), a->size()).contains(r)) return false;
  }
  return window->centralWidget()->geometry().contains(r);
}

// Run also on a 1920 x 1080 screen at scale factors 1, 1.5 and 2, where the window is shorter
// than its left column: every control can be scrolled into view, and a click at its place
// reaches it.
TEST_F(FrmKavoTest, EveryControlCanBeBroughtIntoViewAndClicked) {
  RecordedGroupCommands groups;
  Start();
  int buttons = 0;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->objectName().startsWith("ctl") || !w->isVisibleTo(window.get())) continue;
    const std::string name = w->objectName().toStdString();
    window->EnsureControlVisible(w);
    QApplication::processEvents();
    EXPECT_TRUE(WhollyInView(w, window.get())) << name;
    const QPoint centre = w->mapTo(window.get(), w->rect().center());
    QWidget* hit = window->childAt(centre);
    ASSERT_TRUE(hit == w || w->isAncestorOf(hit)) << name << " is covered";
    auto* button = qobject_cast<QPushButton*>(w);
    // Quit would end the program.
    if (!button || !button->isEnabled() || button == Widget<QPushButton>(Ctl::CmndQuit)) continue;
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(window.get(), centre));
    EXPECT_EQ(clicked.count(), 1) << name;
    ++buttons;
  }
  EXPECT_GT(buttons, 30);
  // The column's last controls answer as well: the display toolbar's stick/full switch, the
  // group step buttons and the read-out's help.
  const int16_t mode = gTypeMode;
  QPushButton* stickFull = Widget<QPushButton>(Ctl::CmndUpDn, 10);
  window->EnsureControlVisible(stickFull);
  QTest::mouseClick(stickFull, Qt::LeftButton);
  EXPECT_EQ(gTypeMode, mode ^ 1);
  EXPECT_NE(std::find(groups.commands.begin(), groups.commands.end(),
                      std::make_pair(Ctl::cmdNextPrevSim, int16_t{2})),
            groups.commands.end());
  QWidget* readout = window->ControlWidget(Ctl::lblFreq, 1);
  window->EnsureControlVisible(readout);
  QTest::mouseClick(readout, Qt::RightButton);
  ASSERT_FALSE(help.popups.empty());
  EXPECT_EQ(help.popups.back().id, 150);
  window->EnsureControlVisible(window->ControlWidget(Ctl::lblTimeDate, 0));
  QApplication::processEvents();
  SaveScreenshot(window.get(), "column-scrolled-to-the-clock");
}

// A window made narrower than the picture and shorter than the left column: the column's
// scroll bar stays inside the window, and the read-out frame keeps its labels and Enter buttons,
// which can be scrolled into view and clicked.
TEST_F(FrmKavoTest, AWindowNarrowerThanThePictureKeepsTheReadOutsInReach) {
  Start();
  QWidget* surface = window->centralWidget();
  window->resize(window->width() / 2, window->height() / 2);
  QApplication::processEvents();
  auto* bar = window->findChild<QScrollBar*>("leftColumnBar");
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isVisible()) << "the window is shorter than its left column";
  EXPECT_TRUE(surface->rect().contains(bar->geometry()))
      << bar->geometry().y() << " + " << bar->height() << " in " << surface->height();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    auto* enter = Widget<QPushButton>(Ctl::cmdFreqEnter, i);
    ASSERT_NE(enter, nullptr);
    window->EnsureControlVisible(enter);
    QApplication::processEvents();
    EXPECT_TRUE(WhollyInView(enter, window.get()));
    EXPECT_TRUE(WhollyInView(window->ControlWidget(Ctl::lblFreq, i), window.get()));
    const QPoint centre = enter->mapTo(window.get(), enter->rect().center());
    EXPECT_EQ(window->childAt(centre), enter);
  }
}

TEST_F(FrmKavoTest, ClosingKeepsTheSettingsForTheNextStart) {
  Start();
  window->form().RebuildFileListMenu("/data/Spectra/CH2Cl2.nuts");
  gSpec.MHz = 400;
  window->close();
  const std::string settings = Settings();
  EXPECT_NE(settings.find("[KavoConfiguration]"), std::string::npos);
  EXPECT_NE(settings.find("Default MHz= 400"), std::string::npos);
  EXPECT_NE(settings.find("[Kavo LastFiles]"), std::string::npos);
  EXPECT_NE(settings.find("[Kavo LastGroups]"), std::string::npos);
  EXPECT_GT(help.quits, 0);

  Start();
  EXPECT_EQ(gSpec.MHz, 400.0f);
  QAction* recent = window->MenuAction(Ctl::mnufList, 1);
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(recent->text(), "/data/Spectra/CH2Cl2.nuts");
  EXPECT_TRUE(recent->isVisible());
}

TEST_F(FrmKavoTest, AnOpenedSpectrumIsFittedWithTheSimulationAndTheDifference) {
  Start();
  ChosenFile chosen(AbSpectrumFile(folder.File("ab.nut")));
  window->MenuAction(Ctl::mnuFileLoad, 0)->trigger();  // the plain spectrum type takes it
  ASSERT_EQ(gSimType, 0) << (boxes.empty() ? "" : boxes.last().text);
  EXPECT_TRUE(window->windowTitle().startsWith("NMR Spectrum: "));
  boxes.Answer(vbYes);  // "Start Linefitting ...?"
  Widget<QRadioButton>(Ctl::optType, 2)->click();
  ASSERT_EQ(gSimType, 2);
  EXPECT_NE(gLineFit, 0);
  EXPECT_TRUE(window->windowTitle().startsWith("NMR Line Fitting of "));
  EXPECT_TRUE(Widget<QGroupBox>(Ctl::fraDiff)->isVisible());
  Widget<QPushButton>(Ctl::btnDiffTogg)->click();
  QApplication::processEvents();
  const Control& errors = window->form().Controls().Get(Ctl::lstError);
  EXPECT_TRUE(errors.Visible);
  EXPECT_GE(errors.Items.size(), 2u);  // the heading and at least one mean difference
  EXPECT_GT(DrawnPixels(), 2000);
  SaveScreenshot(window.get(), "line-fitting");
}

TEST_F(FrmKavoTest, AfterAbxTheRightStatusFieldHoldsOneText) {
  Start();
  Widget<QRadioButton>(Ctl::optType, 9)->click();
  QApplication::processEvents();
  ASSERT_EQ(gSimType, 9);
  EXPECT_EQ(window->form().Status().Text(1, true), "VIREO is using" + Str(gNumPts) + " data points");
  Widget<QPushButton>(Ctl::CmndPlus, 0)->click();
  QApplication::processEvents();
  EXPECT_EQ(window->form().Status().Text(1, true).rfind("Solution ", 0), 0u);
  SaveScreenshot(window.get(), "after-abx");
}

TEST_F(FrmKavoTest, AShortLoadedSpectrumIsDrawnFromItsLoadedPointsOnly) {
  Start();
  // Eight points over 300 Hz and the one at 0 Hz, the right end the tallest.
  const std::string path = folder.File("eight.lyb");
  std::ofstream(path, std::ios::binary)
      << LybricsFile(16, 300, 200, 0, {100, 200, 300, 400, 500, 600, 700, 5000, 5000}).bytes;
  ChosenFile chosen(path);
  window->MenuAction(Ctl::mnuFileLoad, 0)->trigger();
  ASSERT_EQ(gSimType, 0) << (boxes.empty() ? "" : boxes.last().text);
  QApplication::processEvents();
  SaveScreenshot(window.get(), "eight-points");
  // No stroke runs down to the baseline at the right edge: the right-most columns hold the
  // trace's own few pixels only (the background is white).
  const QImage& image = window->picture()->image();
  for (int x = image.width() - 3; x < image.width(); ++x) {
    int drawn = 0;
    for (int y = image.height() / 3; y < image.height(); ++y) drawn += image.pixel(x, y) != 0xFFFFFFFF;
    EXPECT_LT(drawn, image.height() / 10) << "column " << x;
  }
}

// Eight points over 300 Hz, shown on the whole sweep: with eight values in the file its point
// at 0 Hz holds nothing, with nine it does. Either way the trace shows the loaded points only:
// no ink slopes or drops to the baseline at the right or the left end.
TEST_F(FrmKavoTest, NoStrokeRunsToTheBaselineAtEitherEndOfAShortSpectrum) {
  struct Case {
    const char* name;
    std::vector<int32_t> values;  // from the highest point down; both ends far above 0
  };
  const Case cases[] = {
      {"eight-values", {3000, 2000, 1000, 200, 1000, 2000, 3000, 4000}},
      {"nine-values", {3000, 2000, 1000, 200, 1000, 2000, 3000, 4000, 4000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    const std::string path = folder.File(std::string(c.name) + ".lyb");
    std::ofstream(path, std::ios::binary) << LybricsFile(16, 300, 200, 0, c.values).bytes;
    ChosenFile chosen(path);
    window->MenuAction(Ctl::mnuFileLoad, 0)->trigger();
    ASSERT_EQ(gSimType, 0) << (boxes.empty() ? "" : boxes.last().text);
    QApplication::processEvents();
    SaveScreenshot(window.get(), c.name);
    const QImage& image = window->picture()->image();
    // The picture's image holds device pixels: at a scale factor above 1 more than the
    // widget's logical pixels, in which the twips are counted.
    const double devicePixels = double(image.width()) / window->picture()->width();
    const int baseline = static_cast<int>(
        gBaseLnTwips / window->picture()->TwipsPerPixelY() * devicePixels);
    ASSERT_GT(baseline, 40);
    ASSERT_LT(baseline, image.height());
    // The ink in a band just above the baseline at the two ends (the markers sit below it).
    const int band = image.height() / 8;
    auto inkNearBaseline = [&](int x) {
      int n = 0;
      for (int y = baseline - band; y <= baseline; ++y) n += image.pixel(x, y) != 0xFFFFFFFF;
      return n;
    };
    for (int x : {0, 1, 2, image.width() - 3, image.width() - 2, image.width() - 1})
      EXPECT_EQ(inkNearBaseline(x), 0) << "column " << x;
    // The trace itself is there, well above the baseline.
    int drawnColumns = 0;
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < baseline - band; ++y) {
        if (image.pixel(x, y) != 0xFFFFFFFF) {
          ++drawnColumns;
          break;
        }
      }
    }
    EXPECT_GT(drawnColumns, image.width() / 2);
  }
}

// The spectrum of the first start stands inside the picture, also on a 1920 x 1080 screen at
// 150 and 200 %, where the window is shorter than its left column.
TEST_F(FrmKavoTest, TheStartUpSpectrumFitsThePicture) {
  Start();
  SaveScreenshot(window.get(), "start-up-spectrum");
  ExpectSpectrumInsidePicture(*window);
}
}  // namespace
