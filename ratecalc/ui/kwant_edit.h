// A quantity box of the calculator: a line edit that hands its character keys and the loss of
// its focus to the window before acting on them.
#pragma once

#include <QLineEdit>

#include <functional>

class QKeyEvent;

class KwantEdit : public QLineEdit {
  Q_OBJECT

 public:
  // A double-click in the box selects its whole value.
  explicit KwantEdit(QWidget* parent = nullptr);

  // Called for every key press first; returns true when the key is consumed.
  std::function<bool(QKeyEvent*)> onKeyPress;
  // Called after the box lost the focus, with the reason Qt gives.
  std::function<void(Qt::FocusReason)> onFocusLost;
  // Asked before text that no typed key brings is put in (a paste by key, middle button or the
  // edit menu, a drop): true when it starts a new number, as the first typed key does, so that
  // it replaces the box's text instead of merging with it.
  std::function<bool()> startsNumber;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};
