/*
 * Shows the export settings held in an ExportSetup model and hands the chosen settings back
 * through the dialog's tag. The constructor builds the graphics-type, framing and output option
 * groups, the check boxes and the buttons. It wires each click to a handler that changes the model
 * and then redraws every control from it through ShowModel, so the shown state always comes from
 * the model. Each non-spontaneous show resets the model, applies the incoming tag and redraws. OK
 * returns the caption line that the model built; Cancel returns an empty tag.
 */
#include "output/ui/zef1_export.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include <functional>

#include "output/export_resolution.h"
#include "output/output_host.h"
#include "output/ui/twips_layout.h"
#include "platform/ui/qt_text.h"

namespace {

constexpr const char* kPositionKey = "ExportSetup";
constexpr int32_t kExportHelpTopic = 5971;
// The "Type of Graphics" frame holds one option a row (hidden ones keep their row); what lies
// below it moves down with it.
constexpr int kOptionRowTwips = 320;
// The frame grows with the option count and everything below it moves with it. With four options
// the frame would be 360 + 4 * 320 = 1640 twips high, and the rows below would start at 120 + 1640
// + 120 = 1880.
constexpr int kGraphicsFrameTwips = 360 + kGraphicsOptions * kOptionRowTwips;
constexpr int kBelowGraphicsTwips = 120 + kGraphicsFrameTwips + 120;

// Button ids are the array indices, so idClicked hands click the index of the option pressed. The
// group is owned by owner and keeps its options mutually exclusive.
QButtonGroup* Group(QWidget* owner, QRadioButton* const* buttons, int count,
                    const std::function<void(int)>& click) {
  auto* group = new QButtonGroup(owner);
  for (int i = 0; i < count; ++i) group->addButton(buttons[i], i);
  QObject::connect(group, &QButtonGroup::idClicked, owner, click);
  return group;
}

}  // namespace

Zef1Export::Zef1Export(QWidget* parent) : TagDialog(parent) {
  setWindowTitle("Export Setup");
  const int y = kBelowGraphicsTwips;
  // The height fits the rows placed below y: the buttons start at y + 2100 and are 420 high, which
  // leaves a 120-twip margin at the bottom.
  SizeFormTwips(this, 8160, y + 2640);

  fraGraphics = MakeFrame(this, "Type of Graphics");
  PlaceTwips(fraGraphics, 120, 120, 5280, kGraphicsFrameTwips);
  for (int i = 0; i < kGraphicsOptions; ++i) {
    // The model supplies each caption and tip. ShowModel sets them again on every refresh because
    // they can change with the model.
    const ExportChoice& choice = model_.GraphicsChoice(i);
    optGraphics[i] = MakeOption(fraGraphics, choice.caption, choice.tip);
    PlaceTwips(optGraphics[i], 120, 300 + i * kOptionRowTwips, 5040, 300);
  }
  fraFrame = MakeFrame(this, "Framing");
  PlaceTwips(fraFrame, 5520, 120, 2520, 1560);
  const char* frameCaptions[kFrameOptions] = {"Modify Box", "L && R Margins", "Drawing Frame",
                                              "Page"};
  const char* frameTips[kFrameOptions] = {
      "Use the Modify box as the image border (will use Margins if not in Modify)",
      "Use paper margins as left/right boundary, top/bottom limits of drawing",
      "Create a minimal drawing boundary to enclose the drawing",
      "Use the page margins as drawing boundary"};
  for (int i = 0; i < kFrameOptions; ++i) {
    // "&&" shows as one "&", as the caption is meant to read.
    optFrame[i] = MakeOption(fraFrame, frameCaptions[i], frameTips[i]);
    PlaceTwips(optFrame[i], 120, 300 + i * 300, 2400, 280);
  }
  fraOutput = MakeFrame(this, "Output To:");
  PlaceTwips(fraOutput, 5520, 1800, 2520, 960);
  optOutput[0] = MakeOption(fraOutput, "Disk File", "Save image to disk");
  optOutput[1] = MakeOption(fraOutput, "Clipboard", "Place image in the clipboard");
  for (int i = 0; i < kOutputOptions; ++i) PlaceTwips(optOutput[i], 120, 300 + i * 300, 2400, 280);

  chkEMF = MakeCheck(this, "Enhanced MF");
  chkIncludeZEF = MakeCheck(this, "Include ZEF in EMF",
                            "Place a copy of the ZEF drawing in the metafile");
  chkGIFTransparent = MakeCheck(this, "GIF Transparent Background");
  chkLineSmooth = MakeCheck(this, "BMP GIF JPG Line Smoothing");
  PlaceTwips(chkEMF, 240, y, 2160, 300);
  PlaceTwips(chkIncludeZEF, 2520, y, 2160, 300);
  PlaceTwips(chkGIFTransparent, 240, y + 360, 3600, 300);
  PlaceTwips(chkLineSmooth, 240, y + 720, 3600, 300);
  // This check starts disabled; ShowModel later enables it only while model_.emf is set.
  chkIncludeZEF->setEnabled(false);

  Label1 = MakeLabel(this, "");
  PlaceTwips(Label1, 240, y + 1140, 7200, 300);
  lblInfo = MakeLabel(this, "");
  lblInfo->setWordWrap(true);
  PlaceTwips(lblInfo, 240, y + 1440, 7200, 600);

  cmdExit = MakeButton(this, "OK");
  cmdCancel = MakeButton(this, "Cancel");
  cmdHelp = MakeButton(this, "Help");
  PlaceTwips(cmdExit, 3360, y + 2100, 1440, 420);
  PlaceTwips(cmdCancel, 4980, y + 2100, 1440, 420);
  PlaceTwips(cmdHelp, 6600, y + 2100, 1440, 420);
  cmdExit->setDefault(true);

  Group(this, optGraphics.data(), kGraphicsOptions, [this](int i) { optGraphics_Click(i); });
  Group(this, optFrame.data(), kFrameOptions, [this](int i) { optFrame_Click(i); });
  Group(this, optOutput.data(), kOutputOptions, [this](int i) { optOutput_Click(i); });
  connect(chkEMF, &QCheckBox::clicked, this, [this] { chkEMF_Click(); });
  // These three boxes only copy their state into the model and rebuild the caption line. They do
  // not call ShowModel, since no other control depends on them.
  for (QCheckBox* box : {chkIncludeZEF, chkGIFTransparent, chkLineSmooth})
    connect(box, &QCheckBox::clicked, this, [this, box] {
      // Capturing box lets one handler serve all three boxes by comparing pointers.
      if (box == chkIncludeZEF) model_.includeZEF = box->isChecked();
      if (box == chkGIFTransparent) model_.gifTransparent = box->isChecked();
      if (box == chkLineSmooth) model_.lineSmooth = box->isChecked();
      ShowCapt();
    });
  connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

  // Form_Load
  RestoreDialogPos(this, kPositionKey);
  // The hidden widgets still exist, and ShowModel keeps setting their checked state like any other
  // control's.
  optFrame[0]->hide();
  chkIncludeZEF->hide();
  for (int i = 0; i < kGraphicsOptions; ++i)
    if (model_.GraphicsChoice(i).hidden) optGraphics[i]->hide();
  // This first fill shows a default model. The tag's input is applied only when the dialog is
  // shown.
  ShowModel();
}

