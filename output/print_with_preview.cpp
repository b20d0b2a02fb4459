/*
 * Sends the current drawing, steps 1 through the last, to the printer within the printable area
 * and then ends the job, with the error location set around the print.
 */
#include "output/print_with_preview.h"

#include "drawlib/params_apply.h"
#include "drawlib/pardata.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/util/error_location.h"
#include "output/export_flags.h"
#include "output/render_output.h"

void PrintCurrentPage() {
  int16_t first = 1;
  RenderOutput(PrintableRect.left, PrintableRect.bottom, PrintableRect.right, PrintableRect.top,
               first, StepCountGet(), int16_t(Pardata[56].Default),
               kExportPrinter | kExportGdi);
  EndPrintJob();
}

void PrintWithPreview() {
  ErrorLocation = 7205;
  PrintCurrentPage();
  ErrorLocation = 7206;
}
