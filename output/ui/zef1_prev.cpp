/*
 * Shows the drawing on a picture of the printer page, with a page frame the user drags to move the
 * page or resizes to change the print scale. Form_Activate makes the picture the library's output
 * object, prepares the shared PreviewState, draws, and only then sets the tag to "OK". Repaints
 * and resizes redraw only while the tag is "OK". Twelve indexed buttons, keys and the window frame
 * all go through cmdPrintPrev_Click. Mouse positions arrive in twips and are turned into world
 * coordinates before the preview model handles the drag. Close and Print hand drawing back to the
 * default output object, leave black-on-white and apply the library parameters before hiding.
 */
#include "output/ui/zef1_prev.h"

#include "drawlib/text/text_fonts.h"

#include "drawlib/device/pen_cache.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <memory>

#include "documents/file_location.h"
#include "drawlib/app_hooks.h"
#include "drawlib/color_scheme.h"
#include "drawlib/device/draw_options.h"
#include "drawlib/device/redraw_drawing.h"
#include "drawlib/device/world_window.h"
#include "drawlib/page_room.h"
#include "drawlib/params_apply.h"
#include "drawlib/pardata.h"
#include "drawlib/pending_events.h"
#include "drawlib/ps_interface.h"
#include "drawlib/steps/output_switch.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/ui/forms.h"
#include "drawlib/ui/ini_widgets.h"
#include "drawlib/ui/list_helpers.h"
#include "drawlib/ui/numeric_key_filter.h"
#include "output/output_host.h"
#include "output/print_fit.h"
#include "output/ui/frm_bottom_text.h"
#include "output/ui/frm_pref1.h"
#include "output/ui/page_picture.h"
#include "output/ui/preview_printer.h"
#include "output/ui/printer_setup_dialog.h"
#include "output/ui/twips_layout.h"
#include "platform/msgbox.h"
#include "platform/ui/qt_text.h"

namespace {

constexpr const char* kPositionKey = "PrintPreview";

// The portrait (0) or landscape (1) page icon of the orientation button.
QIcon OrientationIcon(int landscape) {
  // The icon is a transparent 32 by 32 pixmap with a black 2-pixel outline and a white page drawn
  // on it.
  QPixmap pix(32, 32);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::white);
  // Landscape is a 28 by 18 rectangle and portrait an 18 by 28 one, each centred in the pixmap.
  p.drawRect(landscape ? QRect(2, 8, 28, 18) : QRect(8, 2, 18, 28));
  return QIcon(pix);
}

}  // namespace

