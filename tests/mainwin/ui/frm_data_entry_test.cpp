// The parameter dialog on the offscreen platform: its widgets stand where the layout puts them
// and show their texts whole; Help opens topic 82 in a viewer that stays usable while the dialog
// blocks the main window; Tab, Shift+Tab, Esc, the frame close and right-click help.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "drawlib/ui/forms.h"
#include "drawlib/util/numbers.h"
#include "mainwin/kavo_form.h"
#include "mainwin/ui/frm_data_entry.h"
#include "platform/recording_picture_box.h"
#include "platform/runtime_text.h"
#include "platform/ui/qt_help_viewer.h"
#include "platform/ui/screen_fit.h"
#include "tests/mainwin/current_type_fixture.h"
#include "tests/mainwin/recording_help_viewer.h"
#include "tests/support/double_click.h"
#include "tests/support/msgbox_recorder.h"
#include "tests/support/quiet_host.h"

namespace {

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject {
 public:
  int presses = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) ++presses;
    return false;
  }
};

class FrmDataEntryTest : public CurrentTypeTest {
 protected:
  void SetUp() override {
    CurrentTypeTest::SetUp();
    owner.show();
  }
  void TearDown() override {
    SetHelpViewer(nullptr);
    CurrentTypeTest::TearDown();
  }
  // Runs the dialog over the main window's place; `during` runs once it is up.
  std::string Run(std::function<void(frmDataEntry&)> during) {
    QTimer::singleShot(0, [this, during] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<frmDataEntry*>(w); dialog && dialog->isVisible()) during(*dialog);
    });
    return RunParameterDialog(form, &owner);
  }
  // Makes `type` current with its first parameter as the one the dialog opens on.
  void SelectFromFirstParameter(int16_t type) {
    gSimTypes[static_cast<size_t>(type)].LastPar = 0;
    SelectType(type);
  }
  static void ClickThroughWindow(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w->window()->windowHandle(), button, {},
                      w->mapTo(w->window(), w->rect().center()));
  }

  QWidget owner;
  QuietHost host;
  RecordingPictureBox picture{9000, 3000};
  KavoForm form{host, picture};
};

// Owner of a dialog built without running it.
class NoOwner : public DataEntryOwner {
  int16_t ParScrnMax() override { return 13; }
  void RedisplayPars() override {}
  void HelpShowTopic(int32_t) override {}
  void ControlHelpPopup(int32_t) override {}
};

// A dialog built and shown over `owner` without running it.
struct ShownDialog {
  explicit ShownDialog(QWidget* owner) : dialog(none, owner) { dialog.show(); }
  NoOwner none;
  frmDataEntry dialog;
};

