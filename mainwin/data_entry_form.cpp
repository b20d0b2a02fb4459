/*
 * Keeps the parameter dialog's state apart from its widgets. Form_Load builds the layout for the
 * current type, ticks the shown parameters, and puts the edit box on the first parameter in the
 * type's order text. Clicks and Tab move the edit box through EditParameter, which first stores
 * any value typed into the box through StoreEditedValue. StoreEditedValue clamps the value,
 * reformats it and may widen the layout. Key handlers filter what is typed and set mTyped and
 * mDirty, and the buttons and the close box set the tag and hide the dialog. The view may be null,
 * and every notification to it is then skipped.
 */
#include "mainwin/data_entry_form.h"

#include <algorithm>
#include <utility>

#include "drawlib/util/numbers.h"
#include "drawlib/util/strings.h"
#include "engine/sim_catalogue.h"
#include "platform/msgbox.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace {
// Compared by equality, so a shift state with Ctrl or Alt also held counts as forward Tab.
constexpr int16_t kTabKey = 9;
constexpr int16_t kRightButton = 2;
constexpr int16_t kShiftOnly = 1;
}  // namespace

void DataEntryForm::Form_Load() {
  // An empty order text makes TabPositions 0, so Tab does nothing.
  mOrder = gSimType >= 0 && gSimType < kSimTypeCount
               ? Trim(gSimTypes[static_cast<size_t>(gSimType)].Order)
               : std::string();
  mCheckCount = 0;
  // Until loading ends, check1_Click only marks the dialog dirty and ignores the tick.
  mReady = false;
  layout_ = LayoutParameterDialog(CurrentParameterDialogInput());

  // At most as many boxes start ticked as the main window has rows, the first in parameter order.
  const int16_t screenMax = owner_.ParScrnMax();
  // Clamped so the loop never indexes past gSimPar, even when gLastPar is out of range.
  const int16_t last = std::clamp<int16_t>(gLastPar, 0, kSimParCount - 1);
  checked_ = {};
  for (int16_t i = 0; i <= last; ++i) {
    // Ticks up to screenMax + 1 boxes, the same limit check1_Click keeps. For example, with
    // screenMax 3 boxes are ticked while the count is 0 to 3, so at most 4.
    if (mCheckCount <= screenMax && (gSimPar[static_cast<size_t>(i)].Flags & kParShown)) {
      ++mCheckCount;
      checked_[static_cast<size_t>(i)] = true;
    }
  }
  mDirty = false;
  mTyped = false;
  // -1 keeps EditParameter below from returning early and from storing a stale edit text.
  mCurPar = -1;
  tag_.clear();
  EditParameter(DigitAt(mOrder, 1));
  // Set only after the first move, so the edit box does not take keyboard focus while loading.
  mReady = true;
}

bool DataEntryForm::IsMultiplicity(int16_t i) const {
  return ValidPar(i) && (gSimPar[static_cast<size_t>(i)].Flags & kParMultiplet) != 0;
}

bool DataEntryForm::Checked(int16_t i) const {
  return ValidPar(i) && checked_[static_cast<size_t>(i)];
}

const std::string& DataEntryForm::ValueText(int16_t i) const {
  // A static empty string keeps the returned reference valid for an out-of-range index.
  static const std::string kNone;
  return ValidPar(i) ? layout_.cells[static_cast<size_t>(i)].valueText : kNone;
}

void DataEntryForm::EditParameter(int16_t i) {
  if (i == mCurPar) return;
  // Only a value typed into the box is stored: moving on from a cell that was merely visited
  // must not round its value to the two decimals it is shown with.
  if (ValidPar(mCurPar) && mTyped) {
    StoreEditedValue(ValPoint(editText_), mCurPar, 1);
    mTyped = false;
    mDirty = true;
  }
  // EditParameter(-1) therefore stores a pending typed value but leaves the edit box where it was.
  // Multiplicity cells use their list, not the edit box.
  if (!ValidPar(i) || IsMultiplicity(i)) return;
  const ParCellLayout& cell = layout_.cells[static_cast<size_t>(i)];
  if (!cell.placed) return;
  editText_ = cell.valueText;
  mCurPar = i;
  mTyped = false;
  // The edit box takes keyboard focus only once the dialog is ready.
  if (view_) view_->EditBoxMoved(mReady);
}