Zef1Prev::Zef1Prev(QWidget* parent) : TagDialog(parent) {
  // The form is 10200 by 6600 twips, which leaves room for the 2400-twip control column and the
  // 7440-twip page picture beside it.
  SizeFormTwips(this, 10200, 6600);
  struct ButtonDef {
    const char* caption;
    const char* tip;
  };
  // Each entry's index is both the button's index in cmdPrintPrev and its case in
  // cmdPrintPrev_Click. The entries with an empty caption show an icon instead: the orientation
  // page on 2 and the arrows on 9 and 10.
  const ButtonDef defs[12] = {
      {"Printer Setup .", "Windows Printer Setup"},
      {"Format Drawing Name", "Define what is printed at bottom of screen"},
      {"", "Click to Switch Landscape/Portrait"},
      {"", "Click to Switch Landscape/Portrait"},
      {"Redraw", "Center the page, rescale it, and redraw"},
      {"Close", "xit without printing but with page changes"},
      {"Cancel", "Exit without making any changes in page design"},
      {"&Save Setup",
       "Save Landscape/portrait, Print Scale, and Print Drawing Name Status to INI file"},
      {"&Print", "Print the page on the Windows printer"},
      {"", "Change scale"},
      {"", "Change scale"},
      {"Spectrum Layout", "Define what is printed at bottom of screen"}};
  for (int i = 0; i < 12; ++i) {
    cmdPrintPrev[i] = MakeButton(this, defs[i].caption, defs[i].tip);
    // With auto-default off, a focused button never becomes the default one and takes Return;
    // keyPressEvent maps Return itself.
    cmdPrintPrev[i]->setAutoDefault(false);
    // i is captured by value, so each button reports its own index.
    connect(cmdPrintPrev[i], &QPushButton::clicked, this, [this, i] { cmdPrintPrev_Click(i); });
  }
  PlaceTwips(cmdPrintPrev[0], 120, 120, 2400, 400);
  lstPrinters = new QComboBox(this);
  SetTip(lstPrinters, "Previously selected printers");
  PlaceTwips(lstPrinters, 120, 600, 2400, 360);
  PlaceTwips(cmdPrintPrev[2], 120, 1060, 600, 600);
  PlaceTwips(cmdPrintPrev[3], 780, 1060, 600, 600);
  cmdPrintPrev[3]->hide();  // has no action of its own
  cmdPrintPrev[2]->setIconSize(QSize(28, 28));

  fraPrintScale = MakeFrame(this, "Print Scale ");
  PlaceTwips(fraPrintScale, 780, 1000, 1740, 720);
  txtPrintScale[2] = MakeTextBox(fraPrintScale, "Type in a value for the print scale");
  PlaceTwips(txtPrintScale[2], 100, 300, 900, 330);
  PlaceTwips(cmdPrintPrev[9], 1080, 250, 280, 200);
  PlaceTwips(cmdPrintPrev[10], 1080, 470, 280, 200);
  for (int i : {9, 10}) {
    // Buttons 9 and 10 move into the scale frame and are placed again in its coordinates, 230
    // twips apart. After setParent the window, and so the twips scale, is still this dialog.
    cmdPrintPrev[i]->setParent(fraPrintScale);
    PlaceTwips(cmdPrintPrev[i], 1060, 240 + (i - 9) * 230, 560, 220);
    // Button 9 shows the up arrow and steps the scale up; button 10 steps it down.
    cmdPrintPrev[i]->setIcon(style()->standardIcon(i == 9 ? QStyle::SP_ArrowUp
                                                          : QStyle::SP_ArrowDown));
  }

  fraPageDesign = MakeFrame(this, "Page Design");
  PlaceTwips(fraPageDesign, 120, 1800, 2400, 1845);
  chkPageDesign[0] = MakeCheck(fraPageDesign, "Print Drawing Name", "Identification Bottom of Page");
  chkPageDesign[1] = MakeCheck(fraPageDesign, "Print Black on White", "All colors mapped to Black");
  const char* perPage[4] = {"Full Page", "2/Page", "4/Page", "6/Page"};
  const char* perPageTips[4] = {"Print at normal scale - 1 page per page",
                                "Print 2 pages per page (1/2 scale)",
                                "Print 4 pages per page (1/4 scale)",
                                "Print 6 pages per page (1/6 scale)"};
  for (int i = 0; i < 2; ++i) {
    PlaceTwips(chkPageDesign[i], 120, 270 + i * 270, 2200, 260);
    connect(chkPageDesign[i], &QCheckBox::clicked, this, [this, i] { chkPageDesign_Click(i); });
  }
  for (int i = 0; i < 4; ++i) {
    optPagepPage[i] = MakeOption(fraPageDesign, perPage[i], perPageTips[i]);
    // Two columns 1140 twips apart and two rows 270 apart. For example, i = 3 lands at column 1,
    // row 1, which is (1260, 1170).
    PlaceTwips(optPagepPage[i], 120 + (i % 2) * 1140, 900 + (i / 2) * 270, 1100, 260);
  }
  optPagepPage[0]->setChecked(true);
  // Radio buttons that share a parent are all exclusive with one another, so separate groups keep
  // the per-sheet choice and the page-range choice independent inside the one frame.
  auto* perSheetGroup = new QButtonGroup(this);
  for (QRadioButton* o : optPagepPage) perSheetGroup->addButton(o);
  const char* pages[3] = {"Current Pg", "All pages", "Pages:"};
  for (int i = 0; i < 3; ++i) {
    optPages[i] = MakeOption(fraPageDesign, pages[i]);
    PlaceTwips(optPages[i], 120, 1470 + i * 0, 1100, 260);
  }
  optPages[0]->setChecked(true);
  auto* rangeGroup = new QButtonGroup(this);
  for (QRadioButton* o : optPages) rangeGroup->addButton(o);
  for (int i = 0; i < 2; ++i) {
    txtPgPrint[i] = MakeTextBox(fraPageDesign);
    PlaceTwips(txtPgPrint[i], 1260 + i * 540, 1470, 480, 280);
    // A mouse press in either page box selects the "Pages:" option through eventFilter.
    txtPgPrint[i]->installEventFilter(this);
  }

  fraOutput = MakeFrame(this, "Output");
  optWIN_EPS[0] = MakeOption(fraOutput, "Windows Printer");
  optWIN_EPS[1] = MakeOption(fraOutput, "ZEF-EPS File");
  optWIN_EPS[0]->setChecked(true);
  optWIN_EPS[1]->setEnabled(false);
  fraOutput->hide();

  PlaceTwips(cmdPrintPrev[4], 120, 3780, 1170, 420);
  PlaceTwips(cmdPrintPrev[7], 1350, 3780, 1170, 420);
  PlaceTwips(cmdPrintPrev[11], 120, 4260, 2400, 420);
  PlaceTwips(cmdPrintPrev[1], 120, 4740, 2400, 420);
  PlaceTwips(cmdPrintPrev[8], 120, 5220, 1170, 420);
  PlaceTwips(cmdPrintPrev[5], 1350, 5220, 1170, 420);
  PlaceTwips(cmdPrintPrev[6], 120, 5700, 1170, 420);

  picPrintSetup = new PagePicture(this);
  SetTip(picPrintSetup,
         "Drag anywhere to move page boundary, drag red square to resize page (change scale).");
  PlaceTwips(picPrintSetup, 2640, 60, 7440, 6480);
  connect(picPrintSetup, &PictureWidget::mouseDown, this,
          [this](int, int, float x, float y) { MouseDown(x, y); });
  connect(picPrintSetup, &PictureWidget::mouseMove, this,
          [this](int button, int, float x, float y) {
            // Moves made with no button held are ignored.
            if (button) MouseMove(x, y);
          });
  connect(picPrintSetup, &PictureWidget::mouseUp, this,
          [this](int, int, float, float) { PreviewMouseUp(state_); });
  connect(picPrintSetup, &PictureWidget::repaintNeeded, this, [this] {
    // Before Form_Activate has set the tag to "OK", the picture is not yet the output object, so
    // repaints draw nothing.
    if (Tag() == "OK") DrawPicture();
  });

  // As a child of the picture, the warning floats over the page and is placed in the picture's
  // coordinates.
  lblPrintFit = new QLabel(picPrintSetup);
  lblPrintFit->setWordWrap(true);
  lblPrintFit->setMargin(4);
  lblPrintFit->setStyleSheet("QLabel { color: #b00000; background: #fff4f4; border: 1px solid #b00000; }");
  lblPrintFit->hide();

  txtPrintScale[2]->installEventFilter(this);
  connect(lstPrinters, &QComboBox::activated, this, [this] { lstPrinters_Click(); });

  // Form_Load
  RestoreDialogPos(this, kPositionKey);
  cmdPrintPrev[11]->setVisible(true);
  for (QRadioButton* o : optPages) o->hide();
  for (QLineEdit* t : txtPgPrint) t->hide();
  INItoList(lstPrinters, "Printers");
  // A blank entry (an unnamed printer kept by an older list) names no printer.
  for (int i = lstPrinters->count() - 1; i >= 0; --i)
    if (lstPrinters->itemText(i).trimmed().isEmpty()) lstPrinters->removeItem(i);
  // The current printer goes to the top of the list and is selected.
  ListAddTop(lstPrinters, PrinterDeviceName(), 0);
  lstPrinters->setCurrentIndex(0);
}