TEST_F(FrmDataEntryTest, WidgetsStandWhereTheLayoutPutsThemAndShowTheirTextsWhole) {
  // Every type: the spin types 3 to 7 and 9 lay their shifts and couplings as a matrix above
  // the grid, the others (the eight spins of type 34 as well) only the grid.
  for (int16_t type = 1; type < kSimTypeCount; ++type) {
    SCOPED_TRACE(type);
    SelectFromFirstParameter(type);
    ShownDialog shown(&owner);
    frmDataEntry& dialog = shown.dialog;
    const double tpp = TwipsPerPixel(&owner);
    const auto px = [tpp](int32_t t) { return static_cast<int>(std::lround(t / tpp)); };
    const ParameterDialogLayout& l = dialog.form().Layout();
    EXPECT_EQ(dialog.width(), px(l.width - kDialogFrameWidth));
    EXPECT_EQ(dialog.height(), px(l.height - kDialogFrameHeight));
    EXPECT_EQ(dialog.windowTitle(), "Parameters");
    for (int p = 0; p <= gLastPar; ++p) {
      const ParCellLayout& cell = l.cells[static_cast<size_t>(p)];
      ASSERT_TRUE(cell.placed) << p;
      QWidget* value = cell.multiplicity ? static_cast<QWidget*>(dialog.Combo1(p)) : dialog.ParVal(p);
      ASSERT_NE(value, nullptr) << p;
      EXPECT_EQ(value->pos(), QPoint(px(cell.value.left), px(cell.value.top))) << p;
      EXPECT_EQ(dialog.check1(p)->pos(), QPoint(px(cell.check.left), px(cell.check.top))) << p;
      if (!cell.inMatrix) {
        auto* frame = qobject_cast<QFrame*>(dialog.Shape3(p));
        ASSERT_NE(frame, nullptr) << p;
        EXPECT_EQ(frame->geometry(), QRect(px(cell.frame.left), px(cell.frame.top),
                                           px(cell.frame.width), px(cell.frame.height)));
        // The name lies within its frame, clear of the border, and its text fits it whole.
        QLabel* name = dialog.ParName(p);
        ASSERT_NE(name, nullptr) << p;
        const QRect inside = frame->contentsRect().translated(frame->pos()).adjusted(0, 0, -1, 0);
        EXPECT_TRUE(inside.contains(name->geometry())) << name->text().toStdString();
        EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text().trimmed()), name->width())
            << name->text().toStdString();
      }
    }
    // Nothing runs past the window or is cut short.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
      if (!w->isVisible() || w->parentWidget() != dialog.Cells()) continue;
      EXPECT_TRUE(dialog.Cells()->rect().contains(w->geometry())) << w->metaObject()->className();
      if (auto* label = qobject_cast<QLabel*>(w)) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text().trimmed()), label->width())
            << label->text().toStdString();
      }
      if (auto* button = qobject_cast<QPushButton*>(w)) {
        EXPECT_LE(button->sizeHint().width(), button->width());
      }
      if (auto* list = qobject_cast<QComboBox*>(w)) {
        EXPECT_LE(list->minimumSizeHint().height(), list->height());
        for (int k = 0; k < list->count(); ++k) {
          EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(k)), list->width() - 16)
              << list->itemText(k).toStdString();
        }
      }
    }
    // The button row stands apart, below every cell.
    for (int k = 0; k < 4; ++k) {
      const QRect button = dialog.Command3D1(k)->geometry();
      for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->parentWidget() != dialog.Cells() || qobject_cast<QPushButton*>(w))
          continue;
        EXPECT_LT(w->geometry().bottom(), button.top())
            << w->metaObject()->className() << " at " << w->y() << " of height " << w->height();
      }
    }
    EXPECT_LE(dialog.txtCurrPV()->minimumSizeHint().height(), dialog.txtCurrPV()->height());
    if (const char* dir = std::getenv("KAVO_SCREENSHOT_DIR"))
      dialog.grab().save(QString("%1/parameters_type%2.png").arg(dir).arg(type));
  }
}

TEST_F(FrmDataEntryTest, HelpOpensTopic82InAViewerThatStaysUsable) {
  SelectType(9);
  QtHelpViewer viewer;
  SetHelpViewer(&viewer);
  QPushButton inOwner("owner", &owner);
  PressCounter ownerPresses, viewerPresses;
  inOwner.installEventFilter(&ownerPresses);
  bool helpShown = false;
  const std::string tag = Run([&](frmDataEntry& dialog) {
    ClickThroughWindow(dialog.Command3D1(2));
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* help = qobject_cast<QTextBrowser*>(w);
      if (!help || !help->isVisible()) continue;
      helpShown = help->toPlainText().contains("82");
      help->viewport()->installEventFilter(&viewerPresses);
      ClickThroughWindow(help->viewport());
    }
    ClickThroughWindow(&inOwner);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(dialog.txtCurrPV(), Qt::Key_Escape);
  });
  EXPECT_TRUE(helpShown);
  EXPECT_EQ(viewerPresses.presses, 1);
  EXPECT_EQ(ownerPresses.presses, 0);
  EXPECT_EQ(tag, "Cancel");
}

