#include "drawlib/ui/numeric_key_filter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "drawlib/util/numbers.h"
#include "platform/ui/whole_word_click.h"
#include "tests/support/double_click.h"

namespace {

class NumericBox : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    box = new QLineEdit(&window);
    next = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(next);
    InstallNumericKeyFilter(box, true);
    window.show();
    window.activateWindow();
    box->setFocus();
    QCoreApplication::processEvents();
  }
  // Sends one key press as the keyboard would; true when the box received it as typing.
  void Press(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(box, &press);
  }
  QWidget window;
  QLineEdit* box = nullptr;
  QLineEdit* next = nullptr;
};

TEST_F(NumericBox, TypesOnlyNumbers) {
  struct Case { const char* before; int key; const char* typed; const char* after; };
  for (const Case& c : {Case{"12", Qt::Key_7, "7", "127"}, Case{"12", Qt::Key_A, "a", "12"},
                        Case{"12", Qt::Key_Minus, "-", "-12"}, Case{"-12", Qt::Key_Minus, "-", "-12"},
                        Case{"-12", Qt::Key_Plus, "+", " 12"}, Case{"1.5", Qt::Key_Period, ".", "1.5"},
                        Case{"1,5", Qt::Key_Period, ".", "1.5"},  // the comma became the point
                        Case{"15", Qt::Key_Period, ".", "15."}, Case{"", Qt::Key_Minus, "-", "-"},
                        Case{"15", Qt::Key_Comma, ",", "15,"},  // a decimal comma is typed
                        Case{"1.5", Qt::Key_Comma, ",", "1.5"},  // but not a second separator
                        Case{"12", Qt::Key_Backspace, "\b", "1"}}) {
    box->setText(c.before);
    box->end(false);
    Press(c.key, c.typed);
    EXPECT_EQ(box->text().toStdString(), c.after) << c.before << " + " << c.typed;
  }
}

// A double-click anywhere on a value selects all of it, so the keys typed next make a new
// number: the decimal point, the sign and a blank beside the value never split it.
TEST_F(NumericBox, ADoubleClickTakesTheWholeValue) {
  struct Case {
    const char* holds;
    int lands;  // the character double-clicked (the text's length: past its end)
    const char* keys;
    float taken;
  };
  for (const Case& c :
       {Case{"135.00", 1, "-10", -10}, Case{"135.00", 4, "-10", -10}, Case{"160.00", 3, ".5", 0.5f},
        Case{"160.00", 0, ".5", 0.5f}, Case{"-12.5", 0, "7", 7}, Case{"-12.5", 4, "+3", 3},
        Case{" 12", 2, "-10", -10}, Case{" 12", 0, "6", 6}, Case{"12.00", 5, "-10", -10}}) {
    SCOPED_TRACE(testing::Message() << c.holds << " at " << c.lands << ": " << c.keys);
    box->setText(c.holds);
    DoubleClickOnCharacter(box, c.lands);
    EXPECT_EQ(box->selectedText(), box->text());
    QTest::keyClicks(box, c.keys);
    EXPECT_EQ(ValPoint(box->text().toStdString()), c.taken) << box->text().toStdString();
  }
}

// Moving the mouse while the button is still down after a double-click keeps the selection, and
// in a text of several words a double-click takes the word between blanks.
TEST_F(NumericBox, ADoubleClickKeepsItsSelectionAndStopsOnlyAtBlanks) {
  // The second click's press and double-click at the end of "150.25", the mouse moved to its
  // start with the button still down, then released there.
  box->setText("150.25");
  const QPointF end(box->width() - 4, box->height() / 2), start(2, box->height() / 2);
  auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons down) {
    QMouseEvent e(type, at, box->mapToGlobal(at),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, down, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &e);
  };
  send(QEvent::MouseButtonPress, end, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, end, Qt::NoButton);
  send(QEvent::MouseButtonPress, end, Qt::LeftButton);
  send(QEvent::MouseButtonDblClick, end, Qt::LeftButton);
  EXPECT_EQ(box->selectedText(), "150.25");
  send(QEvent::MouseMove, start, Qt::LeftButton);
  EXPECT_EQ(box->selectedText(), "150.25");
  send(QEvent::MouseButtonRelease, start, Qt::NoButton);
  EXPECT_EQ(box->selectedText(), "150.25");

  QLineEdit words;
  SelectWordsBetweenBlanks(&words);
  words.setText("ABX 12.5-ring");
  words.show();
  DoubleClickOnCharacter(&words, 6);
  EXPECT_EQ(words.selectedText(), "12.5-ring");
  DoubleClickOnCharacter(&words, 1);
  EXPECT_EQ(words.selectedText(), "ABX");
}

TEST_F(NumericBox, EnterMovesTheFocusOn) {
  box->setText("12");
  Press(Qt::Key_Return, "\r");
  EXPECT_EQ(box->text(), "12");
  EXPECT_EQ(window.focusWidget(), next);
}

TEST_F(NumericBox, EditingKeysAndShortcutsPass) {
  box->setText("12");
  box->end(false);
  Press(Qt::Key_Left, "");
  Press(Qt::Key_Delete, "\x7f");
  EXPECT_EQ(box->text(), "1");
  Press(Qt::Key_A, "\x01", Qt::ControlModifier);  // select all
  EXPECT_EQ(box->selectedText(), "1");
}

TEST(NumericKeyPress, KeyAsciiOfTypingKeysOnly) {
  struct Case { int key; const char* text; Qt::KeyboardModifiers mods; int code; };
  for (const Case& c : {Case{Qt::Key_Return, "\r", Qt::NoModifier, 13},
                        Case{Qt::Key_Enter, "\r", Qt::KeypadModifier, 13},
                        Case{Qt::Key_Backspace, "\b", Qt::NoModifier, 8},
                        Case{Qt::Key_5, "5", Qt::KeypadModifier, '5'},
                        Case{Qt::Key_Agrave, "\xC3\xA0", Qt::NoModifier, 0xE0},
                        Case{Qt::Key_Left, "", Qt::NoModifier, 0},
                        Case{Qt::Key_Delete, "\x7f", Qt::NoModifier, 0},
                        Case{Qt::Key_Escape, "\x1b", Qt::NoModifier, 0},
                        Case{Qt::Key_V, "v", Qt::ControlModifier, 0}}) {
    QKeyEvent e(QEvent::KeyPress, c.key, c.mods, QString::fromUtf8(c.text));
    EXPECT_EQ(KeyAsciiOf(&e), c.code) << c.key;
  }
}

TEST(NumericKeyPress, ReportsTheKeyForCallersWithTheirOwnHandler) {
  QLineEdit box;
  box.setText("12");
  QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, "-");
  NumericKeyResult r = NumericKeyPress(&box, &minus);
  EXPECT_EQ(r.keyIn, '-');
  EXPECT_EQ(r.keyOut, 0);
  EXPECT_TRUE(r.consumed);
  EXPECT_EQ(box.text(), "-12");
  QKeyEvent digit(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3");
  r = NumericKeyPress(&box, &digit);
  EXPECT_EQ(r.keyOut, '3');
  EXPECT_FALSE(r.consumed);
}

}  // namespace