Zef1Prev::~Zef1Prev() {
  SaveDialogPos(this, kPositionKey);
  // As the place: a list not kept is not worth a message while the box closes; a settings
  // file that cannot be written is told when the settings are saved at the end.
  static_cast<void>(ListToINI(lstPrinters, "Printers"));
}

void Zef1Prev::Prev_Caption() {
  // The title follows the printer now in use and is refreshed by PrinterChange.
  setWindowTitle(ToQString(std::string("Print Setup - ") + PrinterDeviceName()));
}

void Zef1Prev::showEvent(QShowEvent* event) {
  TagDialog::showEvent(event);
  if (!event->spontaneous()) Form_Activate();
}

void Zef1Prev::Form_Activate() {
  int16_t flags = 9;
  SetOutputObject(nullptr, picPrintSetup, 1.0f, 0, 0, flags);
  PreviewActivate(state_);
  // Pardata[56] holds the black-on-white setting that chkPageDesign_Click writes as 0 or 1; floor
  // turns it into the scheme flag.
  ColorSchemeBW(int16_t(std::floor(Pardata[56].Default)));
  ApplyOrientation();
  // The stored values are read against 0.5, so 1 checks a box and 0 clears it.
  chkPageDesign[0]->setChecked(Pardata[48].Default > 0.5f);
  chkPageDesign[1]->setChecked(Pardata[56].Default > 0.5f);
  for (int i = 1; i < 4; ++i) optPagepPage[i]->setEnabled(true);
  txtPrintScale[2]->setText(ToQString(PreviewScaleText()));
  Prev_Caption();
  DoEvents();
  DrawPicture();
  // The tag is set last, so the repaint and resize handlers start redrawing only once the preview
  // is fully set up.
  SetTag("OK");
}

