// Mouse gestures on the real main window offscreen: hovering a marker, a click read-out, a
// handle dragged against its range, right-click help on a handle, and Shift on a toolbar click.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "mainwin/ui/frm_kavo.h"
#include "tests/mainwin/mainwin_fixture.h"

namespace {

// The real window over the headless fixture's program folder, help viewer and message boxes.
class PictureGesturesTest : public MainWinTest {
 protected:
  void SetUp() override {
    MainWinTest::SetUp();
    // The window is registered as the main-window services before Form_Load, and queued events are
    // processed so the widgets are laid out before a test acts on them.
    window = std::make_unique<frmKavo>();
    RegisterMainWindowServices(&window->form());
    ASSERT_TRUE(window->form().Form_Load({}));
    QApplication::processEvents();
  }
  void TearDown() override {
    // The window is destroyed before the fixture clears the services and process state it depends
    // on.
    window.reset();
    MainWinTest::TearDown();
  }
  template <typename T>
  T* Widget(Ctl id, int index = 0) {
    return qobject_cast<T*>(window->ControlWidget(id, index));
  }
  // A control's Left and Top are in twips, the same units as gVertScale and gBaseLnTwips.
  const Control& Win(Ctl id, int index = 0) { return window->form().Controls().Get(id, index); }
  // Used for both axes here: twips divided by it give the pixel position.
  double Tpp() const { return window->picture()->TwipsPerPixelX(); }
  // A mouse move with these buttons held, delivered to the widget at once.
  static void MoveTo(QWidget* w, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
    // A move event carries no triggering button, only the held ones. sendEvent delivers it
    // synchronously, so the checks that follow see its effect.
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }

  std::unique_ptr<frmKavo> window;
};

TEST_F(PictureGesturesTest, HoveringAMarkerBelowTheBaselineShowsTheSizingPointer) {
  PictureWidget* pic = window->picture();
  // The first spin's marker position in twips. It becomes a pixel x, and the point sits 3 pixels
  // below the baseline where markers are hovered.
  const float x = (gSpectHz - gSpins[1].Shift + gHorOffHz) * gTwipsPerHz;
  const QPoint below(static_cast<int>(x / Tpp()), static_cast<int>(gBaseLnTwips / Tpp()) + 3);
  ASSERT_TRUE(pic->hasMouseTracking());
  MoveTo(pic, below);
  EXPECT_EQ(window->form().HoverMark(), 1);
  EXPECT_EQ(pic->MousePointer(), 9);
  // At y = 5, near the top edge, no marker is under the pointer and the pointer returns to 0.
  MoveTo(pic, QPoint(below.x(), 5));
  EXPECT_EQ(window->form().HoverMark(), 0);
  EXPECT_EQ(pic->MousePointer(), 0);
}

TEST_F(PictureGesturesTest, ALeftClickOnThePictureReadsItsFrequency) {
  PictureWidget* pic = window->picture();
  QTest::mouseClick(pic, Qt::LeftButton, Qt::NoModifier, QPoint(pic->width() / 2, 20));
  const QString text = Widget<QLabel>(Ctl::lblFreq, 0)->text();
  EXPECT_TRUE(QRegularExpression("^-?\\d+\\.\\d Hz$").match(text).hasMatch()) << text.toStdString();
  // The last 3 characters, " Hz", are dropped. The middle of the picture must read within 1 Hz of
  // gHorOffHz + gSpectHz / 2.
  EXPECT_NEAR(text.left(text.size() - 3).toDouble(), gHorOffHz + gSpectHz / 2, 1);
  EXPECT_EQ(Widget<QLabel>(Ctl::lblFreq, 1)->text(), text);  // against 0 the first time
}

TEST_F(PictureGesturesTest, DraggingTheBaselineHandleStopsAtItsRange) {
  QWidget* handle = window->ControlWidget(Ctl::Image1, 3);
  ASSERT_NE(handle, nullptr);
  const QPoint grab(handle->width() / 2, handle->height() / 2);
  // A drag 2000 pixels down overshoots the handle's range, so its Top must be clamped at 0.95 of
  // gVertScale.
  const float highest = 0.95f * gVertScale;
  QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grab);
  MoveTo(handle, grab + QPoint(0, 2000), Qt::LeftButton);
  EXPECT_FLOAT_EQ(Win(Ctl::Image1, 3).Top, highest);
  EXPECT_EQ(window->picture()->overlays[PictureBox::kOverlayGuide]->y1, highest);
  QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grab);
  // gBaseLnTwips changes only on release, rounded to an int16. The guide overlay shown during the
  // drag is then removed.
  EXPECT_EQ(gBaseLnTwips, static_cast<int16_t>(std::lround(highest)));
  EXPECT_NEAR(handle->y(), highest / Tpp(), 1);
  EXPECT_FALSE(window->picture()->overlays[PictureBox::kOverlayGuide]);
}

TEST_F(PictureGesturesTest, ARightClickOnAHandleShowsItsHelpOnce) {
  QWidget* handle = window->ControlWidget(Ctl::Image1, 2);
  ASSERT_NE(handle, nullptr);
  const float left = Win(Ctl::Image1, 2).Left;
  // The right click must show help 170 exactly once and leave the handle where it was.
  QTest::mouseClick(handle, Qt::RightButton);
  ASSERT_EQ(help.popups.size(), 1u);
  EXPECT_EQ(help.popups[0].id, 170);
  EXPECT_EQ(Win(Ctl::Image1, 2).Left, left);
}

TEST_F(PictureGesturesTest, ShiftHeldAtAToolbarClickAlsoRaisesTheSimulation) {
  FormControls& controls = window->form().Controls();
  // Button 11 is made visible and enabled first so the click reaches its handler.
  controls.SetVisible(Ctl::CmndUpDn, 11, true);
  controls.SetEnabled(Ctl::CmndUpDn, 11, true);
  QPushButton* raise = Widget<QPushButton>(Ctl::CmndUpDn, 11);
  ASSERT_NE(raise, nullptr);
  gSpec.VertMult = 1;
  const float simulation = gVertMult;
  // With Shift held, both the spectrum's and the simulation's multipliers grow by 1.1. A plain
  // click grows only the spectrum's.
  QTest::mouseClick(raise, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_FLOAT_EQ(gSpec.VertMult, 1.1f);
  EXPECT_FLOAT_EQ(gVertMult, simulation * 1.1f);
  QTest::mouseClick(raise, Qt::LeftButton);
  EXPECT_FLOAT_EQ(gSpec.VertMult, 1.1f * 1.1f);
  EXPECT_FLOAT_EQ(gVertMult, simulation * 1.1f);
}

}  // namespace
