/*
 * Lets the user build the bottom-text field list by pressing field buttons, shows it in a sunken
 * label, and writes it to the key DrawingName of the INI section ExportButtons. The list is read
 * from that key when the dialog is built. Start Over empties the list without saving it. The
 * dialog's position is restored when it is built and saved when it is destroyed.
 */
#include "output/ui/frm_bottom_text.h"

#include <QLabel>
#include <QPushButton>

#include "drawlib/ini/libr_ini.h"
#include "output/bottom_label.h"
#include "output/footer_fields.h"
#include "output/ui/twips_layout.h"
#include "platform/msgbox.h"
#include "platform/ui/qt_text.h"

namespace {
constexpr const char* kPositionKey = "BottomTextDialog";
constexpr const char* kFieldCaptions[6] = {"Date",        "Filename",    "Filename and Path",
                                           "Time",        "Print Scale", "Page Number"};
}  // namespace

frmBottomText::frmBottomText(QWidget* parent) : TagDialog(parent) {
  setWindowTitle("Bottom Text Define");
  SizeFormTwips(this, 6240, 2700);
  for (int i = 0; i < 6; ++i) {
    cmdBTxt[i] = MakeButton(this, kFieldCaptions[i]);
    // Three buttons per row, 2040 twips apart: button 4 ("Print Scale") lands in column 1 of row
    // 1, at 2160, 600.
    PlaceTwips(cmdBTxt[i], 120 + (i % 3) * 2040, 120 + (i / 3) * 480, 1920, 400);
    connect(cmdBTxt[i], &QPushButton::clicked, this, [this, i] { cmdBTxt_Click(i); });
  }
  lblBTxt = MakeLabel(this, "");
  lblBTxt->setFrameShape(QFrame::Panel);
  lblBTxt->setFrameShadow(QFrame::Sunken);
  PlaceTwips(lblBTxt, 120, 1140, 6000, 420);
  cmdClear = MakeButton(this, "Start Over");
  cmdSave = MakeButton(this, "Save to INI");
  cmdExit = MakeButton(this, "Exit");
  PlaceTwips(cmdClear, 120, 1740, 1920, 420);
  PlaceTwips(cmdSave, 2160, 1740, 1920, 420);
  PlaceTwips(cmdExit, 4200, 1740, 1920, 420);
  connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
  connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

  // Form_Load
  RestoreDialogPos(this, kPositionKey);
  fields_ = IniGetString("ExportButtons", "DrawingName", "");
  // With the Page Number button hidden, only the first five fields can be added from this dialog.
  cmdBTxt[5]->hide();
}

frmBottomText::~frmBottomText() { SaveDialogPos(this, kPositionKey); }

void frmBottomText::cmdBTxt_Click(int index) {
  if (index < 0 || index >= 6) return;
  // The label is rebuilt only when FooterFieldAdd reports that the list changed.
  if (FooterFieldAdd(fields_, kFieldCaptions[index]))
    lblBTxt->setText(ToQString(BottomLabelText(fields_)));
}

void frmBottomText::cmdClear_Click() {
  fields_.clear();
  lblBTxt->clear();
}

void frmBottomText::cmdSave_Click() {
  // A zero return from IniPutString means the write failed. The label is refreshed either way.
  if (IniPutString("ExportButtons", "DrawingName", fields_) == 0)
    MsgBox(IniWriteFailedText("The bottom text"), vbExclamation);
  lblBTxt->setText(ToQString(BottomLabelText(fields_)));
}

void frmBottomText::cmdExit_Click() { HideDialog(); }
