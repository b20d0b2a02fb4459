// The script player's clicks and key strokes: a click presses the button and moves the focus
// (a value box loses it, as under a real click), typed text arrives whole, and Return answers an
// input box with its default button.
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "mainwin/ui/synthetic_input.h"

namespace {

TEST(SyntheticInput, AClickPressesTheButtonAndTakesTheFocus) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new QLineEdit(&window);
  auto* button = new QPushButton("Go", &window);
  auto* check = new QCheckBox("Mark", &window);
  layout->addWidget(edit);
  layout->addWidget(button);
  layout->addWidget(check);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  SendClick(button, button->rect().center());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button->hasFocus());
  EXPECT_FALSE(edit->hasFocus());
  SendClick(check, QPoint(6, check->height() / 2));
  EXPECT_TRUE(check->isChecked());
  button->setEnabled(false);
  SendClick(button, button->rect().center());
  EXPECT_EQ(clicks, 1);
}

TEST(SyntheticInput, TypedTextAndReturnAnswerAnInputBox) {
  QInputDialog box;
  box.setLabelText("Name");
  QString typed;
  QTimer::singleShot(0, [&] {
    auto* edit = box.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    SendText(edit, "Rotamer B-2, 25 °C");
    typed = edit->text();
    SendKey(edit, Qt::Key_Return, "\r");
  });
  QTimer::singleShot(5000, &box, &QDialog::reject);  // never hangs the test
  EXPECT_EQ(box.exec(), QDialog::Accepted);
  EXPECT_EQ(typed, QString("Rotamer B-2, 25 °C"));
  EXPECT_EQ(box.textValue(), QString("Rotamer B-2, 25 °C"));
}

}  // namespace
