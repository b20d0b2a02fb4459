#include "platform/ui/whole_word_click.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

class WordsBetweenBlanks : public QObject {
 public:
  explicit WordsBetweenBlanks(QLineEdit* box) : QObject(box), box_(box) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    switch (event->type()) {
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        SelectWordAt(box_->cursorPositionAt(mouse->position().toPoint()));
        holding_ = true;
        return true;
      }
      case QEvent::MouseMove:
        // The box would move the selection's end to the mouse while the button is down.
        return holding_ && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton);
      case QEvent::MouseButtonRelease: holding_ = false; return false;
      default: return false;
    }
  }

 private:
  // The run of characters between blanks at the click; a click beside the run (past the end of
  // the text) takes the run before it; a click among blanks, or on the text's only word, the
  // whole text.
  void SelectWordAt(int at) {
    const QString text = box_->text();
    const int size = static_cast<int>(text.size());
    at = std::clamp(at, 0, size);
    if ((at == size || IsBlank(text.at(at))) && at > 0 && !IsBlank(text.at(at - 1))) --at;
    if (at == size || IsBlank(text.at(at))) {
      box_->selectAll();
      return;
    }
    int start = at, end = at;
    while (start > 0 && !IsBlank(text.at(start - 1))) --start;
    while (end < size && !IsBlank(text.at(end))) ++end;
    // The only word of the text ("12" in " 12", as a value shows a "+"): the whole text, so
    // that what is typed next starts a new number.
    if (text.left(start).trimmed().isEmpty() && text.mid(end).trimmed().isEmpty())
      box_->selectAll();
    else box_->setSelection(start, end - start);
  }

  QLineEdit* box_;
  bool holding_ = false;
};

}  // namespace

void SelectWordsBetweenBlanks(QLineEdit* box) {
  box->installEventFilter(new WordsBetweenBlanks(box));
}