void Zef1Prev::DrawPicture() {
  // The zoom comes from the picture's current height, so it follows every resize.
  const float zoom = PreviewZoom(picPrintSetup->ScaleHeight());
  WorldWindow.zoom = zoom;
  picPrintSetup->DrawMode = PictureBox::kDrawModeCopyPen;
  picPrintSetup->BackColor = SchemeBackColor;
  const uint32_t options = DrawOptions;
  // Handles are switched off for the preview and the saved options are put back after the drawing.
  // Nothing between these points returns early, so the user's options always come back.
  DrawOptions &= ~kDrawOptionHandles;
  picPrintSetup->BeginDrawing();
  ScreenSetScale(4);
  float x1, y1, x2, y2;
  TargetWorldRect(x1, y1, x2, y2);
  SetWorldWindow(picPrintSetup, x1, y1, x2, y2);
  // The page picture is a new target for the library's pen and brush.
  PenSetAPI(picPrintSetup->DeviceContext(), 1, int32_t(SchemeForeColor), 4);
  LabelAttrReset(picPrintSetup->DeviceContext());
  OutputFlags = kOutputFlagsScreen;
  // Every step, from 0 to the current step count, is redrawn onto the picture's device.
  RedrawDrawing(picPrintSetup->DeviceContext(), 0, StepCountGet(), 0);
  // The picture's pen and font are released before its device goes away.
  PenSetAPI(picPrintSetup->DeviceContext(), 0, 0, 0);
  FontSetAPI(picPrintSetup->DeviceContext(), 0);
  picPrintSetup->EndDrawing();
  DrawOptions = options;
  // The extents are kept for ShowPrintFit, which checks them against the page frame on each frame
  // change without redrawing.
  printedExtents_ = PrintedExtents(1, StepCountGet());
  // The frame goes on after the drawing as an overlay.
  ShowFrame();
}