// Run also on a 1920 x 1080 screen at scale factors 1, 1.5 and 2: the fifteen singlets need
// more height than the screen has at 2; the window stays on the screen, its cells scroll, and
// the buttons can be brought into view and clicked.
TEST_F(FrmDataEntryTest, TheTallestDialogFitsOnTheScreenAndItsButtonsAnswer) {
  SelectType(13);
  bool fits = false, scrolled = false;
  const std::string tag = Run([&](frmDataEntry& dialog) {
    const QMargins frame = FrameMarginsOf(&dialog);
    const QRect area = AvailableAreaOf(&dialog);
    fits = dialog.height() + frame.top() + frame.bottom() <= area.height() &&
           dialog.width() + frame.left() + frame.right() <= area.width();
    QPushButton* ok = dialog.Command3D1(0);
    dialog.CellScroller()->ensureWidgetVisible(ok);
    const QPoint centre = ok->mapTo(&dialog, ok->rect().center());
    scrolled = dialog.rect().contains(centre) && dialog.childAt(centre) == ok;
    if (const char* dir = std::getenv("KAVO_SCREENSHOT_DIR"))
      dialog.grab().save(QString("%1/parameters_type13_scrolled.png").arg(dir));
    ClickThroughWindow(ok);
  });
  EXPECT_TRUE(fits);
  EXPECT_TRUE(scrolled);
  EXPECT_EQ(tag, "Cancel");  // OK without a change
}

TEST_F(FrmDataEntryTest, TabFrameCloseAndRightClickHelp) {
  SelectType(2);
  RecordingHelpViewer help;
  SetHelpViewer(&help);
  const std::string order = gSimTypes[2].Order;
  const int16_t first = static_cast<int16_t>(order[0] - '0');
  const int16_t second = static_cast<int16_t>(order[1] - '0');
  const float before = gSimPar[static_cast<size_t>(second)].Value;
  const std::string tag = Run([&](frmDataEntry& dialog) {
    QLineEdit* box = dialog.txtCurrPV();
    EXPECT_EQ(box->pos(), dialog.ParVal(first)->pos());
    EXPECT_EQ(dialog.focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->pos(), dialog.ParVal(second)->pos());
    EXPECT_EQ(box->text(), dialog.ParVal(second)->text());
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(box->pos(), dialog.ParVal(first)->pos());
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClicks(box, "42");
    EXPECT_EQ(box->text(), "42");
    ClickThroughWindow(box, Qt::RightButton);
    ClickThroughWindow(dialog.check1(first), Qt::RightButton);
    dialog.close();
  });
  EXPECT_EQ(tag, "OK");
  EXPECT_FLOAT_EQ(gSimPar[static_cast<size_t>(second)].Value, before);
  ASSERT_EQ(help.popups.size(), 2u);
  EXPECT_EQ(help.popups[0].id, 82);
  EXPECT_EQ(help.popups[1].id, 82);
}

// A double-click anywhere on the edit box's value selects all of it: what is typed next is the
// new value (".5" over Vcentr 150.00 is 0.5, never 5; "-10" over Jab 12.00 is -10).
TEST_F(FrmDataEntryTest, ADoubleClickTakesTheWholeValue) {
  SelectType(2);
  struct Case {
    int16_t p;
    const char* name;
    float holds;
    int lands;  // the character double-clicked (the text's length: past its end)
    const char* keys;
    float taken;
  };
  for (const Case& c : {Case{6, "Vcentr", 150, 4, ".5", 0.5f}, Case{0, "Jab", 12, 0, "-10", -10},
                        Case{0, "Jab", 12, 5, "-10", -10}, Case{6, "Vcentr", 150, 3, "+7", 7}}) {
    SCOPED_TRACE(testing::Message() << c.name << " at " << c.lands << ": " << c.keys);
    ASSERT_EQ(Trim(gSimPar[static_cast<size_t>(c.p)].Name), c.name);
    gSimPar[static_cast<size_t>(c.p)].Value = c.holds;
    const std::string tag = Run([&](frmDataEntry& dialog) {
      ClickThroughWindow(dialog.ParVal(c.p));
      QApplication::processEvents();
      QLineEdit* box = dialog.txtCurrPV();
      EXPECT_EQ(ValPoint(box->text().toStdString()), c.holds);
      QTest::keyClick(box, Qt::Key_Home);  // the box's own selection gone first
      DoubleClickOnCharacter(box, c.lands);
      QTest::keyClicks(box, c.keys);
      dialog.Command3D1(0)->click();
    });
    EXPECT_EQ(tag, "OK");
    EXPECT_FLOAT_EQ(gSimPar[static_cast<size_t>(c.p)].Value, c.taken);
  }
}

