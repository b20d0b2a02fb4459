/*
 * Builds and runs the modal parameter dialog as Qt widgets placed from the main form's
 * ParameterDialogLayout, with layout twips converted to pixels. The constructor loads the form,
 * then builds the matrix frames, a cell for each placed parameter, the edit box and four buttons.
 * It then sizes the window to fit the screen and registers itself as the form's view. Widget
 * events go to the form through DataEntryOwner, and the form calls back so the widgets can refresh
 * their state, values, layout and edit box. Keys and right-button releases reach the form through
 * the event filter installed on each control.
 */
#include "mainwin/ui/frm_data_entry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "drawlib/ui/forms.h"
#include "drawlib/ui/numeric_key_filter.h"
#include "mainwin/kavo_form.h"
#include "mainwin/ui/kavo_widgets.h"
#include "platform/beep.h"
#include "platform/ui/qt_color.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/whole_word_click.h"

namespace {

// The main window as the dialog's owner.
class KavoFormOwner : public DataEntryOwner {
 public:
  // Each member passes the call unchanged to the KavoForm member of the same name. The dialog sees
  // the form only through DataEntryOwner.
  explicit KavoFormOwner(KavoForm& form) : form_(form) {}
  int16_t ParScrnMax() override { return form_.ParScrnMax(); }
  void RedisplayPars() override { form_.RedisplayPars(); }
  void HelpShowTopic(int32_t id) override { form_.HelpShowTopic(id); }
  void ControlHelpPopup(int32_t contextId) override { form_.ControlHelpPopup(contextId); }

 private:
  KavoForm& form_;
};

constexpr int kBrightRed = 12;  // of the 16-colour palette
constexpr const char* kButtonCaptions[4] = {"&OK", "&Cancel", "&Help", "&Apply"};

int16_t ShiftState(Qt::KeyboardModifiers m) {
  // The bits follow the form's convention: Shift is 1, Ctrl is 2 and Alt is 4, so Ctrl+Alt gives
  // 6.
  return static_cast<int16_t>((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                              (m & Qt::AltModifier ? 4 : 0));
}

// The multiplicity lists are narrow: a slim arrow leaves their texts room.
class NarrowListStyle : public QProxyStyle {
 public:
  static NarrowListStyle* Instance() {
    static NarrowListStyle* style = new NarrowListStyle;  // shared by every list, never freed
    return style;
  }

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl part, const QWidget* widget) const override {
    const QRect whole = option->rect;
    // The arrow takes the rightmost 12 pixels: a 60-pixel list at x 0 gets its arrow at 48 to 59.
    // The edit field is inset 3 pixels on the left and 2 at top and bottom, and it stops at the
    // arrow.
    if (control == CC_ComboBox && part == SC_ComboBoxArrow)
      return {whole.right() - kArrowWidth + 1, whole.top(), kArrowWidth, whole.height()};
    if (control == CC_ComboBox && part == SC_ComboBoxEditField)
      return whole.adjusted(3, 2, -kArrowWidth, -2);
    return QProxyStyle::subControlRect(control, option, part, widget);
  }

 private:
  static constexpr int kArrowWidth = 12;
};

void MakeRed(QWidget* w) {
  QPalette palette = w->palette();
  // Both the window-text and the text roles are set, so the colour shows whichever role the widget
  // draws with.
  palette.setColor(QPalette::WindowText, ToQColor(PaletteColor(kBrightRed)));
  palette.setColor(QPalette::Text, ToQColor(PaletteColor(kBrightRed)));
  w->setPalette(palette);
}

}  // namespace

std::string RunParameterDialog(KavoForm& form, QWidget* parent) {
  // The owner is built before the dialog and destroyed after it, so the dialog's reference to it
  // stays valid while it runs.
  KavoFormOwner owner(form);
  frmDataEntry dialog(owner, parent);
  return dialog.RunModal();
}

