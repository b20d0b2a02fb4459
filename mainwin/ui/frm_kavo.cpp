/*
 * Mirrors a model of controls, the form's FormControls, onto Qt widgets and sends user input back
 * to the KavoForm handlers. The constructor builds the menus from MenuDesign, makes a widget for
 * each non-menu key and applies every property to it, then registers the window as the model's
 * view. From then on, each property change arrives in ControlChanged, which updates a widget or a
 * menu action and makes missing widgets on demand. Connect, eventFilter and MenuTriggered turn
 * clicks, edits, keys and focus changes into calls on the form. Positions and sizes in the model
 * are twips, turned into pixels by Px. The rest answers the form's requests about the screen,
 * pointer, timer, clipboard, drawing on the surface and closing.
 */
#include "mainwin/ui/frm_kavo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "drawlib/ui/forms.h"
#include "drawlib/ui/numeric_key_filter.h"
#include "drawlib/util/clipboard_text.h"
#include "engine/engine_globals.h"
#include "mainwin/design_layout.h"
#include "mainwin/group_commands.h"
#include "mainwin/ui/frm_data_entry.h"
#include "mainwin/ui/kavo_widgets.h"
#include "mainwin/ui/scrolling_column.h"
#include "mainwin/ui/toolbar_pictures.h"
#include "platform/help_viewer.h"
#include "platform/put_back.h"
#include "platform/ui/clipboard_read.h"
#include "platform/ui/qt_color.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/whole_word_click.h"
#include "platform/user_command.h"

namespace {

// Relies on the enum order: every id at or after mnuFile counts as a menu, and it gets a QAction
// instead of a widget.
bool IsMenu(Ctl id) { return id >= Ctl::mnuFile; }

// The listed ids become QGroupBox widgets in CreateControl; any other id gets a class chosen by
// its own case.
bool IsFrame(Ctl id) {
  switch (id) {
    case Ctl::fraCalcType: case Ctl::fraPattern: case Ctl::fraIncrement: case Ctl::fraPar:
    case Ctl::fraError: case Ctl::fraUpDown: case Ctl::fraDiff:
      return true;
    default:
      return false;
  }
}

// Menu items that carry check marks.
bool IsCheckable(Ctl id, int index) {
  // Every index of the listed menus has a check mark, and every index of mnuPref except 2 and 4.
  // ApplyToAction makes an action checkable only when this returns true.
  switch (id) {
    case Ctl::mnuPref: return index != 2 && index != 4;
    case Ctl::mnuPrefPoint: case Ctl::mnuNoise: case Ctl::mnuABXTree: case Ctl::mnuGroupList:
    case Ctl::mnuS: case Ctl::mnuR:
      return true;
    default:
      return false;
  }
}

}  // namespace

frmKavo::frmKavo(QWidget* parent)
    : QMainWindow(parent),
      surface_(new FormSurface(this)),
      column_(std::make_unique<ScrollingColumn>(surface_)),
      pictureClip_(new QWidget(surface_)),
      picture_(new PictureWidget(pictureClip_)),
      pictureOutput_(*picture_),
      form_(*this, *picture_) {
  setObjectName("frmKavo");
  // The window's controls are designed for Arial at 8 points.
  setFont(QFont("Arial", 8));
  setCentralWidget(surface_);
  surface_->setFocusPolicy(Qt::ClickFocus);
  // The wait pointer once at the start: what Qt makes for it the first time (the pointer, its
  // list of override pointers) is made here, not in the middle of the first save.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::restoreOverrideCursor();
  // Menus come first: ApplyAll below also visits the menu keys, and their properties only reach an
  // action that BuildMenus has already put in actions_.
  BuildMenus();
  FormControls& controls = form_.Controls();
  // A container must come before its children in Keys(): ContainerWidget puts a child on surface_
  // when its container has no widget yet.
  for (const Key& key : controls.Keys()) {
    if (!IsMenu(key.first) && key.first != Ctl::picKavo) CreateControl(key.first, key.second);
  }
  // A second pass, once every widget exists, so geometry and visibility are set on a complete
  // tree. For Image2, CreateControl returns nullptr and nothing is applied.
  for (const Key& key : controls.Keys()) ApplyAll(key.first, key.second);
  // From here on the model reports its changes through ControlChanged; the destructor unregisters
  // the window so the model never calls into it after it is gone.
  controls.SetView(this);
  PlacePicture();

  connect(picture_, &PictureWidget::repaintNeeded, this, [this] { form_.picKavo_Paint(); });
  picture_->setMouseTracking(true);
  connect(picture_, &PictureWidget::mouseMove, this, [this](int b, int s, float x, float y) {
    form_.picKavo_MouseMove(static_cast<int16_t>(b), static_cast<int16_t>(s), x, y);
  });
  connect(picture_, &PictureWidget::mouseUp, this, [this](int b, int s, float x, float y) {
    form_.picKavo_MouseUp(static_cast<int16_t>(b), static_cast<int16_t>(s), x, y);
  });
  // The first interval is 10 ms; SetTimerInterval changes it later without stopping the timer.
  timer1_.setInterval(10);
  connect(&timer1_, &QTimer::timeout, this, AsCommand([this] { form_.Timer1_Timer(); }));
  timer1_.start();
  // F1 anywhere in the window goes to the form's key-up handler as a command, whichever control
  // has the focus.
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, AsCommand([this] { form_.Form_KeyUp(112, 0); }));
}

