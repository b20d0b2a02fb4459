// The set-up of the tests that plot the current simulation and print or export it as the main
// window does: the program data file, the PostScript writer, the document services, the
// clipboard, the export pictures and an output host that builds the plot document.
#pragma once

#include <gtest/gtest.h>

#include <QPageSize>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

#include "documents/data_file.h"
#include "documents/file_startup.h"
#include "documents/plot_document.h"
#include "drawlib/app_hooks.h"
#include "drawlib/app_hooks_kavo.h"
#include "drawlib/document_services.h"
#include "drawlib/params_apply.h"
#include "drawlib/pardata.h"
#include "drawlib/printer_interface.h"
#include "drawlib/steps/step_list.h"
#include "engine/engine_globals.h"
#include "output/export_by_spec.h"
#include "output/export_pictures.h"
#include "output/output_host.h"
#include "output/output_printer.h"
#include "output/output_registration.h"
#include "output/postscript_writer.h"
#include "output/print_with_preview.h"
#include "output/ui/qt_export_pictures.h"
#include "output/ui/qt_output_printer.h"
#include "platform/clock.h"
#include "platform/ui/qt_clipboard.h"
#include "tests/output/output_fixture.h"
#include "tests/output/reader_tools.h"
#include "tests/support/ppm_raster.h"
#include "tests/support/scratch_folder.h"

// The plot document of the current simulation, as the main window builds it.
class PlotHost final : public OutputHost {
 public:
  void CreateSimPlot(int16_t mode) override { ::CreateSimPlot(mode); }
  void MainPictureRepaint() override {}
  void HelpShowTopic(int32_t) override {}
  void ControlHelpPopup(int32_t) override {}
  int16_t CurrentPage() override { return 1; }
  int16_t PageCount() override { return 1; }
  std::string TypeCaption() override { return gSimTypes[gSimType].Caption; }
};

class PlotExportTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    DataFileSetBytes(Slurp(KAVO71_DAT_PATH));
    StartTextLayer();  // again: the built-in glyphs now come from the program data file
    PostScriptWriterRegister();
    DocumentServicesRegister();
    SetAppHooks(&hooks_);
    SetClipboardDevice(&clipboard_);
    pictures_ = std::make_unique<QtExportPictures>(&window_, &window_);
    SetExportPictures(pictures_.get());
    RegisterOutputHost(&host_);
    OutputServicesRegister();
  }
  void TearDown() override {
    RegisterOutputHost(nullptr);
    SetExportPictures(nullptr);
    SetClipboardDevice(nullptr);
    SetAppHooks(nullptr);
    SetDocumentServices(nullptr);
    SetPostScriptWriter(nullptr);
    OutputTest::TearDown();
  }
  // Exports by the spec to a file of the scratch folder, named through the save dialog.
  std::string Export(const std::string& spec, const std::string& name) {
    const std::string path = folder_.File(name);
    dialogs.answers.push_back(path);
    ExportBySpec(spec);
    return path;
  }
  // A GIF read back by netpbm. KAVO_KEEP_PICTURES names a folder that keeps the pictures as
  // PNG, to look at them.
  Raster GifRaster(const std::string& gif) {
    const std::string ppm = gif + ".ppm";
    Shell("giftopnm " + gif + " | ppmtoppm > " + ppm);
    if (const char* keep = std::getenv("KAVO_KEEP_PICTURES"))
      Shell("giftopnm " + gif + " | pnmtopng > " + std::string(keep) + "/" +
            gif.substr(gif.rfind('/') + 1) + ".png");
    return LoadPpm(ppm);
  }
  static void SetPrintScale(float scale) {
    Pardata[35].Default = scale;
    int16_t mode = kApplyToLibrary;
    ParamsApply(std::string(1, char(35)), mode);
  }

  KavoHooks hooks_;
  QtClipboardDevice clipboard_;
  QWidget window_;
  std::unique_ptr<QtExportPictures> pictures_;
  PlotHost host_;
  ScratchFolder folder_;
};

// The AB plot with the box's parameters, printed on the PDF-file printer.
class PrintedPlotTest : public PlotExportTest {
 protected:
  void SetUp() override {
    PlotExportTest::SetUp();
    SetOutputPrinter(&printer_);
    CalculateAbSimulation();
    gPrintBoxToggles = 0x003F;  // scale, caption, heading, parameters in the box, ID, box
  }
  void TearDown() override {
    SetOutputPrinter(nullptr);
    PlotExportTest::TearDown();
  }
  // The plot with a box `boxMM` wide (0: the program's default, the paper less 20 mm), on the
  // paper and in the orientation given, at the print scale.
  void Plot(QPageSize::PageSizeId paper, bool landscape, float scale, float boxMM) {
    printer_.printer().setPageSize(QPageSize(paper));
    Pardata[20].Default = landscape ? 1.0f : 0.0f;
    SetPrinterOrientation();
    int16_t query = kPrinterSetupQuery;  // the sizes of the paper just chosen
    PrinterSetup(query);
    SetPrintScale(scale);
    StepCount = 0;
    StepList.X[1] = StepList.Y[1] = 0;
    gPrintBoxWidth = boxMM > 0 ? boxMM * 40.2f : PrinterPage.paperWidth - 804;
    CreateSimPlot(0);
  }
  // Prints the current page to the file `name`.pdf of the scratch folder, named through the
  // print's file dialog; its path. KAVO_KEEP_PICTURES names a folder that keeps the page as PNG.
  std::string PrintToPdf(const std::string& name) {
    const std::string pdf = folder_.File(name + ".pdf");
    dialogs.answers.push_back(pdf);
    PrintCurrentPage();
    dialogs.answers.clear();
    if (const char* keep = std::getenv("KAVO_KEEP_PICTURES"))
      Shell("pdftoppm -r 96 -png " + pdf + " " + std::string(keep) + "/" + name);
    return pdf;
  }

  QtOutputPrinter printer_{true};
};

// The printed plot with the footer ("Print Drawing Name") on and the clock at 13 December 2026,
// 08:05, so that the footer's date is known.
class PrintedFooterTest : public PrintedPlotTest {
 protected:
  void SetUp() override {
    PrintedPlotTest::SetUp();
    SetClock([] {
      std::tm t{};
      t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 13, t.tm_hour = 8, t.tm_min = 5;
      return t;
    });
    Pardata[48].Default = 1;
  }
  void TearDown() override {
    SetClock(nullptr);
    PrintedPlotTest::TearDown();
  }
};
