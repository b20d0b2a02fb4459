#include "output/render_output.h"

#include <exception>
#include <new>
#include <vector>

#include "drawlib/app_hooks.h"
#include "drawlib/axes/draw_path.h"
#include "drawlib/color_scheme.h"
#include "drawlib/device/draw_options.h"
#include "drawlib/device/pen_cache.h"
#include "drawlib/device/world_lines.h"
#include "drawlib/device/world_window.h"
#include "drawlib/linetypes/draw_alt_bnd.h"
#include "drawlib/params_apply.h"
#include "drawlib/pardata.h"
#include "drawlib/ps_interface.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/label_draw.h"
#include "drawlib/text/label_ground.h"
#include "drawlib/text/text_fonts.h"
#include "drawlib/util/error_location.h"
#include "drawlib/util/file_error.h"
#include "output/export_flags.h"
#include "output/export_pictures.h"
#include "output/output_printer.h"
#include "output/print_fit.h"
#include "output/printer_control.h"
#include "output/render_targets.h"
#include "platform/gdi/device.h"
#include "platform/msgbox.h"
#include "platform/put_back.h"

namespace {

constexpr uint16_t kStepSkipText = 0xFFFA;

// What one render changes of the library, kept in `kept` and put back however the render ends:
// the export pictures' busy mark (once set), the drawing options, the EPS rotation, the
// reference and measuring devices, the colour scheme (once switched to black on white), the
// output flags and device, and where an error is located.
void KeepRendererState(StateSnapshot& kept, const bool& busy, const bool& schemeSwitched) {
  kept.Then("the export pictures' busy mark",
            [&busy] {
              ExportPictures* pictures = RegisteredExportPictures();
              if (busy && pictures) pictures->SetBusy(false);
            })
      .Keep("the drawing options", DrawOptions)
      .Then("the EPS rotation",
            [] {
              int16_t zero = 0;
              EpsRotatedSet(zero);
            })
      .Then("the reference device", [] { ReferenceDevice = nullptr; })
      .Keep("the text measuring device", TextMeasureDevice)
      .Then("the colour scheme",
            [&schemeSwitched] {
              if (schemeSwitched) ColorSchemeBW(0);
            })
      .Keep("the output flags", OutputFlags)
      .Then("the output device", [] { OutputDeviceWord = 0; })
      .Then("where an error is located", [] { ErrorLocation = 7208; });
}

}  // namespace

void DrawSteps(Device* dc, int16_t& first, int16_t last, const std::vector<int16_t>& marks) {
  const int16_t end = int16_t(std::min<int>(last, kStepListUBound));
  int i = std::max<int>(first, 0);
  if (i > end) return;
  float px = StepList.X[size_t(i)], py = StepList.Y[size_t(i)];
  while (true) {
    px = StepList.X[size_t(i)];
    py = StepList.Y[size_t(i)];
    const uint16_t type = StepList.StepType[size_t(i)];
    if (StepList.Text[size_t(i)].size() > 3 && type != kStepSkipText && marks[size_t(i)] != 0) {
      StepBoxRec& box = StepList.StepBox[size_t(i)];
      box.flags = 0;
      LabelDraw(dc, int16_t(i), type, StepList.Text[size_t(i)], box, StepList.Data[size_t(i)],
                px, py, 5);
    }
    ++i;
    if (i > end || OutputFlags == kOutputStop) break;
    const uint16_t next = StepList.StepType[size_t(i)];
    if (LabelAttrs[kSlotPen] > 0.5f && int16_t(next) > 0 && marks[size_t(i)] != 0 &&
        marks[size_t(i - 1)] != 0) {
      const int c = next & 63;
      if ((c & 56) == 24) {
        int16_t index = int16_t(i);
        DrawCurrentPath(dc, 25, index, next, 1);
        i = index;
      } else if (c > 0) {
        DrawAltBnd(dc, px, py, next, StepList.X[size_t(i)], StepList.Y[size_t(i)], 1);
      }
    }
  }
  first = int16_t(i);
}

namespace {

void ReportRenderError(const std::string& description, bool printerError) {
  std::string message;
  int16_t show = 1;
  OutputPrinter* printer = RegisteredPrinter();
  std::string name = printer ? printer->DeviceName() : std::string();
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (printerError && ErrorLocation == 7210 && name.find("PDF") != std::string::npos) {
    FileErrorMsg(482, "Cancel or error during creation of PDF file. ", message, "", show,
                 description);
  } else {
    FileErrorMsg(printerError ? 482 : 5, "", message, "", show, description);
  }
}

// Drops the print job of a print that failed half-way, so that no part of it is printed.
void AbortPrintJob(ExportFlags flags) noexcept {
  OutputPrinter* printer = RegisteredPrinter();
  if (!(flags & kExportPrinter) || !printer || !printer->Printing()) return;
  try {
    printer->AbortDocument();
  } catch (...) {
  }
}

}  // namespace