frmKavo::~frmKavo() { form_.Controls().SetView(nullptr); }

// Rounds to the nearest pixel: with 15 twips per pixel, 100 twips give 6.67, so 7.
int frmKavo::Px(float twips) const {
  return static_cast<int>(std::lround(twips / TwipsPerPixel(this)));
}

// The picture is kept outside widgets_, so it is answered here; an unknown key gives nullptr.
QWidget* frmKavo::ControlWidget(Ctl id, int index) const {
  if (id == Ctl::picKavo) return picture_;
  auto it = widgets_.find({id, index});
  return it == widgets_.end() ? nullptr : it->second;
}

QAction* frmKavo::MenuAction(Ctl id, int index) const {
  auto it = actions_.find({id, index});
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* frmKavo::Menu(Ctl id, int index) const {
  auto it = menus_.find({id, index});
  return it == menus_.end() ? nullptr : it->second;
}

// Only fraPar has one widget per index; any other container is looked up at index 0. A container
// without a widget yet puts the child on surface_.
QWidget* frmKavo::ContainerWidget(Ctl id, int index) const {
  const Ctl container = ContainerOf(id);
  if (container == kOnForm) return InLeftColumn(id) ? column_->Content() : surface_;
  if (container == Ctl::picKavo) return picture_;
  QWidget* w = ControlWidget(container, container == Ctl::fraPar ? index : 0);
  return w ? w : surface_;
}

// Calling it again for the same key returns the widget already made. Image2 never gets one, so it
// returns nullptr every time.
QWidget* frmKavo::CreateControl(Ctl id, int index) {
  if (QWidget* existing = ControlWidget(id, index)) return existing;
  if (id == Ctl::Image2) return nullptr;  // hidden pictures only
  QWidget* parent = ContainerWidget(id, index);
  QWidget* w = nullptr;
  if (IsFrame(id)) {
    w = new QGroupBox(parent);
  } else {
    switch (id) {
      case Ctl::optGroup: case Ctl::optType: {
        auto* radio = new QRadioButton(parent);
        // Not exclusive: the click handler sets each button's check from the model, so Qt must not
        // clear the other buttons in the group by itself.
        radio->setAutoExclusive(false);
        w = radio;
        break;
      }
      case Ctl::ParName: case Ctl::lblInc: case Ctl::lblFreq: case Ctl::lblTimeDate: {
        auto* label = new ClickLabel(parent);
        label->setTextFormat(Qt::PlainText);
        w = label;
        break;
      }
      case Ctl::ParVal:
      case Ctl::txtInc: {
        auto* box = new QLineEdit(parent);
        SelectWordsBetweenBlanks(box);  // a double-click takes the whole value
        w = box;
        break;
      }
      case Ctl::cmbPar: w = new QComboBox(parent); break;
      case Ctl::ParSpin: w = new SpinButton(parent); break;
      case Ctl::lstError: w = new QListWidget(parent); break;
      case Ctl::scrhDisplay: w = new QScrollBar(Qt::Horizontal, parent); break;
      case Ctl::Image1:
        // Image1 indices 2 and 5 are horizontal handles; every other index is vertical.
        w = new DragHandle(index == 2 || index == 5 ? DragHandle::Kind::Horizontal
                                                    : DragHandle::Kind::Vertical,
                           parent);
        break;
      case Ctl::grp1: w = new DragHandle(DragHandle::Kind::Grip, parent); break;
      default: {
        auto* button = new QPushButton(parent);
        // Only grpInc and btnDiffTogg keep a pressed state; every other button is a plain push
        // button.
        button->setCheckable(id == Ctl::grpInc || id == Ctl::btnDiffTogg);
        button->setAutoDefault(false);
        w = button;
        break;
      }
    }
  }
  // The name, as ctl<id>_<index>, is unique per key, e.g. ctl12_3.
  w->setObjectName(QString("ctl%1_%2").arg(static_cast<int>(id)).arg(index));
  widgets_[{id, index}] = w;
  widgetKeys_[w] = {id, index};
  // eventFilter finds the control's key in widgetKeys_; a widget without an entry gets no special
  // handling.
  w->installEventFilter(this);
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    // The list's clicks reach its viewport.
    widgetKeys_[list->viewport()] = {id, index};
    list->viewport()->installEventFilter(this);
  }
  Connect(id, index, w);
  // The corner grip is raised over the widgets made before it; PlacePicture raises it again after
  // each move.
  if (id == Ctl::grp1) w->raise();
  return w;
}

