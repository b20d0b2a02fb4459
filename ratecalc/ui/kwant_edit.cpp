#include "ratecalc/ui/kwant_edit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/ui/whole_word_click.h"

KwantEdit::KwantEdit(QWidget* parent) : QLineEdit(parent) { SelectWordsBetweenBlanks(this); }

void KwantEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste) && startsNumber && startsNumber()) selectAll();
  if (onKeyPress && onKeyPress(event)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void KwantEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (onFocusLost) onFocusLost(event->reason());
}

void KwantEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes at the click, never over a selection: a new number empties the box.
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() &&
      !clipboard->text(QClipboard::Selection).isEmpty() && startsNumber && startsNumber())
    clear();
  QLineEdit::mouseReleaseEvent(event);
}

void KwantEdit::contextMenuEvent(QContextMenuEvent* event) {
  if (startsNumber && startsNumber()) selectAll();
  QLineEdit::contextMenuEvent(event);
}

void KwantEdit::dropEvent(QDropEvent* event) {
  // A drop goes in at the drop point, never over a selection: a new number empties the box.
  if (event->mimeData()->hasText() && startsNumber && startsNumber()) clear();
  QLineEdit::dropEvent(event);
}
