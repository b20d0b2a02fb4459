/*
 * The group editor's window on Qt lays out a grid, an item list, an edit box and rows of command
 * buttons in twips, which Twips converts to pixels. It forwards the user's actions to the
 * SimEditor it holds. After each command, AfterAction copies the editor's tag back and Refresh
 * rebuilds the window from the editor's state. refreshing_ keeps the selection signals that
 * Refresh itself causes from reaching the editor as clicks. The window hides itself once the
 * editor reports it is no longer visible, whether after the exit command or after a load in
 * showEvent.
 */
#include "groups/ui/frm_sim_edit.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "drawlib/ui/forms.h"
#include "groups/ui/group_grid_model.h"
#include "platform/msgbox.h"
#include "platform/scoped_value.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/whole_word_click.h"
#include "platform/user_command.h"

namespace {

// Every size and position below is in twips; Twips turns them into pixels with the screen's twips
// per pixel.
constexpr int kFormWidth = 12300, kFormHeight = 8565;
// The button rows start one kRowStep below kRowTop, the edit box's row, and each following row is
// one more kRowStep down.
constexpr int kRowTop = 5640, kRowStep = 480, kButtonHeight = 375, kGap = 60;
constexpr int kGridHeight = 5400, kGridMinHeight = 2000;
// The buttons' widest row (the clipboard row, 6180 twips) ends at the window's right margin;
// the item list takes the room to its left, wide enough for titles of some 40 characters.
constexpr int kRightLeft = kFormWidth - 120 - 6180;

// Enter in the edit box: swallowed on key press, handled on release.
class EnterFilter : public QObject {
 public:
  // after runs once the release has been handed to the editor, so the window is redrawn from what
  // Enter did.
  explicit EnterFilter(SimEditor& editor, std::function<void()> after, QObject* parent)
      : QObject(parent), editor_(editor), after_(std::move(after)) {}
  // Only Return and Enter are consumed; any other key returns false and reaches the line edit. The
  // press calls KeyPress(13), and the release calls KeyUp(13) and then after. Returning true keeps
  // the line edit itself from acting on Enter.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
      return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (event->type() == QEvent::KeyPress) {
      editor_.txtGridEdit_KeyPress(13);
    } else {
      editor_.txtGridEdit_KeyUp(13);
      after_();
    }
    return true;
  }

 private:
  SimEditor& editor_;
  std::function<void()> after_;
};

}  // namespace