// The widget's class picks the handlers: the first cast that succeeds connects its signals and
// returns. A widget that matches none, not even QPushButton, gets no handler.
void frmKavo::Connect(Ctl id, int index, QWidget* w) {
  const int16_t i = static_cast<int16_t>(index);
  KavoForm& f = form_;
  if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    // After the form has handled the click, the button's check is set back to the model's Value
    // with its signals blocked. The button then shows what the model decided, not Qt's own toggle.
    const auto click = [this, id, i, radio] {
      if (id == Ctl::optGroup) form_.optGroup_UserClick(i);
      else form_.optType_UserClick(i);
      const QSignalBlocker block(radio);
      radio->setChecked(form_.Controls().Get(id, i).Value);
    };
    connect(radio, &QRadioButton::clicked, this, AsCommand(click));
    return;
  }
  if (auto* label = qobject_cast<ClickLabel*>(w)) {
    // lblFreq and lblTimeDate labels get no click handler.
    if (id == Ctl::ParName) connect(label, &ClickLabel::clicked, this, [&f, i] { f.ParName_Click(i); });
    if (id == Ctl::lblInc) connect(label, &ClickLabel::clicked, this, [&f, i] { f.lblInc_Click(i); });
    return;
  }
  if (auto* box = qobject_cast<QLineEdit*>(w)) {
    // textEdited fires only for the user's edits, never for setText, so ApplyToWidget's caption
    // updates do not come back here. For txtInc the caption is stored in the model before
    // txtInc_Change reads it.
    connect(box, &QLineEdit::textEdited, this, [&f, id, i](const QString& text) {
      if (id == Ctl::ParVal) {
        f.ParVal_UserText(i, FromQString(text));
      } else {
        f.Controls().SetCaption(Ctl::txtInc, 0, FromQString(text));
        f.txtInc_Change();
      }
    });
    return;
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // activated fires only for a choice the user makes, not for setCurrentIndex from
    // ApplyToWidget.
    connect(combo, &QComboBox::activated, this,
            [&f, i](int listIndex) { f.cmbPar_UserChoice(i, static_cast<int16_t>(listIndex)); });
    return;
  }
  if (auto* handle = qobject_cast<DragHandle*>(w)) {
    using Phase = void (KavoForm::*)(int16_t, int16_t, int16_t, float, float);
    // Builds one slot per signal. The corner grip sends its position with the fixed phase number
    // given for that signal; an Image1 handle calls the given member with its index, buttons,
    // shift state and position.
    auto route = [this, id, i](Phase call, int16_t gripPhase) {
      return [this, id, i, call, gripPhase](int b, int s, float x, float y) {
        if (id == Ctl::grp1) form_.PicKavoDragCorner(x, y, gripPhase);
        else (form_.*call)(i, static_cast<int16_t>(b), static_cast<int16_t>(s), x, y);
      };
    };
    connect(handle, &DragHandle::mouseDown, this, route(&KavoForm::Image1_MouseDown, 2));
    connect(handle, &DragHandle::mouseMove, this, route(&KavoForm::Image1_MouseMove, 4));
    connect(handle, &DragHandle::mouseUp, this, route(&KavoForm::Image1_MouseUp, 5));
    return;
  }
  if (auto* bar = qobject_cast<QScrollBar*>(w)) {
    // valueChanged also fires for setValue, but ApplyToWidget blocks the bar's signals while it
    // sets the range and value, so only the user's scrolling reaches the form.
    connect(bar, &QScrollBar::valueChanged, this, [&f](int value) { f.scrhDisplay_Change(value); });
    return;
  }
  if (auto* spin = qobject_cast<SpinButton*>(w)) {
    connect(spin, &SpinButton::up, this, [&f, i] { f.ParSpin_Up(i); });
    connect(spin, &SpinButton::down, this, [&f, i] { f.ParSpin_Down(i); });
    return;
  }
  auto* button = qobject_cast<QPushButton*>(w);
  if (!button) return;
  const auto click = [this, id, i, button] {
    switch (id) {
      case Ctl::CmndPlus: form_.CmndPlus_Click(i); break;
      case Ctl::CmndNeg: form_.CmndNeg_Click(i); break;
      case Ctl::CmndSign: form_.CmndSign_Click(i); break;
      case Ctl::cmdFreqEnter: form_.cmdFreqEnter_Click(i); break;
      case Ctl::grpInc: form_.grpInc_UserClick(i); break;
      case Ctl::btnDiffTogg: form_.btnDiffTogg_Click(button->isChecked()); break;
      case Ctl::CmndQuit: form_.CmndQuit_Click(); break;
      case Ctl::cmdNextPrevSim:
        if (GroupCommands* groups = RegisteredGroupCommands()) groups->GroupCommand(id, i);
        break;
      case Ctl::CmndUpDn:
        // Shift held at the click also scales the simulation with the spectrum.
        form_.CmndUpDn_KeyDown(i, 0, static_cast<int16_t>(RuntimeShiftCode(
                                          QApplication::keyboardModifiers())));
        form_.CmndUpDn_Click(i);
        break;
      default: break;
    }
    // As with the radio buttons, a checkable button shows the model's Value again after the
    // handler, whatever Qt toggled it to.
    if (button->isCheckable()) {
      const QSignalBlocker block(button);
      button->setChecked(form_.Controls().Get(id, i).Value);
    }
  };
  connect(button, &QPushButton::clicked, this, AsCommand(click));
}

