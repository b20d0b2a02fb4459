/*
 * Lays out form widgets in twips and builds them. A position or size in twips becomes pixels by
 * dividing by the form's twips-per-pixel and rounding. Small factories make captioned buttons,
 * check boxes, options, labels, frames and text boxes as children of a given widget, each with an
 * optional tooltip. Dialog places are read from and written to the "Dialog Position and Size"
 * section of the settings, one key per dialog, with FormRestorePos and FormPosText turning a place
 * to and from text.
 */
#include "output/ui/twips_layout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

#include "drawlib/ini/libr_ini.h"
#include "drawlib/ui/forms.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/whole_word_click.h"

namespace {

// Rounds to the nearest pixel. At 15 twips per pixel, 120 twips is 8 pixels and 127 twips is also
// 8, since 8.47 rounds down.
int Px(double twips, double tpp) { return int(std::lround(twips / tpp)); }

template <typename W>
W* Captioned(QWidget* parent, const std::string& caption, const std::string& tip) {
  // The parent owns the new widget through Qt's parent-child tree, so callers keep only the raw
  // pointer.
  auto* w = new W(ToQString(caption), parent);
  SetTip(w, tip);
  return w;
}

}  // namespace

void PlaceTwips(QWidget* widget, double left, double top, double width, double height) {
  // The scale comes from the top-level window, so a widget placed inside a frame uses the same
  // twips-per-pixel as the form itself.
  const double tpp = TwipsPerPixel(widget->window());
  // Width and height are kept at least one pixel, so a size of a few twips never gives an empty
  // widget; SizeFormTwips below has no such floor.
  widget->setGeometry(Px(left, tpp), Px(top, tpp), std::max(Px(width, tpp), 1),
                      std::max(Px(height, tpp), 1));
}

void SizeFormTwips(QWidget* form, double width, double height) {
  const double tpp = TwipsPerPixel(form);
  form->resize(Px(width, tpp), Px(height, tpp));
}

void SetTip(QWidget* widget, const std::string& tip) {
  // An empty tip leaves any tooltip already on the widget untouched.
  if (!tip.empty()) widget->setToolTip(ToQString(tip));
}

QPushButton* MakeButton(QWidget* parent, const std::string& caption, const std::string& tip) {
  return Captioned<QPushButton>(parent, caption, tip);
}
QCheckBox* MakeCheck(QWidget* parent, const std::string& caption, const std::string& tip) {
  return Captioned<QCheckBox>(parent, caption, tip);
}
QRadioButton* MakeOption(QWidget* parent, const std::string& caption, const std::string& tip) {
  return Captioned<QRadioButton>(parent, caption, tip);
}
QLabel* MakeLabel(QWidget* parent, const std::string& caption) {
  return new QLabel(ToQString(caption), parent);
}
QGroupBox* MakeFrame(QWidget* parent, const std::string& caption) {
  return new QGroupBox(ToQString(caption), parent);
}
QLineEdit* MakeTextBox(QWidget* parent, const std::string& tip) {
  auto* box = new QLineEdit(parent);
  SelectWordsBetweenBlanks(box);  // a double-click takes a whole value
  SetTip(box, tip);
  return box;
}

void RestoreDialogPos(QWidget* form, const char* key) {
  FormRestorePos(form, IniGetString("Dialog Position and Size", key, ""));
}

void SaveDialogPos(const QWidget* form, const char* key) {
  // A place not kept is not worth a message at every close; a settings file that cannot be
  // written is told when the settings are saved at the end.
  static_cast<void>(IniPutString("Dialog Position and Size", key, FormPosText(form)));
}