void Zef1Prev::ShowPrintFit() {
  // The page frame is where the paper goes: the printable area shifted by the dragged offset.
  WorldRect page = PrintableRect;
  page.left += state_.offsetX, page.right += state_.offsetX;
  page.top += state_.offsetY, page.bottom += state_.offsetY;
  const float scale = Pardata[35].Default;
  // The check counts the footer only when FooterPrinted reports it will be printed.
  const PrintFit fit = CheckPrintFit(printedExtents_, page, scale, FooterPrinted());
  lblPrintFit->setVisible(!fit.Fits());
  // When the plot fits, the label is hidden and its old text is left as it was.
  if (fit.Fits()) return;
  std::string text = PrintFitText(fit, scale, false);
  // Double line breaks are collapsed before single ones; in the other order each would become two
  // newlines. For example, "A\r\n\r\nB\r\nC" becomes "A\nB\nC".
  for (std::size_t at; (at = text.find("\r\n\r\n")) != std::string::npos;) text.replace(at, 4, "\n");
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, "\n");
  lblPrintFit->setText(ToQString(text));
  const int margin = 4;
  // The label spans the picture less a 4-pixel margin on each side, but is never narrower than 40
  // pixels; a 600-pixel picture gives 592. adjustSize then fits the height to the wrapped text.
  lblPrintFit->setFixedWidth(std::max(picPrintSetup->width() - 2 * margin, 40));
  lblPrintFit->adjustSize();
  lblPrintFit->move(margin, margin);
}

void Zef1Prev::ShowFrame() {
  // The handle size is worked out again from the current zoom, so the red square keeps its size on
  // screen.
  state_.handleSize = HandleSizeFor(WorldWindow.zoom);
  std::vector<PixelShape> shapes;
  for (const FrameShape& f : PageFrameShapes(state_)) {
    int32_t l, t, r, b;
    WorldToPixel(f.left, f.top, l, t);
    WorldToPixel(f.right, f.bottom, r, b);
    // The corners are ordered with min and max so the rectangle is valid whichever way the
    // world-to-pixel mapping turns the axes.
    shapes.push_back({QRect(QPoint(std::min(l, r), std::min(t, b)),
                            QPoint(std::max(l, r), std::max(t, b))),
                      DefaultColorRGB(f.colour), f.filled});
  }
  picPrintSetup->SetFrame(std::move(shapes));
  ShowPrintFit();
}

void Zef1Prev::ApplyOrientation() {
  PreviewApplyOrientation(state_);
  // The icon reflects the new orientation, with 1 meaning landscape.
  cmdPrintPrev[2]->setIcon(OrientationIcon(state_.orientation));
}

void Zef1Prev::ToWorld(float twipsX, float twipsY, float& x, float& y) const {
  const float tpp = picPrintSetup->PictureWidget::TwipsPerPixelX();
  // Both axes use the picture's horizontal twips-per-pixel to reach whole pixels before
  // PixelToWorld maps them.
  PixelToWorld(int32_t(std::lround(twipsX / tpp)), int32_t(std::lround(twipsY / tpp)), x, y);
}

void Zef1Prev::MouseDown(float tx, float ty) {
  float x, y;
  ToWorld(tx, ty, x, y);
  PreviewMouseDown(state_, x, y);
}

void Zef1Prev::MouseMove(float tx, float ty) {
  // Without a drag started in MouseDown, a move changes nothing.
  if (state_.dragMode == kDragNone) return;
  float x, y;
  ToWorld(tx, ty, x, y);
  // When PreviewMouseMove returns false, the frame, scale box and file state are left alone.
  if (!PreviewMouseMove(state_, x, y)) return;
  // Only a resize drag changes the scale, so only then does the scale box need new text.
  if (state_.dragMode == kDragResize) txtPrintScale[2]->setText(ToQString(PreviewScaleText()));
  ShowFrame();
  FileStateValue(0);
}

void Zef1Prev::CloseDialog() {
  int16_t flags = 0;
  // Drawing goes back to the object given through DefaultPict, and the picture stops being a
  // target.
  SetOutputObject(defaultPict_, nullptr, 0, 0, 0, flags);
  ColorSchemeBW(0);
  int16_t mode = kApplyToLibrary;
  ParamsApply(std::string(1, char(35)), mode);
  HideDialog();
}