// The dialog's edit box selects the value it is put on: "-" then starts the new number; after
// the caret is put at the end it negates the value. OK stores what the box holds.
TEST_F(FrmDataEntryTest, TypedNumbersAreTakenAsTyped) {
  SelectType(2);
  int16_t p = -1;
  for (int16_t i = 0; i <= gLastPar && p < 0; ++i)
    if (gSimPar[static_cast<size_t>(i)].Flags & kParCoupling) p = i;
  ASSERT_GE(p, 0);
  struct Case {
    float holds;
    bool selected;
    const char* keys;
    float taken;
  };
  for (const Case& c : {
           Case{6, true, "-10", -10},
           Case{-12, true, "-10", -10},
           Case{8, true, "-4.5", -4.5f},
           Case{6, false, "-", -6},
       }) {
    SCOPED_TRACE(std::string(c.keys) + " over " + std::to_string(c.holds));
    gSimPar[static_cast<size_t>(p)].Value = c.holds;
    const std::string tag = Run([&](frmDataEntry& dialog) {
      ClickThroughWindow(dialog.ParVal(p));
      QApplication::processEvents();
      QLineEdit* box = dialog.txtCurrPV();
      EXPECT_EQ(box->selectedText(), box->text());
      if (!c.selected) QTest::keyClick(box, Qt::Key_End);
      QTest::keyClicks(box, c.keys);
      dialog.Command3D1(0)->click();
    });
    EXPECT_EQ(tag, "OK");
    EXPECT_FLOAT_EQ(gSimPar[static_cast<size_t>(p)].Value, c.taken);
  }
}

// A shift typed beyond the chemical-shift limits into the 8-Spin dialog is held at one, and a
// box says so once, naming the box; a six-digit shift within them is taken as typed.
TEST_F(FrmDataEntryTest, AHeldShiftIsSaidOnceNamingItsBox) {
  SelectType(34);
  struct Case {
    int16_t row;
    const char* keys;
    float taken;
    const char* said;
  };
  for (const Case& c : {Case{0, "123456.7", 123456.7f, ""},
                        Case{0, "999999.9", 500000,
                             "V1 is held at 500000.00 Hz, the highest chemical shift allowed."},
                        Case{2, "-654321", -500000,
                             "V3 is held at -500000.00 Hz, the lowest chemical shift allowed."}}) {
    SCOPED_TRACE(c.keys);
    ASSERT_EQ(gSimPar[static_cast<size_t>(c.row)].Flags & kParCoupling, 0);
    MsgBoxRecorder boxes;
    const std::string tag = Run([&](frmDataEntry& dialog) {
      ClickThroughWindow(dialog.ParVal(c.row));
      QApplication::processEvents();
      QTest::keyClicks(dialog.txtCurrPV(), c.keys);
      dialog.Command3D1(0)->click();
    });
    EXPECT_EQ(tag, "OK");
    EXPECT_EQ(gSimPar[static_cast<size_t>(c.row)].Value, c.taken);
    if (*c.said == 0) {
      EXPECT_TRUE(boxes.empty()) << boxes.texts().front();
    } else {
      ASSERT_EQ(boxes.count(), 1u) << boxes.texts().back();
      EXPECT_EQ(boxes.last().text, c.said);
    }
  }
}