Zef1Export::~Zef1Export() {
  // The tag is emptied as the dialog goes, as Cancel does.
  SetTag("");
  SaveDialogPos(this, kPositionKey);
}

void Zef1Export::showEvent(QShowEvent* event) {
  TagDialog::showEvent(event);
  // Only program-issued shows reload the model. A show that comes from the window system, such as
  // restoring from minimized, keeps the user's unsaved choices.
  if (!event->spontaneous()) Form_Activate();
}

void Zef1Export::Form_Activate() {
  // Resetting to defaults first keeps choices from an earlier showing from leaking past the tag's
  // input.
  model_ = ExportSetup{};
  model_.ApplyInput(Tag());
  // The info line is built from the current export print scale.
  lblInfo->setText(ToQString(ExportInfoText(ExportPrintScale())));
  ShowModel();
}

void Zef1Export::ShowModel() {
  for (int i = 0; i < kGraphicsOptions; ++i) {
    const ExportChoice& choice = model_.GraphicsChoice(i);
    optGraphics[i]->setText(ToQString(choice.caption));
    optGraphics[i]->setToolTip(ToQString(choice.tip));
    // setChecked emits toggled but not clicked or idClicked, so this refresh never re-enters the
    // click handlers. Only the option whose index equals model_.graphics ends up checked.
    optGraphics[i]->setChecked(i == model_.graphics);
  }
  for (int i = 0; i < kFrameOptions; ++i) optFrame[i]->setChecked(i == model_.frame);
  for (int i = 0; i < kOutputOptions; ++i) optOutput[i]->setChecked(i == model_.output);
  // The clipboard option can be disabled by the model while staying checked if model_.output still
  // selects it.
  optOutput[1]->setEnabled(model_.clipboardEnabled);
  chkEMF->setChecked(model_.emf);
  chkIncludeZEF->setEnabled(model_.emf);
  chkIncludeZEF->setChecked(model_.includeZEF);
  chkGIFTransparent->setChecked(model_.gifTransparent);
  chkLineSmooth->setChecked(model_.lineSmooth);
  ShowCapt();
}

// Label1 always holds the model's caption line, and OK returns that text as the result.
void Zef1Export::ShowCapt() { Label1->setText(ToQString(model_.ShowCapt())); }

void Zef1Export::optGraphics_Click(int index) {
  model_.ClickGraphics(int16_t(index));
  ShowModel();
}
void Zef1Export::optFrame_Click(int index) {
  model_.ClickFrame(int16_t(index));
  ShowModel();
}
void Zef1Export::optOutput_Click(int index) {
  model_.ClickOutput(int16_t(index));
  ShowModel();
}
void Zef1Export::chkEMF_Click() {
  // The box has already changed state when clicked fires, so isChecked gives the new value.
  model_.SetEMF(chkEMF->isChecked());
  ShowModel();
}

void Zef1Export::cmdExit_Click() {
  // The result is whatever ShowCapt last wrote into Label1, so the label must stay in step with
  // the model.
  SetTag(FromQString(Label1->text()));
  HideDialog();
}

void Zef1Export::cmdCancel_Click() {
  SetTag("");
  HideDialog();
}

void Zef1Export::cmdHelp_Click() { OutputApp().HelpShowTopic(kExportHelpTopic); }