// Index 3 has no case, so its hidden button does nothing.
void Zef1Prev::cmdPrintPrev_Click(int index) {
  switch (index) {
    case 0: {
      // The printer dialog's changes are applied only on accept, and PrinterChange then lays out
      // and redraws the page.
      PrinterSetupDialog dialog(SharedPrinter(), PrinterDeviceName(), this);
      if (dialog.exec() == QDialog::Accepted) {
        dialog.Apply();
        PrinterChange();
      }
      break;
    }
    case 1: {
      // The footer dialog runs modally and is destroyed when this block ends.
      auto footer = std::make_unique<frmBottomText>(this);
      footer->RunModal();
      break;
    }
    case 2:
      // Toggles between 0 and 1.
      state_.orientation = int16_t(1 - state_.orientation);
      ApplyOrientation();
      FileStateValue(0);
      DrawPicture();
      break;
    case 4:
    case 5:
    case 8:
      // A dragged offset is applied before Redraw, Close or Print, so each keeps the moved page.
      PreviewApplyOffset(state_);
      if (index == 4) {
        DrawPicture();
      } else if (index == 5) {
        CloseDialog();
      } else {
        // CloseDialog runs first, so the library is back on its default output before the print
        // request is put in the tag.
        CloseDialog();
        int16_t choice = 0;
        while (choice < 3 && !optPagepPage[choice]->isChecked()) ++choice;
        const int16_t perSheet = PagesPerSheet(choice);
        int16_t range = 0;
        while (range < 2 && !optPages[range]->isChecked()) ++range;
        const PageRange r = PrintPageRange(range, perSheet, OutputApp().CurrentPage(),
                                           OutputApp().PageCount(),
                                           FromQString(txtPgPrint[0]->text()),
                                           FromQString(txtPgPrint[1]->text()));
        if (range == 2) {
          // For a typed range, the boxes show the range PrintPageRange settled on.
          txtPgPrint[0]->setText(QString::number(r.from));
          txtPgPrint[1]->setText(QString::number(r.to));
        }
        SetTag(PrintRequestTag(r, perSheet));
      }
      break;
    case 6:
      PreviewCancel(state_);
      CloseDialog();
      break;
    case 7:
      // A failed save is reported, and the dialog stays open.
      if (!PreviewSaveSetup()) MsgBox("The setup could not be saved to the settings file.", 48, "");
      break;
    case 9:
    case 10:
      // Button 9 steps the scale up and button 10 steps it down; the scale box and frame follow
      // without redrawing the drawing.
      PreviewScaleStep(state_, index == 9);
      txtPrintScale[2]->setText(ToQString(PreviewScaleText()));
      ShowFrame();
      FileStateValue(0);
      break;
    case 11: {
      PreviewApplyOffset(state_);
      auto layout = std::make_unique<frmPref1>(this, this);
      layout->RunModal();
      // The layout dialog is destroyed before the plot is rebuilt from what it applied.
      layout.reset();
      // The drawing takes what the layout dialog applied, so that the page printed from here
      // is the one an export draws.
      OutputApp().CreateSimPlot(0);
      DrawPicture();
      break;
    }
    default:
      break;
  }
}

void Zef1Prev::PrinterChange() {
  // The new printer's paper is read before the caption and orientation use it.
  PreviewPrinterSetup();
  Prev_Caption();
  const float w = float(PrinterPage.paperWidth), h = float(PrinterPage.paperHeight);
  if (!PageIsLandscape(w, h)) state_.orientation = int16_t(1 - state_.orientation);
  ApplyOrientation();
  FileStateValue(0);
  // The plot is laid out again on the new paper: a box that would run off it moves back on.
  OutputApp().CreateSimPlot(0);
  DrawPicture();
  // The chosen printer moves to the top of the list and is selected, so the list always shows the
  // printer in use.
  ListAddTop(lstPrinters, PrinterDeviceName(), 0);
  lstPrinters->setCurrentIndex(0);
}