// The order matters: Items come before ListIndex so the index refers to the new list, Caption
// before Picture so a picture button's text wins, and Visible comes last so a widget appears only
// once it is fully set up.
void frmKavo::ApplyAll(Ctl id, int index) {
  for (Prop p : {Prop::Geometry, Prop::Caption, Prop::ToolTip, Prop::BackColor, Prop::Items,
                 Prop::ListIndex, Prop::Value, Prop::Enabled, Prop::Picture, Prop::Scroll,
                 Prop::Visible})
    ControlChanged(id, index, p);
}

// Menu keys only update their action; when no action exists, the change is dropped.
void frmKavo::ControlChanged(Ctl id, int index, Prop what) {
  if (IsMenu(id)) {
    if (QAction* action = MenuAction(id, index)) ApplyToAction(action, id, index, what);
    return;
  }
  // The picture's clip starts at the increment frame's left edge, so moving that frame also moves
  // the picture; the frame itself is then updated below like any control.
  if (id == Ctl::picKavo || id == Ctl::fraIncrement) {
    if (what == Prop::Geometry) PlacePicture();
    if (id == Ctl::picKavo) return;
  }
  // A move or show/hide in the left column can change the column's extent, so the whole column is
  // laid out again.
  if (InLeftColumn(id) && (what == Prop::Geometry || what == Prop::Visible)) PlaceColumn();
  QWidget* w = ControlWidget(id, index);
  // A control without a widget, such as one first shown later, is made here and gets all its
  // properties at once.
  if (!w) {
    w = CreateControl(id, index);
    if (!w) return;
    ApplyAll(id, index);
    return;
  }
  ApplyToWidget(w, id, index, what);
}