frmDataEntry::frmDataEntry(DataEntryOwner& owner, QWidget* parent)
    : TagDialog(parent),
      form_(owner),
      twipsPerPixel_(TwipsPerPixel(parent ? parent : this)),
      scroll_(new QScrollArea(this)),
      content_(new QWidget) {
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  content_->setObjectName("frmDataEntryCells");
  SetBeepHandler(&QApplication::beep);
  setObjectName("frmDataEntry");
  setWindowTitle("Parameters");
  setFont(QFont("Arial", 8));
  // The form is loaded first, and every widget below is then placed from its layout.
  form_.Form_Load();
  const ParameterDialogLayout& layout = form_.Layout();
  BuildMatrixFrames();
  for (int16_t p = 0; p < kSimParCount; ++p) {
    const ParCellLayout& cell = layout.cells[static_cast<size_t>(p)];
    // Only the parameters that the layout places get widgets.
    if (cell.placed) BuildCell(p, cell);
  }
  BuildEditBoxAndButtons();
  // The layout size includes the window frame, so subtracting the frame sizes leaves the area the
  // cells take up.
  FitOnScreen(QSize(Px(layout.width - kDialogFrameWidth), Px(layout.height - kDialogFrameHeight)));
  CenterForm(this);
  // Once registered as the view, the dialog receives the form's callbacks. If a parameter is
  // current, the edit box moves over its value without taking focus, which showEvent gives later.
  form_.SetView(this);
  if (form_.CurPar() >= 0) EditBoxMoved(false);
}

