/*
 * Links the main window to the print and export dialogs by registering itself as both the output
 * services and the output host for as long as it lives. The destructor unregisters in the reverse
 * order of registration. The commands forward to the export entry or to the window's form.
 */
#include "mainwin/ui/output_dialog_services.h"

#include "output/output_registration.h"

#include "mainwin/plot_document.h"
#include "mainwin/ui/frm_kavo.h"
#include "output/ui/output_dialogs.h"

OutputDialogServices::OutputDialogServices(frmKavo& window) : window_(window) {
  RegisterOutputServices(this);
  RegisterOutputHost(this);
}

OutputDialogServices::~OutputDialogServices() {
  RegisterOutputHost(nullptr);
  RegisterOutputServices(nullptr);
}

void OutputDialogServices::ExportBySpec(const std::string& spec) {
  PrintAndExportServices().ExportBySpec(spec);
}

// The region, step range, colour choice and flags are handed on unchanged to the export entry.
void OutputDialogServices::RenderOutput(const OutputRegion& region, int16_t firstStep,
                                        int16_t lastStep, int16_t blackOnWhite, ExportFlags flags) {
  PrintAndExportServices().RenderOutput(region, firstStep, lastStep, blackOnWhite, flags);
}

// The plot document is built first so that the preview shows the current simulation.
void OutputDialogServices::PrintWithPreview() {
  CreatePlotDocument();
  ::PrintWithPreview(&window_);
}

std::string OutputDialogServices::ExportDialog(const std::string& settings) {
  return ExportSetupDialog(&window_, settings);
}

// The mode is ignored: every call builds the plot document the same way.
void OutputDialogServices::CreateSimPlot(int16_t) { CreatePlotDocument(); }
void OutputDialogServices::MainPictureRepaint() { window_.form().PictureRepaintAllowed(); }
void OutputDialogServices::HelpShowTopic(int32_t id) { window_.form().HelpShowTopic(id); }
void OutputDialogServices::ControlHelpPopup(int32_t id) { window_.form().ControlHelpPopup(id); }
std::string OutputDialogServices::TypeCaption() { return window_.form().TypeCaption(); }