frmSimEdit::frmSimEdit(QWidget* parent)
    : TagDialog(parent), twipsPerPixel_(TwipsPerPixel(parent ? parent : this)) {
  setWindowTitle(ToQString(editor_.Caption()));
  // On a screen shorter than the window the grid (which scrolls) gives up height, so that every
  // control below it stays on the screen.
  const QMargins frame = FrameMarginsOf(this);
  const int screenHeight = AvailableAreaOf(parent ? parent : this).height();
  // room is the screen's usable height less the window frame, in twips.
  const int room =
      static_cast<int>((screenHeight - frame.top() - frame.bottom()) * twipsPerPixel_);
  // With a room of 7000 twips, shrink is 8565 - 7000 = 1565, so the grid is 3835 high and every
  // row below moves up 1565. A room of 8565 or more gives 0. shrink never passes 5400 - 2000 =
  // 3400, so the grid keeps at least 2000 twips.
  const int shrink = std::clamp(kFormHeight - room, 0, kGridHeight - kGridMinHeight);
  const int rowTop = kRowTop - shrink, formHeight = kFormHeight - shrink;
  setFixedSize(Twips(0, 0, kFormWidth, formHeight).size());

  grid_ = new QTableView(this);
  grid_->setGeometry(Twips(120, 120, kFormWidth - 240, kGridHeight - shrink));
  model_ = new GroupGridModel(editor_.Grid1(), grid_);
  grid_->setModel(model_);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
  // Cells are never edited in the view; typing goes through the edit box to txtGridEdit_Change.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->setWordWrap(false);
  grid_->setObjectName("Grid1");

  list_ = new QListWidget(this);
  list_->setGeometry(Twips(120, rowTop, kRightLeft - 240, formHeight - rowTop - 120));
  list_->setObjectName("lstIniItems");
  // Titles are shown whole: a longer one scrolls sideways and stands in its tooltip.
  list_->setTextElideMode(Qt::ElideNone);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Row changes made while Refresh refills the list are dropped through refreshing_, and row -1,
  // an emptied list, is not passed on.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (refreshing_ || row < 0) return;
    editor_.lstIniItems_Click(static_cast<int16_t>(row));
    AfterAction();
  });

  edit_ = AddBox(kRightLeft, rowTop, kFormWidth - kRightLeft - 120, "");
  edit_->setObjectName("txtGridEdit");
  // textEdited comes only from the user's typing, not from setText in Refresh, so the editor never
  // gets its own text back as an edit.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
    editor_.txtGridEdit_Change(FromQString(text));
    AfterAction();
  });
  // The filter is parented to the window, which therefore owns it.
  edit_->installEventFilter(new EnterFilter(editor_, [this] { AfterAction(); }, this));

  int x = kRightLeft, y = rowTop + kRowStep;
  // next gives the current left edge and moves x past the width and one kGap. From kRightLeft,
  // next(1500) returns kRightLeft and leaves x at kRightLeft + 1560.
  auto next = [&x](int width) {
    const int left = x;
    x += width + kGap;
    return left;
  };
  AddButton("cmdSave", "Save Sim File", "", next(1500), y, 1500, &SimEditor::cmdSave_Click);
  AddButton("cmdSaveAs", "Save Sim File As...", "", next(2000), y, 2000,
            &SimEditor::cmdSaveAs_Click);
  AddButton("cmdSimExit", "Exit", "", next(900), y, 900, &SimEditor::cmdSimExit_Click);
  AddButton("cmdHelp", "Help", "", next(900), y, 900, &SimEditor::cmdHelp_Click);

  x = kRightLeft;
  y += kRowStep;
  AddButton("cmdClone", "Clone Item", "Create a  duplicate of the currently selected simulation",
            next(1300), y, 1300, &SimEditor::cmdClone_Click);
  AddButton("cmdDelete", "Delete Item", "Delete the currently selected simulation", next(1300),
            y, 1300, &SimEditor::cmdDelete_Click);
  // The move buttons pass a direction (1 up, 0 down), so they have no member handler and are
  // connected here, each followed by AfterAction.
  QPushButton* up = AddButton("cmdMoveupdn1", QString::fromUtf8("\u25B2"),
                              "Move selected simulation up", next(480), y, 480, nullptr);
  connect(up, &QPushButton::clicked, this, [this] {
    editor_.cmdMoveupdn_Click(1);
    AfterAction();
  });
  QPushButton* down = AddButton("cmdMoveupdn0", QString::fromUtf8("\u25BC"),
                                "Move selected simulation down", next(480), y, 480, nullptr);
  connect(down, &QPushButton::clicked, this, [this] {
    editor_.cmdMoveupdn_Click(0);
    AfterAction();
  });
  AddButton("cmdRenumber", "Renumber list", "", next(1500), y, 1500,
            &SimEditor::cmdRenumber_Click);

  // The commands that make the items alike, then the clipboard tables, then the box size and
  // the stacked plot.
  x = kRightLeft;
  y += kRowStep;
  AddButton("cmdMakeParSame", "Make Param Same",
            "Make all of the parameters in the current row the same as the selected item",
            next(1900), y, 1900, &SimEditor::cmdMakeParSame_Click);
  AddButton("cmdMakeViewParSame", "Make Par Box Same",
            "Show the same parameter panels for all of the simulations the same as for the "
            "current simulation.",
            next(2000), y, 2000, &SimEditor::cmdMakeViewParSame_Click);
  AddButton("cmdMake_k_vs_T", "Make k vs T(K) ",
            "Copy a comma-deliminated list of:  k, Temp(K) <enter>  to clipboard for actication "
            "energy calc",
            next(1700), y, 1700, &SimEditor::cmdMake_k_vs_T_Click);

  x = kRightLeft;
  y += kRowStep;
  AddButton("cmdCopy", "Copy", "Copy grid data to clipboard for pasting into spreadsheet",
            next(900), y, 900, &SimEditor::cmdCopy_Click);
  AddButton("cmdPaste", "Paste", "Paste data from spreadsheet into VIREO simulation grid",
            next(900), y, 900, &SimEditor::cmdPaste_Click);
  const char* tableTip =
      "Put a tab-delimited table of all of the data in the clipboard (for pating into ZEF or "
      "spreadsheet)";
  // Both clipboard buttons share one tool tip; the index passed to cmdClipboard_Click picks the
  // table.
  QPushButton* data = AddButton("cmdClipboard0", "CopyData Clipboard", tableTip, next(2100), y,
                                2100, nullptr);
  connect(data, &QPushButton::clicked, this, [this] {
    editor_.cmdClipboard_Click(0);
    AfterAction();
  });
  QPushButton* rates = AddButton("cmdClipboard1", "CopyRatesClipboard", tableTip, next(2100), y,
                                 2100, nullptr);
  connect(rates, &QPushButton::clicked, this, [this] {
    editor_.cmdClipboard_Click(1);
    AfterAction();
  });

  x = kRightLeft;
  y += kRowStep;
  AddButton("cmdMakeBoxSame", "Set Box  (Wd, Ht):",
            "Click this to make all spectra frames equal to the width and height shown at right "
            "of button",
            next(2000), y, 2000, &SimEditor::cmdMakeBoxSame_Click);
  boxWidth_ = AddBox(next(800), y, 800, "Spectrum box width (mm)");
  boxWidth_->setObjectName("txtBoxWidth");
  boxHeight_ = AddBox(next(800), y, 800, "Spectrum box height (mm)");
  boxHeight_->setObjectName("txtBoxHeight");
  // Box edits only store the text in the editor; no AfterAction follows, so the boxes are not
  // rewritten while the user types.
  connect(boxWidth_, &QLineEdit::textEdited, this,
          [this](const QString& t) { editor_.txtBoxWidth = FromQString(t); });
  connect(boxHeight_, &QLineEdit::textEdited, this,
          [this](const QString& t) { editor_.txtBoxHeight = FromQString(t); });
  AddButton("cmdZefStacked", "StackPlot Clipboard",
            "Make a stacked plot of all ZEF drawings and place in the clipboard (for pasting "
            "into ZEF only)",
            next(2100), y, 2100, &SimEditor::cmdZefStacked_Click);

  // A new current cell moves the editor's grid cursor to it first, so that Grid1_CellChanged sees
  // the new row and column.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (refreshing_ || !current.isValid()) return;
            editor_.Grid1().SetRow(current.row());
            editor_.Grid1().SetCol(current.column());
            editor_.Grid1_CellChanged();
            AfterAction();
          });
}