void frmDataEntry::FitOnScreen(QSize cells) {
  content_->setFixedSize(cells);
  // setWidget hands ownership of the parentless content widget to the scroll area.
  scroll_->setWidget(content_);
  // On a screen with less room than the cells need the window takes what there is, and the
  // cells scroll (with a bar beside or below them).
  const QRect area = AvailableAreaOf(parentWidget() ? parentWidget() : this);
  const QMargins frame = FrameMarginsOf(this);
  const int roomWidth = area.width() - frame.left() - frame.right();
  const int roomHeight = area.height() - frame.top() - frame.bottom();
  const bool tall = cells.height() > roomHeight;
  // tall is tested first because a vertical bar narrows the room. For example, cells of 800x900 in
  // a room of 810x700 with 17-pixel bars are tall, then 817 > 810 makes them wide too, and the
  // window is bounded to 810x700.
  const bool wide = cells.width() + (tall ? scroll_->verticalScrollBar()->sizeHint().width() : 0) >
                    roomWidth;
  QSize size = cells;
  if (tall) size.rwidth() += scroll_->verticalScrollBar()->sizeHint().width();
  if (wide) size.rheight() += scroll_->horizontalScrollBar()->sizeHint().height();
  size = size.boundedTo(QSize(roomWidth, roomHeight));
  // The vertical bar shows only when the bounded height cuts off part of the cells.
  scroll_->setVerticalScrollBarPolicy(size.height() < cells.height() ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
  scroll_->setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scroll_->setGeometry(QRect(QPoint(0, 0), size));
  setFixedSize(size);
}

int frmDataEntry::Px(int32_t twips) const {
  // The value is rounded to the nearest pixel: at 15 twips per pixel, 240 twips become 16 pixels.
  return static_cast<int>(std::lround(twips / twipsPerPixel_));
}

QRect frmDataEntry::PxRect(const TwipsRect& r) const {
  // Width and height are at least 1 pixel, so no widget is given a zero size.
  return {Px(r.left), Px(r.top), std::max(1, Px(r.width)), std::max(1, Px(r.height))};
}

void frmDataEntry::BuildMatrixFrames() {
  const ParameterDialogLayout& layout = form_.Layout();
  // Without a matrix, no frames or texts are made, and LayoutChanged then finds both lists empty.
  if (!layout.matrix) return;
  // The header comes before the body, in the same order as LayoutChanged's frames array.
  for (const TwipsRect& r : {layout.matrixHeader, layout.matrixBody}) {
    auto* shape = new QFrame(content_);
    shape->setFrameShape(QFrame::Box);
    shape->setGeometry(PxRect(r));
    matrixFrames_.push_back(shape);
  }
  for (const DialogText& t : layout.texts) {
    auto* label = new QLabel(ToQString(t.text), content_);
    label->setTextFormat(Qt::PlainText);
    label->move(Px(t.left), Px(t.top));
    label->adjustSize();
    matrixTexts_.push_back(label);
  }
}

void frmDataEntry::BuildCell(int16_t p, const ParCellLayout& cell) {
  const size_t i = static_cast<size_t>(p);
  const SimParRec& par = gSimPar[i];
  // A cell inside the matrix gets no frame or name label of its own.
  if (!cell.inMatrix) {
    auto* shape = new QFrame(content_);
    shape->setFrameShape(QFrame::Box);
    shape->setGeometry(PxRect(cell.frame));
    Shape3_[i] = shape;
    auto* name = new ClickLabel(ToQString(par.Name), content_);
    name->setTextFormat(Qt::PlainText);
    name->setToolTip(ToQString(par.Tip));
    name->setGeometry(PxRect(cell.name));
    FitLabelFont(name);
    name->installEventFilter(this);
    connect(name, &ClickLabel::clicked, this, [this, p] { form_.ParName_Click(p); });
    ParName_[i] = name;
  }
  auto* check = new QCheckBox(content_);
  check->setGeometry(PxRect(cell.check));
  check->setFocusPolicy(Qt::NoFocus);  // not a tab stop
  check->setChecked(form_.Checked(p));
  check->installEventFilter(this);
  connect(check, &QCheckBox::clicked, this, [this, p](bool on) { form_.check1_Click(p, on); });
  check1_[i] = check;
  if (cell.multiplicity) {
    auto* list = new QComboBox(content_);
    list->setStyle(NarrowListStyle::Instance());
    for (const char* item : kMultiplicityNames) list->addItem(item);
    list->setCurrentIndex(cell.listIndex);
    list->setGeometry(PxRect(cell.value));
    list->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    list->installEventFilter(this);
    // activated is emitted only for the user's choice and not by setCurrentIndex, so the initial
    // index is never reported to the form.
    connect(list, &QComboBox::activated, this,
            [this, p](int index) { form_.Combo1_Click(p, static_cast<int16_t>(index)); });
    Combo1_[i] = list;
  } else {
    auto* value = new ClickLabel(ToQString(cell.valueText), content_);
    value->setTextFormat(Qt::PlainText);
    value->setGeometry(PxRect(cell.value));
    value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(value, &ClickLabel::clicked, this, [this, p] { form_.ParVal_Click(p); });
    ParVal_[i] = value;
  }
  // ParVal_ stays empty for a list cell, so in that case only the check box turns red.
  if (cell.red) {
    MakeRed(check);
    if (ParVal_[i]) MakeRed(ParVal_[i]);
  }
}

void frmDataEntry::BuildEditBoxAndButtons() {
  txtCurrPV_ = new QLineEdit(content_);
  txtCurrPV_->setContextMenuPolicy(Qt::NoContextMenu);  // the right button shows help
  txtCurrPV_->installEventFilter(this);
  SelectWordsBetweenBlanks(txtCurrPV_);  // a double-click takes the whole value
  // textEdited, unlike textChanged, is emitted only for user edits, so text set from the form is
  // not sent back to it.
  connect(txtCurrPV_, &QLineEdit::textEdited, this,
          [this](const QString& text) { form_.txtCurrPV_UserText(FromQString(text)); });
  const ParameterDialogLayout& layout = form_.Layout();
  for (int16_t k = 0; k < 4; ++k) {
    auto* button = new QPushButton(kButtonCaptions[k], content_);
    // Without auto-default, a focused button does not become the dialog's default button for
    // Enter.
    button->setAutoDefault(false);
    button->setGeometry(PxRect(layout.buttons[static_cast<size_t>(k)]));
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, k] { form_.Command3D1_Click(k); });
    Command3D1_[static_cast<size_t>(k)] = button;
  }
}

void frmDataEntry::CheckChanged(int16_t i) {
  if (QCheckBox* box = check1(i)) {
    // The blocker stops the update from emitting signals, so the form's own change is not reported
    // back to it.
    const QSignalBlocker block(box);
    box->setChecked(form_.Checked(i));
  }
}