void DataEntryForm::StoreEditedValue(float v, int16_t i, int16_t mode) {
  if (!ValidPar(i)) return;
  // The value as given is kept so the note can compare it with the clamped result.
  const float given = v;
  SimParClamp(v, i);
  // Bit 0 of mode asks for the shown text to be refreshed. Multiplicity cells show a list and get
  // no text.
  if (!IsMultiplicity(i) && (mode & 1)) {
    layout_.cells[static_cast<size_t>(i)].valueText = FormatKeepingDigits(v, "0.00");
    if (view_) view_->ValueTextChanged(i);
    WidenForValues();
    // A value typed beyond its limits is held at one: said once, as the panel says it.
    const std::string held = HeldAtLimitNote(i, given, ValueText(i));
    if (!held.empty()) MsgBox(held, vbExclamation);
  }
}

void DataEntryForm::WidenForValues() {
  // The layout only ever grows: a narrower result is dropped.
  ParameterDialogLayout wider = LayoutParameterDialog(CurrentParameterDialogInput());
  bool grows = wider.width > layout_.width;
  for (size_t k = 0; k < wider.cells.size(); ++k)
    grows = grows || wider.cells[k].value.width > layout_.cells[k].value.width;
  if (!grows) return;
  // Only the places change: each value keeps the text it shows.
  for (size_t k = 0; k < wider.cells.size(); ++k) {
    wider.cells[k].valueText = layout_.cells[k].valueText;
    wider.cells[k].listIndex = layout_.cells[k].listIndex;
  }
  layout_ = std::move(wider);
  if (view_) view_->LayoutChanged();
}

void DataEntryForm::check1_Click(int16_t i, bool ticked) {
  if (!ValidPar(i)) return;
  // Before loading ends, checked_ and the flags stay as they are.
  if (!mReady) {
    mDirty = true;
    return;
  }
  SimParRec& par = gSimPar[static_cast<size_t>(i)];
  checked_[static_cast<size_t>(i)] = ticked;
  if (ticked) {
    // This is the same limit Form_Load keeps: ParScrnMax() + 1 ticked boxes.
    if (mCheckCount < owner_.ParScrnMax() + 1) {
      ++mCheckCount;
      par.Flags |= kParShown;
    } else {
      // No more rows in the main window: the tick is taken back, nothing else changes.
      checked_[static_cast<size_t>(i)] = false;
      // The view must be told, since the logic's own writes raise no events.
      if (view_) view_->CheckChanged(i);
    }
  } else {
    // The count never goes below 0.
    mCheckCount = static_cast<int16_t>(std::max(0, mCheckCount - 1));
    par.Flags &= ~kParShown;
  }
  EditParameter(i);
  mDirty = true;
}

void DataEntryForm::Combo1_Click(int16_t i, int16_t listIndex) {
  if (!mReady || !IsMultiplicity(i)) return;
  listIndex = std::clamp<int16_t>(listIndex, 0, kMultiplicityMax);
  layout_.cells[static_cast<size_t>(i)].listIndex = listIndex;
  // With no parameter under edit, only the layout's list index changes and gSimPar is left alone.
  if (mCurPar < 0) return;
  gSimPar[static_cast<size_t>(i)].Value = listIndex;
  mDirty = true;
}

void DataEntryForm::txtCurrPV_GotFocus() {
  // The text is selected only when focus does not come back to a parameter already typed into. A
  // key press marks this by raising gEditFocus by kEditFocusTyped.
  if (gEditFocus != mCurPar + kEditFocusTyped && view_) view_->SelectAllEditText();
  gEditFocus = mCurPar;
}

