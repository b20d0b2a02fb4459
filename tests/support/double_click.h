// Double-clicks a text box with mouse events as a user's would arrive, on a character of its
// text: the middle of character `at`, or past the end of the text when `at` is its length.
#pragma once

#include <QLineEdit>
#include <QTest>

#include <algorithm>

inline void DoubleClickOnCharacter(QLineEdit* box, int at) {
  const int size = static_cast<int>(box->text().size());
  box->setCursorPosition(at);
  const int left = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  int x = std::min(left + 6, box->width() - 2);
  if (at < size) {
    box->setCursorPosition(at + 1);
    x = (left + box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x()) / 2;
  }
  QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(x, box->height() / 2));
}
