#include <algorithm>

#include "drawlib/util/file_error.h"
#include "output/export_by_spec.h"
#include "output/output_printer.h"
#include "output/output_registration.h"
#include "output/output_services.h"
#include "output/print_with_preview.h"
#include "output/printer_control.h"
#include "output/render_output.h"
#include "platform/put_back.h"

namespace {

class PrintAndExport final : public OutputServices {
 public:
  void ExportBySpec(const std::string& spec) override { ::ExportBySpec(spec); }
  void RenderOutput(const OutputRegion& r, int16_t firstStep, int16_t lastStep,
                    int16_t blackOnWhite, ExportFlags flags) override {
    int16_t first = firstStep;
    ::RenderOutput(r.left, r.bottom, r.right, r.top, first, lastStep, blackOnWhite, flags);
    EndPrintJob();
  }
  void PrintWithPreview() override { ::PrintWithPreview(); }
  // The export dialog is the main window's (its dialog services); without it, as cancelled.
  std::string ExportDialog(const std::string&) override { return ""; }
};

PrintAndExport gServices;

}  // namespace

void EndPrintJob() {
  OutputPrinter* printer = RegisteredPrinter();
  if (!printer || !printer->Printing()) return;
  // A job that cannot be ended (memory running out) is dropped, never left open.
  OnUnwind drop([printer] {
    if (printer->Printing()) printer->AbortDocument();
  });
  const bool ended = printer->EndDocument();
  drop.Dismiss();
  if (!ended) {
    std::string message;
    int16_t show = 1;
    const OutputPrinter::FileFailure failure = printer->LastFileFailure();
    if (!failure.file.empty()) {
      // A print file that could not be saved is reported as an export's file is.
      FileErrorMsg(SaveErrorNumber(failure.file, failure.err),
                   "The print job could not be completed. ", message, failure.file, show,
                   failure.reason);
      return;
    }
    FileErrorMsg(482, "The print job could not be completed. ", message, printer->DeviceName(),
                 show, "Printer error");
  }
}

OutputServices& PrintAndExportServices() { return gServices; }

void OutputServicesRegister() {
  RegisterOutputServices(&gServices);
  PrinterControlRegister();
}