// Any value typed beyond its limits into the dialog is held at the nearer one, and a box says so
// once, naming the box and, for a quantity in Hz, what the limit bounds; a count rounded to a
// whole number within its limits is taken without a word ("": no box).
TEST_F(FrmDataEntryTest, AValueHeldAtItsLimitsIsSaidOnceNamingItsBox) {
  struct Case {
    int16_t type;
    int16_t par;
    const char* keys;
    float taken;
    const char* said;
  };
  const Case cases[] = {
      {2, 6, "-654321", -600000,
       "Vcentr is held at -600000.00 Hz, the lowest centre frequency allowed."},
      {2, 0, "12345", 10000, "Jab is held at 10000.00 Hz, the highest coupling constant allowed."},
      {2, 5, "2000000", 1000000,
       "WdthHz is held at 1000000.00 Hz, the highest display width allowed."},
      {2, 5, "2", 5, "WdthHz is held at 5.00 Hz, the lowest display width allowed."},
      {2, 4, "900000", 800000,
       "Right-Hz is held at 800000.00 Hz, the highest display offset allowed."},
      {15, 4, "0.05", 0.1f, "%a is held at 0.10, the lowest allowed."},
      {1, 1, "9", 8, "#A is held at 8.00, the highest allowed."},
      {1, 1, "7.6", 8, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SelectType(c.type);
    MsgBoxRecorder boxes;
    const std::string tag = Run([&](frmDataEntry& dialog) {
      ClickThroughWindow(dialog.ParVal(c.par));
      QApplication::processEvents();
      QTest::keyClicks(dialog.txtCurrPV(), c.keys);
      dialog.Command3D1(0)->click();
    });
    EXPECT_EQ(tag, "OK");
    EXPECT_EQ(gSimPar[static_cast<size_t>(c.par)].Value, c.taken);
    if (*c.said == 0) {
      EXPECT_TRUE(boxes.empty()) << boxes.texts().front();
    } else {
      ASSERT_EQ(boxes.count(), 1u) << boxes.texts().back();
      EXPECT_EQ(boxes.last().text, c.said);
    }
  }
}

// A rate constant typed beyond its limits into the dialog is held at one, and a box says so
// once, naming the box as the main window's rows do; the edit box moving on before OK stores
// it only once. A rate within its limits is taken without a word ("": no box).
TEST_F(FrmDataEntryTest, AHeldRateIsSaidOnceNamingItsBox) {
  SelectType(15);
  constexpr int16_t kRate = 1;
  ASSERT_EQ(Trim(gSimPar[kRate].Name), "kab+kba");
  struct Case {
    const char* keys;
    bool tabFirst;  // Tab moves the edit box on before OK
    float taken;
    const char* said;
  };
  for (const Case& c :
       {Case{"4e-5", false, 4e-5f, ""},
        Case{"-5", false, 1e-7f, "kab+kba is held at 1.00E-07, the lowest allowed."},
        Case{"1e400", true, 1e9f, "kab+kba is held at 1000000000.00, the highest allowed."}}) {
    SCOPED_TRACE(c.keys);
    gSimPar[kRate].Value = 20;
    MsgBoxRecorder boxes;
    const std::string tag = Run([&](frmDataEntry& dialog) {
      ClickThroughWindow(dialog.ParVal(kRate));
      QApplication::processEvents();
      QTest::keyClicks(dialog.txtCurrPV(), c.keys);
      if (c.tabFirst) QTest::keyClick(dialog.txtCurrPV(), Qt::Key_Tab);
      dialog.Command3D1(0)->click();
    });
    EXPECT_EQ(tag, "OK");
    EXPECT_EQ(gSimPar[kRate].Value, c.taken);
    if (*c.said == 0) {
      EXPECT_TRUE(boxes.empty()) << boxes.texts().front();
    } else {
      ASSERT_EQ(boxes.count(), 1u) << boxes.texts().back();
      EXPECT_EQ(boxes.last().text, c.said);
    }
  }
}

// Six-digit shifts show whole, in the value boxes of the grid (8 spins) and of the matrix
// (7 spins), and in the edit box put on them; the widened cells still stand apart.
TEST_F(FrmDataEntryTest, SixDigitShiftsShowWhole) {
  for (int16_t type : {int16_t{34}, int16_t{7}}) {
    SCOPED_TRACE(type);
    SelectFromFirstParameter(type);
    for (int16_t s = 0; s < gSpinCount; ++s)
      gSimPar[static_cast<size_t>(gSpins[static_cast<size_t>(s + 1)].ParIndex)].Value =
          s % 2 ? -123456.5f : 123456.5f;
    ShownDialog shown(&owner);
    frmDataEntry& dialog = shown.dialog;
    QLineEdit* box = dialog.txtCurrPV();
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    int seen = 0;
    for (int16_t s = 1; s <= gSpinCount; ++s) {
      const int16_t p = gSpins[static_cast<size_t>(s)].ParIndex;
      QLabel* value = dialog.ParVal(p);
      ASSERT_NE(value, nullptr) << p;
      EXPECT_TRUE(value->text().contains("123456.5")) << value->text().toStdString();
      EXPECT_LE(value->fontMetrics().horizontalAdvance(value->text()), value->width())
          << value->text().toStdString();
      dialog.form().ParVal_Click(p);
      QApplication::processEvents();
      EXPECT_EQ(box->text(), value->text());
      EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 2 * frame + 4, box->width())
          << box->text().toStdString();
      ++seen;
    }
    EXPECT_GE(seen, 7);
    // No value box runs into its neighbour's check box or value.
    for (QLabel* a : dialog.Cells()->findChildren<QLabel*>()) {
      for (QCheckBox* c : dialog.Cells()->findChildren<QCheckBox*>()) {
        if (a->isVisible() && c->isVisible()) {
          EXPECT_FALSE(a->geometry().intersects(c->geometry()))
              << a->text().toStdString() << " over a check box";
        }
      }
    }
    if (const char* dir = std::getenv("KAVO_SCREENSHOT_DIR"))
      dialog.grab().save(QString("%1/six_digit_shifts_type%2.png").arg(dir).arg(type));
  }
}