frmSimEdit::~frmSimEdit() = default;

// Each value is rounded on its own. At 15 twips per pixel, 120 twips gives 8 pixels and 375 gives
// 25.
QRect frmSimEdit::Twips(int left, int top, int width, int height) const {
  auto px = [this](int twips) { return static_cast<int>(std::lround(twips / twipsPerPixel_)); };
  return QRect(px(left), px(top), px(width), px(height));
}

// autoDefault is off, so a focused button does not become the dialog's default for Enter. An empty
// tip sets no tool tip, and a null handler leaves the connection to the caller. Each button is
// kept by name for Button.
QPushButton* frmSimEdit::AddButton(const char* name, const QString& caption, const char* tip,
                                   int left, int top, int width,
                                   void (SimEditor::*handler)()) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setGeometry(Twips(left, top, width, kButtonHeight));
  button->setAutoDefault(false);
  if (*tip) button->setToolTip(ToQString(tip));
  if (handler) connect(button, &QPushButton::clicked, this, [this, handler] { Run(handler); });
  buttons_[name] = button;
  return button;
}

QLineEdit* frmSimEdit::AddBox(int left, int top, int width, const char* tip) {
  auto* box = new QLineEdit(this);
  SelectWordsBetweenBlanks(box);  // a double-click takes a whole value
  box->setGeometry(Twips(left, top, width, kButtonHeight));
  if (*tip) box->setToolTip(ToQString(tip));
  return box;
}

// An unknown name gives null, and Refresh uses the result without a check, so its names must match
// those given to AddButton.
QPushButton* frmSimEdit::Button(const std::string& name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}

// Both the dialog and the editor keep the path as their tag.
void frmSimEdit::SetGroupPath(const std::string& path) {
  SetTag(path);
  editor_.SetTag(path);
}

// The handler runs inside RunUserCommand, and the window is refreshed afterwards in every case.
void frmSimEdit::Run(void (SimEditor::*handler)()) {
  RunUserCommand([&] { (editor_.*handler)(); });
  AfterAction();
}

// The tag is copied first, so the dialog's tag follows the editor even if the redraw fails. When
// the message box fails as well, the note goes to stderr. The visibility check runs after either
// path, so an exit still hides the window.
void frmSimEdit::AfterAction() {
  // What the command did stands whether the window can show it or not (a save that landed is
  // saved): memory running out while the window is redrawn is told as that alone.
  try {
    SetTag(editor_.Tag());
    Refresh();
  } catch (...) {
    try {
      MsgBox(
          "There is not enough memory to redraw the group editor. What was done stands (a "
          "save that was made is saved), but the window may show the group as it was "
          "before: close the editor and open it again.",
          vbExclamation);
    } catch (...) {
      std::fputs("The group editor could not be redrawn.\n", stderr);
    }
  }
  if (!editor_.Visible() && isVisible()) HideDialog();
}