int16_t DataEntryForm::txtCurrPV_KeyPress(int16_t key, std::size_t at, std::size_t replaced) {
  if (gEditFocus == mCurPar) gEditFocus = static_cast<int16_t>(mCurPar + kEditFocusTyped);
  // Commas become points before the filter sees the text.
  std::string text = CommaToPoint(editText_);
  bool moveFocus = false;
  ParameterKeyFilter(ValidPar(mCurPar) ? gSimPar[static_cast<size_t>(mCurPar)].Name : "", key,
                     text, at, replaced, &moveFocus);
  // A key the filter swallowed and that left the text unchanged does not count as typing.
  if (key != 0 || text != editText_) mTyped = true;
  editText_ = text;
  if (moveFocus) mFocusNext = true;
  mDirty = true;
  return key;
}

void DataEntryForm::txtCurrPV_UserText(const std::string& text) {
  if (text == editText_) return;
  editText_ = text;
  mTyped = true;
  mDirty = true;
}

bool DataEntryForm::TakeFocusNextRequest() {
  // This is a one-shot request: reading it clears it.
  const bool request = mFocusNext;
  mFocusNext = false;
  return request;
}

void DataEntryForm::Form_KeyDown(int16_t, int16_t shift) { mShiftState = shift; }

void DataEntryForm::Form_KeyUp(int16_t, int16_t) { mShiftState = 0; }

int16_t DataEntryForm::TabPositions() const {
  const int16_t last = std::clamp<int16_t>(gLastPar, 0, kSimParCount - 1);
  // This is the lesser of gLastPar + 1 and the order text's length. For example, gLastPar 4 with
  // an 8-character order gives 5 positions.
  return static_cast<int16_t>(std::min<size_t>(static_cast<size_t>(last) + 1, mOrder.size()));
}

void DataEntryForm::Form_KeyPress(int16_t key) {
  if (key != kTabKey) return;
  const int16_t positions = TabPositions();
  if (positions < 1) return;
  int16_t pos = 0;
  // pos stays 0 when the current parameter is not among the positions, for instance -1. Tab then
  // goes to 1 and Shift+Tab to the last position.
  for (int16_t q = 1; q <= positions; ++q) {
    if (DigitAt(mOrder, q) == mCurPar) {
      pos = q;
      break;
    }
  }
  int16_t next;
  if (mShiftState == kShiftOnly) next = pos - 1 < 1 ? positions : static_cast<int16_t>(pos - 1);
  else next = pos + 1 > positions ? int16_t{1} : static_cast<int16_t>(pos + 1);
  EditParameter(DigitAt(mOrder, next));
}

void DataEntryForm::Hide() {
  if (view_) view_->HideDialog();
}

void DataEntryForm::Command3D1_Click(int16_t k) {
  switch (k) {
    case 0:
      // With nothing changed, the dialog reports Cancel.
      if (mDirty) {
        // Stores a value still being typed before OK is reported.
        EditParameter(-1);
        tag_ = "OK";
      } else {
        tag_ = "Cancel";
      }
      Hide();
      break;
    case 1:
      tag_ = "Cancel";
      Hide();
      break;
    case 2: owner_.HelpShowTopic(kDataEntryHelp); break;
    case 3:
      // Apply stores the typed value and has the main window take it, but keeps the dialog open.
      EditParameter(-1);
      owner_.RedisplayPars();
      break;
    default: break;
  }
}

void DataEntryForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode) {
  // Only unloadMode 0 is handled. Any other mode is left to unload.
  if (unloadMode != 0) return;
  // The frame's close button counts as OK; a value still in the edit box is not stored.
  tag_ = "OK";
  // The form stays loaded and is hidden instead.
  cancel = 1;
  Hide();
}

void DataEntryForm::Form_MouseUp(int16_t button) {
  if (button == kRightButton) owner_.ControlHelpPopup(kDataEntryHelp);
}

void DataEntryForm::check1_MouseUp(int16_t, int16_t button) { Form_MouseUp(button); }

void DataEntryForm::ParName_MouseUp(int16_t, int16_t button) { Form_MouseUp(button); }

void DataEntryForm::txtCurrPV_MouseUp(int16_t button) { Form_MouseUp(button); }

bool DataEntryForm::Command3D1_MouseUp(int16_t k, int16_t button) {
  // True for Help and Apply whatever the button, so the caller knows the release was taken.
  if (k != 2 && k != 3) return false;
  if (button == kRightButton) owner_.ControlHelpPopup(kDataEntryButtonHelp);
  return true;
}
