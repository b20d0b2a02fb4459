/*
 * Applies the numeric key rule to a QLineEdit. KeyAsciiOf turns a key press into a Windows-1252
 * code. NumericKeyPress runs the rule on the box's text and byte insertion point, writes the text
 * back only when it changed, and sends a Tab for Enter. The event filter swallows a press exactly
 * when the rule zeroed the key.
 */
#include "drawlib/ui/numeric_key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "drawlib/util/numbers.h"
#include "drawlib/util/numeric_key.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/whole_word_click.h"

// Enter and Backspace are mapped before the modifier test, so Ctrl+Enter still gives 13.
int16_t KeyAsciiOf(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    default:
      break;
  }
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return 0;
  const QString text = event->text();
  // A character of two UTF-16 units, beyond the Basic Multilingual Plane, gives 0 and so passes
  // untouched.
  if (text.size() != 1) return 0;
  const char16_t c = text.at(0).unicode();
  if (c < 32 || c == 127) return 0;
  const std::string code = FromQString(text);
  // Characters outside Windows-1252 are not numeric: pass a code the rule refuses.
  return code.size() == 1 ? int16_t(static_cast<unsigned char>(code[0])) : int16_t('?');
}

namespace {

class NumericKeyEventFilter : public QObject {
 public:
  NumericKeyEventFilter(QLineEdit* box, bool commaToPoint, bool exponent)
      : QObject(box), box_(box), commaToPoint_(commaToPoint), exponent_(exponent) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::KeyPress) {
      return NumericKeyPress(box_, static_cast<QKeyEvent*>(event), commaToPoint_, exponent_)
          .consumed;
    }
    return false;
  }

 private:
  QLineEdit* box_;
  bool commaToPoint_;
  bool exponent_;
};

}  // namespace

NumericKeyResult NumericKeyPress(QLineEdit* box, QKeyEvent* event, bool commaToPoint,
                                 bool exponent) {
  NumericKeyResult result;
  result.keyIn = KeyAsciiOf(event);
  if (result.keyIn == 0) return result;

  const std::string before = FromQString(box->text());
  std::string text = commaToPoint ? CommaToPoint(before) : before;
  int16_t key = result.keyIn;
  bool moveFocus = false;
  std::size_t at = 0, replaced = 0;
  NumericInsertionPoint(box, at, replaced);
  if (exponent)
    NumericKeyFilterExponent(key, text, at, replaced, &moveFocus);
  else
    NumericKeyFilter(key, text, at, replaced, &moveFocus);
  result.keyOut = key;
  result.consumed = key == 0;
  // setText moves the cursor to the end, so a key that is not consumed after a rewrite is typed
  // there.
  if (text != before) box->setText(ToQString(text));
  if (moveFocus) {
    // As a Tab key would: the next control in the tab order gets the focus.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The box's filter sees this Tab too, but KeyAsciiOf gives it 0, so it passes to the box
    // without being judged.
    QCoreApplication::sendEvent(box, &tab);
  }
  return result;
}

void NumericInsertionPoint(const QLineEdit* box, std::size_t& at, std::size_t& replaced) {
  const QString text = box->text();
  const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
  const int length = box->hasSelectedText() ? box->selectionLength() : 0;
  // Qt positions count UTF-16 units; converting the prefix and the selection gives their lengths
  // in bytes of the string the rule edits.
  at = FromQString(text.left(start)).size();
  replaced = FromQString(text.mid(start, length)).size();
}

void InstallNumericKeyFilter(QLineEdit* box, bool commaToPoint, bool exponent) {
  box->installEventFilter(new NumericKeyEventFilter(box, commaToPoint, exponent));
  SelectWordsBetweenBlanks(box);
}