// A six-digit shift typed into the dialog widens its boxes as opening the dialog with it would:
// the value shows whole after Tab, and no value runs into a check box.
TEST_F(FrmDataEntryTest, ATypedSixDigitShiftShowsWhole) {
  for (int16_t type : {int16_t{34}, int16_t{7}}) {
    SCOPED_TRACE(type);
    SelectFromFirstParameter(type);
    ShownDialog shown(&owner);
    frmDataEntry& dialog = shown.dialog;
    const int16_t p = gSpins[1].ParIndex;
    dialog.form().ParVal_Click(p);
    QApplication::processEvents();
    QLineEdit* box = dialog.txtCurrPV();
    QTest::keyClicks(box, "-123456.5");
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_NE(dialog.form().CurPar(), p);
    QLabel* value = dialog.ParVal(p);
    EXPECT_TRUE(value->text().contains("-123456.5")) << value->text().toStdString();
    EXPECT_LE(value->fontMetrics().horizontalAdvance(value->text()), value->width())
        << value->text().toStdString();
    for (QLabel* a : dialog.Cells()->findChildren<QLabel*>()) {
      for (QCheckBox* c : dialog.Cells()->findChildren<QCheckBox*>()) {
        if (a->isVisible() && c->isVisible()) {
          EXPECT_FALSE(a->geometry().intersects(c->geometry()))
              << a->text().toStdString() << " over a check box";
        }
      }
    }
    for (int k = 0; k < 4; ++k)
      EXPECT_TRUE(dialog.Cells()->rect().contains(dialog.Command3D1(k)->geometry())) << k;
  }
}

}  // namespace