void frmKavo::ApplyToWidget(QWidget* w, Ctl id, int index, Prop what) {
  const Control& c = form_.Controls().Get(id, index);
  // Blocked so that these changes from the model are not reported back as user input.
  const QSignalBlocker block(w);
  switch (what) {
    case Prop::Geometry:
      // At least one pixel wide and high, even for a zero or negative size in the model.
      w->setGeometry(Px(c.Left), Px(c.Top), std::max(1, Px(c.Width)), std::max(1, Px(c.Height)));
      break;
    case Prop::Caption: {
      const QString text = ToQString(c.Caption);
      if (auto* box = qobject_cast<QGroupBox*>(w)) box->setTitle(text);
      else if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
      else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Only a different text is written, so the caret and selection stay where they are while
        // the user types.
        if (edit->text() != text) edit->setText(text);
      } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // A button with a picture (Picture 0 or more) gets its text in the Picture case instead.
        if (c.Picture < 0) button->setText(text);
      }
      break;
    }
    case Prop::Visible: w->setVisible(c.Visible); break;
    case Prop::Enabled: w->setEnabled(c.Enabled); break;
    case Prop::Value:
      if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->isCheckable()) button->setChecked(c.Value);
      }
      break;
    case Prop::BackColor:
      // Only ParName labels show BackColor; a QLabel paints its Window color only with auto-fill
      // on.
      if (id == Ctl::ParName) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, ToQColor(c.BackColor));
        w->setPalette(palette);
        w->setAutoFillBackground(true);
      }
      break;
    case Prop::ToolTip: w->setToolTip(ToQString(c.ToolTip)); break;
    case Prop::ListIndex:
      if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setCurrentIndex(c.ListIndex);
      break;
    case Prop::Items:
      if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // clear() drops the current index, so the model's ListIndex is set again after the refill.
        combo->clear();
        for (const std::string& item : c.Items) combo->addItem(ToQString(item));
        combo->setCurrentIndex(c.ListIndex);
      } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        list->clear();
        for (const std::string& item : c.Items) list->addItem(ToQString(item));
      }
      break;
    case Prop::Scroll:
      if (auto* bar = qobject_cast<QScrollBar*>(w)) {
        bar->setRange(c.Min, c.Max);
        bar->setSingleStep(c.SmallChange);
        bar->setPageStep(c.LargeChange);
        bar->setValue(c.ScrollValue);
      }
      break;
    case Prop::Picture:
      if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (id == Ctl::CmndUpDn) {
          const ToolbarPictureRec picture = ToolbarPicture(index, c.Picture, c.Caption);
          button->setIcon(picture.icon);
          button->setText(picture.text);
        }
      }
      break;
    // These two properties have no effect on a widget.
    case Prop::HelpContextID: case Prop::Tag: break;
  }
}

void frmKavo::ApplyToAction(QAction* action, Ctl id, int index, Prop what) {
  const Control& c = form_.Controls().Get(id, index);
  switch (what) {
    case Prop::Caption:
      // A separator keeps its empty text; any other caption replaces the action's text.
      if (c.Caption != "-") action->setText(ToQString(c.Caption));
      break;
    case Prop::Visible: action->setVisible(c.Visible); break;
    case Prop::Enabled: action->setEnabled(c.Enabled); break;
    case Prop::Value:
      // Actions become checkable only when a Value arrives for them.
      if (IsCheckable(id, index)) {
        action->setCheckable(true);
        const QSignalBlocker block(action);
        action->setChecked(c.Value);
      }
      break;
    default: break;
  }
}

void frmKavo::PlacePicture() {
  FormControls& controls = form_.Controls();
  const Control pic = controls.Get(Ctl::picKavo);
  const Control inc = controls.Get(Ctl::fraIncrement);
  // The picture scrolls behind a clip that starts at the increment frame's left edge.
  const int clipLeft = Px(inc.Left);
  pictureClip_->setGeometry(clipLeft, Px(pic.Top), std::max(1, surface_->width() - clipLeft),
                            std::max(1, Px(pic.Height)));
  picture_->setGeometry(Px(pic.Left) - clipLeft, 0, std::max(1, Px(pic.Width)),
                        std::max(1, Px(pic.Height)));
  // Raised again because the clip was just moved and could now cover the grip.
  if (QWidget* grip = ControlWidget(Ctl::grp1, 0)) grip->raise();
  PlaceColumn();
}

// Hidden controls do not count toward the column's extent.
void frmKavo::PlaceColumn() {
  FormControls& controls = form_.Controls();
  float right = 0, bottom = 0;
  for (const Key& key : controls.Keys()) {
    if (!InLeftColumn(key.first)) continue;
    const Control& c = controls.Get(key.first, key.second);
    if (!c.Visible) continue;
    right = std::max(right, c.Left + c.Width);
    bottom = std::max(bottom, c.Top + c.Height);
  }
  const Control pic = controls.Get(Ctl::picKavo);
  const Control inc = controls.Get(Ctl::fraIncrement);
  // The column's margin below its last control as at its top.
  const float top = controls.Get(Ctl::fraCalcType).Top;
  // E.g. right 2400 and top 120 twips at 15 twips per pixel make the column 168 px wide, with the
  // same margin on its right as above its first control.
  const int width = Px(right + top);
  // The bar stands between the column and the increment frame, down to the picture's bottom
  // (the frequency labels below the picture keep their place), or to the window's bottom when
  // the picture reaches below it: its arrows stay within reach.
  const int barBottom = std::min(Px(pic.Top + pic.Height), surface_->height());
  // The column takes the window's full height, its controls' height plus the bottom margin, and
  // the bar's rectangle, which ends one pixel before the increment frame.
  column_->Place(QRect(0, 0, width, surface_->height()), Px(bottom + top),
                 QRect(Px(right), Px(top), Px(inc.Left) - 1 - Px(right), barBottom - Px(top)));
}