void frmDataEntry::ValueTextChanged(int16_t i) {
  if (QLabel* label = ParVal(i)) label->setText(ToQString(form_.ValueText(i)));
}

void frmDataEntry::LayoutChanged() {
  const ParameterDialogLayout& layout = form_.Layout();
  const std::array<TwipsRect, 2> frames = {layout.matrixHeader, layout.matrixBody};
  // Only as many frames and texts as were built are moved, whatever the layout lists now.
  for (size_t k = 0; k < matrixFrames_.size() && k < frames.size(); ++k)
    matrixFrames_[k]->setGeometry(PxRect(frames[k]));
  for (size_t k = 0; k < matrixTexts_.size() && k < layout.texts.size(); ++k)
    matrixTexts_[k]->move(Px(layout.texts[k].left), Px(layout.texts[k].top));
  for (int16_t p = 0; p < kSimParCount; ++p) {
    const ParCellLayout& cell = layout.cells[static_cast<size_t>(p)];
    if (cell.placed) PlaceCell(p, cell);
  }
  for (size_t k = 0; k < Command3D1_.size(); ++k)
    if (Command3D1_[k]) Command3D1_[k]->setGeometry(PxRect(layout.buttons[k]));
  PlaceEditBox();
  FitOnScreen(QSize(Px(layout.width - kDialogFrameWidth), Px(layout.height - kDialogFrameHeight)));
}

void frmDataEntry::PlaceCell(int16_t p, const ParCellLayout& cell) {
  const size_t i = static_cast<size_t>(p);
  if (Shape3_[i]) Shape3_[i]->setGeometry(PxRect(cell.frame));
  if (ParName_[i]) {
    ParName_[i]->setGeometry(PxRect(cell.name));
    FitLabelFont(ParName_[i]);
  }
  if (check1_[i]) check1_[i]->setGeometry(PxRect(cell.check));
  if (Combo1_[i]) Combo1_[i]->setGeometry(PxRect(cell.value));
  if (ParVal_[i]) ParVal_[i]->setGeometry(PxRect(cell.value));
}

void frmDataEntry::PlaceEditBox() {
  const int16_t p = form_.CurPar();
  QLabel* value = p >= 0 ? ParVal(p) : nullptr;
  if (!value || !txtCurrPV_) return;
  // Over the value it edits, and wide enough for its text with the box's frame and margins
  // (a long value widens the box over the name beside it while it is edited).
  QRect box = value->geometry();
  const int frame = txtCurrPV_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, txtCurrPV_);
  // For example, a 50-pixel value whose text needs 60 pixels, with a frame of 2, gets a box
  // 60+4+10 = 74 pixels wide.
  box.setWidth(std::max(box.width(), txtCurrPV_->fontMetrics().horizontalAdvance(txtCurrPV_->text()) +
                                         2 * frame + 10));
  txtCurrPV_->setGeometry(box);
}

void frmDataEntry::EditBoxMoved(bool focus) {
  const int16_t p = form_.CurPar();
  QLabel* value = p >= 0 ? ParVal(p) : nullptr;
  if (!value || !txtCurrPV_) return;
  // Signals are blocked while the form's edit text is put into the box.
  const QSignalBlocker block(txtCurrPV_);
  txtCurrPV_->setText(ToQString(form_.EditText()));
  PlaceEditBox();
  txtCurrPV_->selectAll();
  // The box is raised above the value label it covers and scrolled into view.
  txtCurrPV_->raise();
  scroll_->ensureWidgetVisible(txtCurrPV_);
  if (focus) txtCurrPV_->setFocus(Qt::OtherFocusReason);
}

void frmDataEntry::SelectAllEditText() {
  // After the focus event, so that a click into the box does not undo the selection.
  QTimer::singleShot(0, txtCurrPV_, [box = txtCurrPV_] { box->selectAll(); });
}

void frmDataEntry::HideDialog() {
  // The form's Tag is copied onto the dialog before it hides, so the dialog's Tag matches the
  // form's.
  SetTag(form_.Tag());
  TagDialog::HideDialog();
}