void Zef1Prev::lstPrinters_Click() {
  const QString name = lstPrinters->currentText();
  // Names that are not installed printers are ignored, and choosing the printer already in use
  // causes no layout or redraw.
  if (!QPrinterInfo::availablePrinterNames().contains(name)) return;
  if (name == SharedPrinter().printerName()) return;
  SharedPrinter().setPrinterName(name);
  PrinterChange();
}

void Zef1Prev::chkPageDesign_Click(int index) {
  const int value = chkPageDesign[index]->isChecked() ? 1 : 0;
  if (index == 0) {
    // The drawing-name setting changes only the footer area, so redrawing the frame is enough.
    // Black-on-white changes every colour, so it needs a full redraw.
    Pardata[48].Default = float(value);
    ShowFrame();
  } else {
    Pardata[56].Default = float(value);
    ColorSchemeBW(int16_t(value));
    DrawPicture();
  }
}

void Zef1Prev::ScaleBoxEnter() {
  // Valid or not, the box then shows the scale actually in force.
  if (!PreviewScaleTyped(FromQString(txtPrintScale[2]->text())))
    MsgBox("The print scale must be a number from 0.1 to 10.", 48, "");
  txtPrintScale[2]->setText(ToQString(PreviewScaleText()));
  ShowFrame();
}

bool Zef1Prev::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtPrintScale[2]) {
    // While the box has focus, keyPressEvent leaves Return to it instead of closing the dialog.
    if (event->type() == QEvent::FocusIn) state_.scaleEditing = true;
    if (event->type() == QEvent::FocusOut) {
      // Leaving the box drops any typing that was not accepted with Return.
      txtPrintScale[2]->setText(ToQString(PreviewScaleText()));
      state_.scaleEditing = false;
    }
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        ScaleBoxEnter();
        // Return and Enter are consumed here, so applying a typed scale never also closes the
        // dialog.
        return true;
      }
      // Any other key goes through NumericKeyPress; a key it consumes never reaches the box.
      return NumericKeyPress(txtPrintScale[2], key, true).consumed;
    }
  } else if (event->type() == QEvent::MouseButtonPress) {
    optPages[2]->setChecked(true);  // a click in either page box
  }
  return TagDialog::eventFilter(watched, event);
}

void Zef1Prev::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Return closes while keeping page changes, Escape cancels, P prints and C redraws, each by the
  // same index as its button.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !state_.scaleEditing) {
    cmdPrintPrev_Click(5);
  } else if (key == Qt::Key_Escape) {
    cmdPrintPrev_Click(6);
  } else if (key == Qt::Key_P) {
    cmdPrintPrev_Click(8);
  } else if (key == Qt::Key_C) {
    cmdPrintPrev_Click(4);
  } else {
    TagDialog::keyPressEvent(event);
  }
}

void Zef1Prev::resizeEvent(QResizeEvent* event) {
  TagDialog::resizeEvent(event);
  // The picture is null until the constructor creates it, so an earlier resize only reaches the
  // base class.
  if (!picPrintSetup) return;
  const double tpp = TwipsPerPixel(this);
  const double left = picPrintSetup->x() * tpp, top = picPrintSetup->y() * tpp;
  // The picture stretches to 4 pixels from the right edge and 8 from the bottom, and never falls
  // under 1000 twips either way. At 15 twips per pixel, a 700-pixel dialog with the picture at
  // 2640 twips gives a width of 10500 − 2640 − 60 = 7800 twips.
  const double w = std::max(width() * tpp - left - 4 * tpp, 1000.0);
  const double h = std::max(height() * tpp - 8 * tpp, 1000.0);
  PlaceTwips(picPrintSetup, left, top, w, h);
  // While the preview is live, a resize acts as Redraw, which reapplies any drag offset and
  // rescales the drawing to the new picture.
  if (Tag() == "OK") cmdPrintPrev_Click(4);
}