void frmKavo::EnsureControlVisible(QWidget* control) { column_->EnsureVisible(control); }

// A submenu or item must come after its parent in MenuDesign, since the parent's QMenu is looked
// up in menus_ here.
void frmKavo::BuildMenus() {
  FormControls& controls = form_.Controls();
  for (const MenuItemDesign& item : MenuDesign()) {
    const Key key{item.id, item.index};
    const QString caption = ToQString(controls.Get(item.id, item.index).Caption);
    const bool topLevel = item.parent == kOnForm;
    if (topLevel || item.submenu) {
      auto* menu = new QMenu(caption, this);
      menus_[key] = menu;
      // mnuPopRtDrag stays out of the menu bar; it opens only through PopupMenu.
      if (topLevel && item.id != Ctl::mnuPopRtDrag) menuBar()->addMenu(menu);
      if (item.id == Ctl::mnuPrefrences)
        connect(menu, &QMenu::aboutToShow, this, [this] { form_.mnuPrefrences_Click(); });
      if (!topLevel) Menu(item.parent, item.parentIndex)->addMenu(menu);
      // The submenu's own action is stored so that Caption, Visible and Enabled changes reach the
      // submenu's entry in its parent.
      actions_[key] = menu->menuAction();
      continue;
    }
    QMenu* parent = Menu(item.parent, item.parentIndex);
    if (item.separatorBefore) parent->addSeparator();
    // An item whose caption is "-" becomes a separator but is still connected and stored under its
    // key.
    QAction* action = controls.Get(item.id, item.index).Caption == "-"
                          ? parent->addSeparator()
                          : parent->addAction(caption);
    // Only items with a non-empty shortcut string get a key sequence.
    if (*item.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
    const Ctl id = item.id;
    const int index = item.index;
    connect(action, &QAction::triggered, this,
            AsCommand([this, id, index] { MenuTriggered(id, index); }));
    actions_[key] = action;
  }
}

void frmKavo::MenuTriggered(Ctl id, int index) {
  const int16_t i = static_cast<int16_t>(index);
  // A triggered checkable action toggles itself: show the model's mark again, also when the
  // command was cut short (memory running out) and its error goes on to the command's handler.
  const auto showMark = [this, id, index] {
    if (QAction* action = MenuAction(id, index)) ApplyToAction(action, id, index, Prop::Value);
  };
  const OnUnwind markOnFailure(showMark);
  switch (id) {
    case Ctl::mnuExit: form_.mnuExit_Click(); break;
    case Ctl::mnuReset: form_.mnuReset_Click(); break;
    case Ctl::mnuHelpTopic: form_.mnuHelpTopic_Click(index); break;
    case Ctl::mnuPref: form_.mnuPref_Click(i); break;
    case Ctl::mnuPrefPoint: form_.mnuPrefPoint_Click(i); break;
    case Ctl::mnuABXTree: form_.mnuABXTree_Click(); break;
    case Ctl::mnuNoise: form_.mnuNoise_Click(i); break;
    case Ctl::mnuPar: form_.mnuPar_Click(); break;
    case Ctl::mnuPopRt: form_.mnuPopRt_Click(i); break;
    case Ctl::mnuPrintPreview: form_.mnuPrintPreview_Click(); break;
    case Ctl::mnuPrintSpec: form_.mnuPrintSpec_Click(); break;
    case Ctl::mnuImportPeakPick: form_.mnuImportPeakPick_Click(); break;
    case Ctl::mnuFileLoad: form_.mnuFileLoad_Click(); break;
    case Ctl::mnufList: form_.mnufList_Click(i); break;
    case Ctl::mnuImportZEF: form_.mnuImportZEF_Click(); break;
    case Ctl::mnuCancelSim: form_.mnuCancelSim_Click(); break;
    case Ctl::mnuClipBrd: form_.mnuClipBrd_Click(); break;
    case Ctl::mnuExportData: form_.mnuExportData_Click(); break;
    case Ctl::mnuExportImage: form_.mnuExportImage_Click(); break;
    case Ctl::mnuExportWMFC: form_.mnuExportWMFC_Click(i); break;
    case Ctl::mnuExportWMFD: form_.mnuExportWMFD_Click(i); break;
    case Ctl::mnuExportGIFD: form_.mnuExportGIFD_Click(i); break;
    case Ctl::mnuExportBMPD: form_.mnuExportBMPD_Click(i); break;
    case Ctl::mnuExportEPSD: form_.mnuExportEPSD_Click(i); break;
    // With no registered groups subsystem, these menu items do nothing.
    default:
      // The group menus belong to the groups subsystem.
      if (GroupCommands* groups = RegisteredGroupCommands()) groups->GroupCommand(id, i);
      break;
  }
  // Also run on a normal return, so a checkable item always ends up showing the model's Value.
  showMark();
}

// A key with no character code passes on untouched. The form gets the caret position and the
// number of selected characters to judge where the key would go, and the key is consumed only when
// the form answers 0.
void frmKavo::ParValKey(int16_t row, QObject* watched, QEvent* event, bool& consumed) {
  auto* key = static_cast<QKeyEvent*>(event);
  const int16_t code = KeyAsciiOf(key);
  if (code == 0) return;
  std::size_t at = std::string::npos, replaced = 0;
  if (auto* box = qobject_cast<QLineEdit*>(watched)) NumericInsertionPoint(box, at, replaced);
  const int16_t out = form_.ParVal_KeyPress(row, code, at, replaced);
  consumed = out == 0;
  if (form_.TakeFocusNextRequest()) {
    // As a Tab key would: the next control in the tab order gets the focus.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Sent to the same box, so Qt's focus handling moves on from it as if the user had pressed
    // Tab.
    QCoreApplication::sendEvent(watched, &tab);
  }
}

bool frmKavo::eventFilter(QObject* watched, QEvent* event) {
  auto it = widgetKeys_.find(watched);
  // Events of widgets made elsewhere, such as the picture, get the default handling.
  if (it == widgetKeys_.end()) return QMainWindow::eventFilter(watched, event);
  const Ctl id = it->second.first;
  const int16_t index = static_cast<int16_t>(it->second.second);
  switch (event->type()) {
    case QEvent::ContextMenu:
      return true;  // a right click shows the control's help, never an edit menu
    case QEvent::MouseButtonRelease:
      // The drag handles and the corner grip report their own releases (Image1_MouseUp shows
      // the handles' help). A control with help keeps its release from its frame, whose help
      // would follow; one without lets the frame answer.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && id != Ctl::Image1 &&
          id != Ctl::grp1 && form_.ControlHelpContext(id, index) > 0) {
        if (id == Ctl::optType) form_.optType_MouseUp(index, 2);
        else form_.ControlMouseUp(id, index, 2);
        return true;
      }
      break;
    case QEvent::KeyPress:
      if (id == Ctl::ParVal) {
        bool consumed = false;
        ParValKey(index, watched, event, consumed);
        if (consumed) return true;
      }
      break;
    case QEvent::FocusIn:
      if (auto* w = qobject_cast<QWidget*>(watched)) column_->EnsureVisible(w);
      if (id == Ctl::ParVal) {
        form_.ParVal_GotFocus(index);
        // The select-all waits until the focus event is handled, so the box's own handling of the
        // click or focus does not undo it.
        if (gEditFocus == index) {
          auto* box = static_cast<QLineEdit*>(watched);
          QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
      } else if (id == Ctl::txtInc) {
        form_.txtInc_GotFocus();
      }
      break;
    case QEvent::FocusOut:
      if (id == Ctl::ParVal) form_.ParVal_LostFocus(index);
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Converted with the window's own twips-per-pixel factor; a fixed size is returned when no screen
// is known.
float frmKavo::ScreenWidthTwips() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  return s ? static_cast<float>(s->geometry().width() * TwipsPerPixel(this)) : 9600.0f;
}

float frmKavo::ScreenHeightTwips() {
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  return s ? static_cast<float>(s->geometry().height() * TwipsPerPixel(this)) : 7200.0f;
}

// The same factor is used for both axes.
float frmKavo::TwipsPerPixelX() { return static_cast<float>(TwipsPerPixel(this)); }
float frmKavo::TwipsPerPixelY() { return static_cast<float>(TwipsPerPixel(this)); }

void frmKavo::MoveForm(float left, float top, float width, float height) {
  // From the corner of the screen's available area; the window with its frame stays on it.
  const QRect area = AvailableAreaOf(this);
  move(area.left() + Px(left), area.top() + Px(top));
  resize(Px(width), Px(height));
  KeepOnScreen(this);
}

float frmKavo::ScaleWidth() { return static_cast<float>(width() * TwipsPerPixel(this)); }

// Before the window is shown the menu bar may not be visible yet; its size hint is used then, so
// the result is the same before and after show.
float frmKavo::ScaleHeight() {
  const int menu = menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
  return static_cast<float>((height() - menu) * TwipsPerPixel(this));
}

bool frmKavo::Minimized() { return isMinimized(); }

// The surface takes the focus and no control gets it.
void frmKavo::ShowForm() {
  show();
  // No control takes the focus at start: entering the increment box would make its value the
  // current row's increment.
  surface_->setFocus(Qt::OtherFocusReason);
}

void frmKavo::SetFormCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

// Clears the text added by FormPrint.
void frmKavo::FormCls() { surface_->Clear(); }

// The text is placed in pixels from the twips position and drawn by the surface.
void frmKavo::FormPrint(float x, float y, uint32_t color, const std::string& text) {
  surface_->AddText(QPoint(Px(x), Px(y)), ToQColor(color), ToQString(text));
}

// Measured in pixels by the surface and returned in twips.
float frmKavo::FormTextWidth(const std::string& text) {
  return static_cast<float>(surface_->TextWidth(ToQString(text))) * TwipsPerPixel(this);
}

void frmKavo::PopupMenu(Ctl menu) {
  if (QMenu* m = Menu(menu)) m->exec(QCursor::pos());
}

void frmKavo::CloseForm() { close(); }

// Closes the help viewer and every other visible top-level window first. closing_ is set before
// close() so closeEvent accepts at once without asking the form again.
void frmKavo::UnloadAll() {
  Help().Quit();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible()) w->close();
  if (!closing_) {
    closing_ = true;
    close();
  }
}

// A first close from the window frame runs the form's query and unload handlers once; the value
// the query leaves in cancel is passed to Form_Unload. Any later close is simply accepted.
void frmKavo::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  closing_ = true;
  int16_t cancel = 0;
  form_.Form_QueryUnload(cancel, 0);
  form_.Form_Unload(cancel);
  event->accept();
}