// editChanged is worked out before anything is set. The edit box is rewritten only when its text
// differs from the editor's, which leaves the cursor alone while the user types.
void frmSimEdit::Refresh() {
  // Everything the window shows is built first: memory running out there leaves the window as
  // it was, and the widgets are then set from it without a failure of ours inside Qt's views.
  GroupGrid& g = editor_.Grid1();
  const QString caption = ToQString(editor_.Caption());
  GroupGridModel::Texts cells = model_->TextsOfGrid();
  std::vector<int> widths;
  widths.reserve(static_cast<size_t>(std::max(g.Cols(), 0)));
  for (int c = 0; c < g.Cols(); ++c)
    widths.push_back(static_cast<int>(std::lround(g.ColWidth(c) / twipsPerPixel_)));
  std::vector<std::unique_ptr<QListWidgetItem>> entries;
  entries.reserve(editor_.lstIniItems().size());
  for (const std::string& entry : editor_.lstIniItems()) {
    entries.push_back(std::make_unique<QListWidgetItem>(ToQString(entry)));
    entries.back()->setToolTip(entries.back()->text().trimmed());
  }
  const QString editText = ToQString(editor_.txtGridEdit());
  const bool editChanged = FromQString(edit_->text()) != editor_.txtGridEdit();
  const QString boxWidth = ToQString(editor_.txtBoxWidth);
  const QString boxHeight = ToQString(editor_.txtBoxHeight);

  // From here until Refresh returns, refreshing_ is true; ScopedValue restores the earlier value
  // on the way out.
  const ScopedValue<bool> refreshing(refreshing_, true);
  setWindowTitle(caption);
  model_->Show(std::move(cells));
  for (size_t c = 0; c < widths.size(); ++c) grid_->setColumnWidth(static_cast<int>(c), widths[c]);
  grid_->setCurrentIndex(model_->index(g.Row(), g.Col()));
  {
    // The blocker also silences the list's signals while it is cleared and refilled.
    const QSignalBlocker block(list_);
    list_->clear();
    // release hands each item to the list, which owns it from then on.
    for (std::unique_ptr<QListWidgetItem>& entry : entries) list_->addItem(entry.release());
    list_->setCurrentRow(editor_.ListIndex());
  }
  if (editChanged) edit_->setText(editText);
  boxWidth_->setText(boxWidth);
  boxHeight_->setText(boxHeight);
  const EditorButtons& b = editor_.Buttons();
  Button("cmdMakeParSame")->setEnabled(b.MakeParSame);
  Button("cmdMakeViewParSame")->setEnabled(b.MakeViewParSame);
  Button("cmdCopy")->setEnabled(b.Copy);
  Button("cmdPaste")->setEnabled(b.Paste);
  Button("cmdMake_k_vs_T")->setEnabled(b.Make_k_vs_T);
  Button("cmdClipboard0")->setEnabled(b.CopyData);
  Button("cmdClipboard1")->setEnabled(b.CopyRates);
}

// Form_Activate loads the group. When the editor is not visible afterwards, hiding waits for a
// zero timer, so the dialog is not hidden inside its own show event.
void frmSimEdit::showEvent(QShowEvent* event) {
  TagDialog::showEvent(event);
  // A load cut short (memory running out) is told in one box and closes the editor, as a group
  // that cannot be shown does, once the window is up.
  RunUserCommand([this] { editor_.Form_Activate(); });
  if (editor_.Visible()) Refresh();
  else QTimer::singleShot(0, this, [this] { HideDialog(); });
}

// Closing the frame runs the Exit command, so the editor decides whether the window goes.
void frmSimEdit::FrameClose() { Run(&SimEditor::cmdSimExit_Click); }

// Escape is handled as Exit in the same way.
void frmSimEdit::EscapePressed() { Run(&SimEditor::cmdSimExit_Click); }

// The help folder and group path are set before RunModal shows the window, because showEvent's
// Form_Activate needs them for the load.
std::string RunSimEditor(QWidget* parent, const std::string& groupPath,
                         const std::string& helpFolder) {
  frmSimEdit editor(parent);
  editor.editor().SetHelpFolder(helpFolder);
  editor.SetGroupPath(groupPath);
  return editor.RunModal();
}