void frmDataEntry::FrameClose() {
  int16_t cancel = 0;
  // Closing through the window frame is passed to the form as an unload query with mode 0.
  form_.Form_QueryUnload(cancel, 0);
}

void frmDataEntry::EscapePressed() { form_.EscapePressed(); }

void frmDataEntry::showEvent(QShowEvent* event) {
  TagDialog::showEvent(event);
  if (txtCurrPV_ && form_.CurPar() >= 0) txtCurrPV_->setFocus(Qt::OtherFocusReason);
}

void frmDataEntry::mouseReleaseEvent(QMouseEvent* event) {
  // A right-button release on the window itself asks the form for help.
  if (event->button() == Qt::RightButton) form_.Form_MouseUp(2);
  TagDialog::mouseReleaseEvent(event);
}

void frmDataEntry::EditBoxKey(QKeyEvent* key, bool& consumed) {
  const int16_t code = KeyAsciiOf(key);
  // Keys without a character code are left to the control.
  if (code == 0) return;
  std::size_t at = std::string::npos, replaced = 0;
  NumericInsertionPoint(txtCurrPV_, at, replaced);
  // The form judges the key against the insertion point and the length it would replace. A result
  // of 0 means the key is eaten and never reaches the box.
  const int16_t out = form_.txtCurrPV_KeyPress(code, at, replaced);
  const QString text = ToQString(form_.EditText());
  // The text is rewritten only when the form has changed it, so otherwise the cursor stays where
  // it is.
  if (txtCurrPV_->text() != text) txtCurrPV_->setText(text);
  consumed = out == 0;
  if (form_.TakeFocusNextRequest()) focusNextChild();
}

// The window sees every key before its controls: Shift state, Tab and Shift+Tab.
bool frmDataEntry::KeyPress(QObject* watched, QKeyEvent* key) {
  const bool backTab = key->key() == Qt::Key_Backtab;
  // Qt key codes are masked to 15 bits to fit int16_t. Backtab is reported with the Shift bit set,
  // because Qt delivers it as a separate key.
  form_.Form_KeyDown(static_cast<int16_t>(key->key() & 0x7FFF),
                     backTab ? int16_t{1} : ShiftState(key->modifiers()));
  // Tab and Shift+Tab are always consumed: the form receives a Tab character (9) and handles it.
  if (key->key() == Qt::Key_Tab || backTab) {
    form_.Form_KeyPress(9);
    return true;
  }
  bool consumed = false;
  if (watched == txtCurrPV_) EditBoxKey(key, consumed);
  return consumed;
}

bool frmDataEntry::RightButtonUp(QObject* watched) {
  // A right-button release on the edit box, a button, a check box or a name goes to that control's
  // own handler in the form.
  if (watched == txtCurrPV_) {
    form_.txtCurrPV_MouseUp(2);
    return true;
  }
  for (int16_t k = 0; k < 4; ++k)
    if (watched == Command3D1_[static_cast<size_t>(k)]) return form_.Command3D1_MouseUp(k, 2);
  for (int16_t i = 0; i < kSimParCount; ++i) {
    if (watched == check1_[static_cast<size_t>(i)]) {
      form_.check1_MouseUp(i, 2);
      return true;
    }
    if (watched == ParName_[static_cast<size_t>(i)]) {
      form_.ParName_MouseUp(i, 2);
      return true;
    }
  }
  return false;
}

bool frmDataEntry::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (KeyPress(watched, static_cast<QKeyEvent*>(event))) return true;
      break;
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      form_.Form_KeyUp(static_cast<int16_t>(key->key() & 0x7FFF), ShiftState(key->modifiers()));
      break;
    }
    case QEvent::FocusIn:
      if (watched == txtCurrPV_) form_.txtCurrPV_GotFocus();
      break;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && RightButtonUp(watched))
        return true;  // the control's help, not the window's as well
      break;
    default:
      break;
  }
  // Events not consumed above still go through the base filter.
  return TagDialog::eventFilter(watched, event);
}