void FillBackground(Device* dc, float x1, float y1, float x2, float y2, ExportFlags flags) {
  const uint32_t background = SchemeBackColor;
  if (background == 0xFFFFFF || !(flags & (kExportGdi | kExportEps))) return;
  FillWorldRect(dc, x1, y1, x2, y2, background);
}

void RenderOutput(float x1, float y1, float x2, float y2, int16_t& first, int16_t last,
                  int16_t blackOnWhite, ExportFlags flags) {
  ErrorLocation = 7207;
  // Put back after a failure has been reported. The pieces are kept inside the try, where
  // memory running out is reported: a piece not kept is one the render has not changed yet.
  bool busy = false, schemeSwitched = false;
  StateSnapshot kept;
  const PutBackAtEnd renderEnds(kept);
  AppHookEmpty();
  try {
    KeepRendererState(kept, busy, schemeSwitched);
    // The scale and the place that the print-fit answer gives hold for this print only.
    const int16_t firstStep = first;
    const float scale = Pardata[35].Default;
    float dx = 0, dy = 0;
    bool fitted = false;
    StateSnapshot printFit;
    printFit.Then("the print scale and the drawing's place", [&] {
      if (fitted) UndoPrintFit(firstStep, scale, dx, dy);
    });
    const PutBackAtEnd forThisPrintOnly(printFit);
    if (flags & kExportPrinter) {
      // A plot that the page would cut is never printed without a word.
      const WorldRect page = PrintableRect;
      if (!ConfirmPrintFit(first, last, dx, dy)) return;
      fitted = true;
      if (x1 == page.left && y1 == page.bottom && x2 == page.right && y2 == page.top) {
        x1 = PrintableRect.left, y1 = PrintableRect.bottom;
        x2 = PrintableRect.right, y2 = PrintableRect.top;
      } else {  // a region of the drawing moves with it
        x1 += dx, x2 += dx, y1 += dy, y2 += dy;
      }
    }
    std::vector<int16_t> marks(size_t(kStepListUBound) + 1, 0);
    if (!FunMarkPointinRect(marks, x1, y1, x2, y2, 0)) {
      MsgBox("Nothing to Print", vbInformation, "ZEF Export");
      return;
    }
    if (flags & kExportPrinter) flags |= kExportGdi;
    WorldWindow.x0 = PrintableRect.left;
    WorldWindow.y0 = PrintableRect.top;

    const OutputRegion region{x1, y1, x2, y2};
    std::unique_ptr<RenderTarget> target = MakeRenderTarget(flags);
    if (!target->Open(region, flags)) return;
    Device* dc = target->Dc();
    // A render cut short leaves no pen, brush or font selected into its target: the next one,
    // on another device, would find them there.
    OnUnwind releaseTarget([dc] { ReleaseDeviceObjects(dc, true); });

    if (blackOnWhite != 0) {
      ColorSchemeBW(1);
      schemeSwitched = true;
    }
    LabelAttrReset(dc);
    PenSetStyleColor(dc, uint16_t(LabelAttrs[kSlotPen]), TextColourIndex, 0);
    FillBackground(dc, x1, y1, x2, y2, flags);
    WorldLineTo(dc, -9999, -9999, -9999, -9999, 0);

    if (ExportPictures* pictures = RegisteredExportPictures()) {
      pictures->SetBusy(true);
      busy = true;
    }
    DrawOptions &= ~kDrawOptionPostScript;
    DrawSteps(dc, first, last, marks);
    target->Finish(region, flags);
  } catch (const PrinterJobError& e) {
    AbortPrintJob(flags);
    ReportRenderError(e.what(), true);
  } catch (const std::bad_alloc&) {
    // A page or file drawn in part is never printed or written: the job is dropped, and an
    // export's file (written only after the last step) is not written at all.
    AbortPrintJob(flags);
    MsgBox(std::string("There is not enough memory ") +
               (flags & kExportPrinter ? "to print this drawing: nothing was printed"
                                       : "to export this drawing: no file was written") +
               " (a file already at the chosen name is kept as it was). Close other programs or "
               "make the drawing smaller, and try again.",
           vbExclamation, "ZEF Export");
  } catch (const std::exception& e) {
    AbortPrintJob(flags);
    ReportRenderError(e.what(), false);
  }
}
