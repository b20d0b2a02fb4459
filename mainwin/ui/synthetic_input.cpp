#include "mainwin/ui/synthetic_input.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// A press gives the focus to the first widget, from the one clicked up to its window, that
// takes the focus by clicking.
void FocusAsClicked(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
      w->setFocus(Qt::MouseFocusReason);
      return;
    }
    if (w->isWindow()) return;
  }
}

// The key a character is typed with: letters and digits by their own key, others unnamed.
Qt::Key KeyOf(QChar c) {
  const QChar u = c.toUpper();
  if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ') return Qt::Key(u.unicode());
  return Qt::Key_unknown;
}

}  // namespace

void SendClick(QWidget* widget, QPoint at) {
  QPointer<QWidget> target(widget);
  FocusAsClicked(widget);
  if (!target) return;
  const QPointF local(at), global(widget->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  // The press may have closed the widget's window: the release then goes nowhere.
  if (!target) return;
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

void SendKey(QWidget* widget, Qt::Key key, const QString& text) {
  QPointer<QWidget> target(widget);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &press);
  if (!target) return;
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &release);
}

void SendText(QWidget* widget, const QString& text) {
  QPointer<QWidget> target(widget);
  for (QChar c : text) {
    if (!target) return;
    SendKey(widget, KeyOf(c), QString(c));
  }
}