// The picture and column are placed for the new size before the form's own resize handler runs.
void frmKavo::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  PlacePicture();
  form_.Form_Resize();
}

void frmKavo::SetClipboardText(const std::string& text) { ClipboardSetText(text); }

void frmKavo::SetTimerInterval(int32_t milliseconds) { timer1_.setInterval(milliseconds); }

// The locale's short date and short time, joined by two spaces.
std::string frmKavo::DateTimeText() {
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale;
  return FromQString(locale.toString(now.date(), QLocale::ShortFormat) + "  " +
                     locale.toString(now.time(), QLocale::ShortFormat));
}

// A steady clock that never goes back, so only differences between two calls have a meaning.
double frmKavo::MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Relative to the surface's top-left corner, which lies below the menu bar, converted to twips.
void frmKavo::CursorPosTwips(float& x, float& y) {
  const QPoint p = surface_->mapFromGlobal(QCursor::pos());
  x = static_cast<float>(p.x() * TwipsPerPixel(this));
  y = static_cast<float>(p.y() * TwipsPerPixel(this));
}

// Only the hourglass code shows the wait pointer; any other code restores the default. The loop
// removes every override pointer on the stack, also any set elsewhere, and waitShown_ changes only
// when the change succeeded.
void frmKavo::SetScreenPointer(int16_t code) {
  const bool wait = code == MainWindowServices::kPointerHourglass;
  if (wait == waitShown_) return;
  // A pointer that cannot be changed (memory running out) is no failure of the work it shows:
  // nothing leaves here, also when the default pointer comes back as a failure unwinds.
  try {
    if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    waitShown_ = wait;
  } catch (...) {
  }
}

// The picture keeps its own pointer, separate from the wait pointer set for the whole application.
void frmKavo::SetPicturePointer(int16_t code) { picture_->SetMousePointer(code); }

std::string frmKavo::ClipboardText() { return ClipboardTextCrLf(); }

// Runs the dialog over this window and returns its tag, "OK" or "Cancel".
std::string frmKavo::ShowParameterDialog() { return RunParameterDialog(form_, this); }
