// The plot document of the simulator's first AB simulation exported as Encapsulated PostScript
// through the export entry, as the export commands do, with the main window's own services, and
// read by Ghostscript: it renders at its header's size without an error, draws inside its
// bounding box, and its axis carries its labelled ticks in ppm.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "documents/data_file.h"
#include "documents/file_startup.h"
#include "documents/plot_document.h"
#include "documents/spec_record.h"
#include "drawlib/app_hooks_kavo.h"
#include "drawlib/color_scheme.h"
#include "drawlib/device/draw_options.h"
#include "drawlib/device/world_window.h"
#include "drawlib/document_services.h"
#include "drawlib/pardata.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/text/text_fonts.h"
#include "engine/engine_globals.h"
#include "output/export_by_spec.h"
#include "output/export_pictures.h"
#include "output/output_printer.h"
#include "output/output_registration.h"
#include "output/output_services.h"
#include "output/postscript_writer.h"
#include "output/printer_control.h"
#include "platform/gdi/recording_device.h"
#include "platform/scoped_value.h"
#include "platform/user_command.h"
#include "tests/mainwin/mainwin_fixture.h"
#include "tests/output/output_fixture.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/comma_locale.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shell_output.h"

namespace {
// The four numbers after a "%%BoundingBox:" line's tag.
bool BoundingBox(const std::string& text, const std::string& tag, double box[4]) {
  const size_t at = text.find(tag);
  if (at == std::string::npos) return false;
  std::istringstream numbers(text.substr(at + tag.size()));
  return static_cast<bool>(numbers >> box[0] >> box[1] >> box[2] >> box[3]);
}

// The simulator as it starts: the main window loaded over a program folder of its own (its first
// calculation is an AB spectrum), registered as the engine's main window and as the plot's
// sources, with the program's documents, hooks, PostScript writer and output services.
class EpsExportTest : public MainWinTest {
 protected:
  void SetUp() override {
    MainWinTest::SetUp();
    SetFileDialogService(&dialogs);
    DocumentServicesRegister();
    SetAppHooks(&hooks_);
    PostScriptWriterRegister();
    OutputServicesRegister();
    Load();
    gSpec.MHz = 200;  // the axis in ppm (the print box toggles ask for it)
  }
  void TearDown() override {
    RegisterOutputServices(nullptr);
    SetPostScriptWriter(nullptr);
    SetAppHooks(nullptr);
    SetDocumentServices(nullptr);
    SetFileDialogService(nullptr);
    MainWinTest::TearDown();
  }
  KavoHooks hooks_;
  ScriptedFileDialog dialogs;
};

// The texts of the PostScript label runs "(text) _LbTXT" that are plain numbers ("-1.25").
std::vector<double> NumberRuns(const std::string& text) {
  std::vector<double> numbers;
  const std::string tail = ") _LbTXT";
  for (size_t end = text.find(tail); end != std::string::npos; end = text.find(tail, end + 1)) {
    const size_t open = text.rfind('(', end);
    if (open == std::string::npos) continue;
    const std::string run = text.substr(open + 1, end - open - 1);
    const size_t digits = run.find_first_not_of("0123456789", run.starts_with('-') ? 1 : 0);
    const bool plain = !run.empty() && run != "-" &&
                       (digits == std::string::npos ||
                        (run[digits] == '.' && digits + 1 < run.size() &&
                         run.find_first_not_of("0123456789", digits + 1) == std::string::npos));
    double value = 0;
    if (plain && std::from_chars(run.data(), run.data() + run.size(), value).ec == std::errc())
      numbers.push_back(value);
  }
  return numbers;
}

TEST_F(EpsExportTest, ThePlotOfASimulationIsAnEpsFileGhostscriptDrawsInsideItsBox) {
  if (!ShellSucceeds("gs --version")) GTEST_SKIP() << "no gs";
  CommaLocale comma;  // the file must not depend on the locale
  CreateSimPlot(0);
  // A caption with a Greek capital, a superscript and accented letters.
  StepCreate(kStepLabel, -1500, 2500, "F  H = 4 > ^DG~^#  \xe9t\xe9", StepData{});
  ScratchFolder folder;
  const std::string eps = folder.File("ab.eps");
  dialogs.answers.push_back(eps);
  ExportBySpec("EPS Disk Page ");
  const std::string text = ReadAll(eps);
  ASSERT_FALSE(text.empty()) << "no file written";
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  for (const char* bad : {"nan", "inf", "NaN", "INF"}) EXPECT_EQ(text.find(bad), std::string::npos);

  const std::string png = folder.File("ab.png");
  EXPECT_EQ(ShellOutput("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -sDEVICE=png16m -sOutputFile=" +
                png + " " + eps),
            "");
  if (const char* dir = std::getenv("KAVO_SCREENSHOT_DIR"))
    ShellOutput("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r96 -sDEVICE=png16m -sOutputFile=" +
        std::string(dir) + "/ab-eps.png " + eps);
  double header[4], drawn[4];
  ASSERT_TRUE(BoundingBox(text, "%%BoundingBox:", header));
  ASSERT_TRUE(BoundingBox(ShellOutput("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + eps),
                          "%%BoundingBox:", drawn));
  EXPECT_GE(drawn[0], header[0] - 1);
  EXPECT_GE(drawn[1], header[1] - 1);
  EXPECT_LE(drawn[2], header[2] + 1);
  EXPECT_LE(drawn[3], header[3] + 1);
  EXPECT_GT(drawn[2] - drawn[0], 100) << "hardly anything drawn";

  // The axis in ppm: its caption and at least three labelled ticks, all within the shown range
  // (in Hz they would lie hundreds of units away).
  EXPECT_NE(text.find("(ppm) _LbTXT"), std::string::npos);
  const double a = gHorOffHz / 200.0, b = (gHorOffHz + gSpectHz) / 200.0;
  const std::vector<double> ticks = NumberRuns(text);
  EXPECT_GE(ticks.size(), 3u) << "the axis carries no labelled ticks";
  for (double t : ticks) {
    EXPECT_GE(t, std::min(a, b) - 1e-6) << "tick " << t << " outside " << a << ".." << b;
    EXPECT_LE(t, std::max(a, b) + 1e-6) << "tick " << t << " outside " << a << ".." << b;
  }
}

}  // namespace

// Memory running out at any point of an export: the file at the chosen name is the whole export
// or the file that was there before, never a part of the drawing, and one box says that memory
// ran out.
TEST_F(EpsExportTest, AnExportStoppedByMemoryWritesNoFile) {
  CreateSimPlot(0);
  ScratchFolder folder;
  const std::string eps = folder.File("ab.eps");
  // Fails allocation k of the export (none for k = 0); true when the export ran to its end.
  int64_t counted = 0;
  auto exportOnto = [&](int64_t k) {
    WriteAll(eps, "old file");
    dialogs.answers.clear();
    dialogs.answers.push_back(eps);
    boxes.Clear();
    AllocationFailAtForTests(k > 0 ? k : INT64_MAX);
    const bool ran = RunUserCommand([] { ExportBySpec("EPS Disk Page "); });
    counted = AllocationsCountedForTests();
    AllocationFailAtForTests(0);
    return ran;
  };
  ASSERT_TRUE(exportOnto(0));
  const int64_t count = counted;
  const std::string whole = ReadAll(eps);
  ASSERT_NE(whole, "old file");
  ASSERT_TRUE(boxes.empty()) << boxes.last().text;
  const int64_t step = std::max<int64_t>(1, count / 1500);
  for (int64_t k = 1; k <= count; k += step) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(count));
    exportOnto(k);
    const std::string now = ReadAll(eps);
    if (now == whole) continue;
    EXPECT_EQ(now, "old file");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().text.find("not enough memory"), std::string::npos)
        << boxes.last().text;
    if (::testing::Test::HasFailure()) return;
  }
}

// A printer whose job is kept only when it ends: what reached the page then, and how many jobs
// were ended and dropped.
class KeptJobPrinter : public OutputPrinter {
 public:
  int32_t DpiX() override { return 600; }
  int32_t DpiY() override { return 600; }
  GdiSize PrintableSize() override { return {4800, 6300}; }
  GdiSize PaperSize() override { return {5100, 6600}; }
  void SetOrientation(int16_t) override {}
  std::string DeviceName() override { return "Kept job"; }
  bool BeginDocument() override {
    page.log.clear();
    printing = true;
    return true;
  }
  bool EndDocument() override {
    if (printing) kept.swap(page.log);
    printing = false;
    ++ended;
    return true;
  }
  void AbortDocument() override {
    printing = false;
    ++dropped;
  }
  bool Printing() override { return printing; }
  Device* PageDevice(bool) override { return printing ? &page : nullptr; }

  RecordingDevice page;
  std::vector<std::string> kept;
  bool printing = false;
  int ended = 0, dropped = 0;
};

// Prints the whole page on `printer` with allocation k failing (none for k = 0): whether the
// print ran to its end; `counted`, the allocations it made.
bool PrintFailingAt(KeptJobPrinter& printer, int64_t k, int64_t& counted) {
  printer.kept.clear();
  printer.ended = printer.dropped = 0;
  AllocationFailAtForTests(k > 0 ? k : INT64_MAX);
  const bool ran = RunUserCommand([] {
    PrintAndExportServices().RenderOutput(
        {PrintableRect.left, PrintableRect.bottom, PrintableRect.right, PrintableRect.top}, 1,
        StepCountGet(), 0, 68);
  });
  counted = AllocationsCountedForTests();
  AllocationFailAtForTests(0);
  return ran;
}

// Memory running out at any point of a print: the job is printed whole or dropped, never a
// page drawn in part, and one box says that memory ran out.
TEST_F(EpsExportTest, APrintStoppedByMemoryPrintsNothing) {
  CreateSimPlot(0);
  KeptJobPrinter printer;
  SetOutputPrinter(&printer);
  int64_t counted = 0;
  auto print = [&](int64_t k) {
    boxes.Clear();
    return PrintFailingAt(printer, k, counted);
  };
  ASSERT_TRUE(print(0));
  const int64_t count = counted;
  const std::vector<std::string> whole = printer.kept;
  ASSERT_EQ(printer.ended, 1);
  ASSERT_GT(whole.size(), 50u);
  ASSERT_TRUE(boxes.empty()) << boxes.last().text;
  const int64_t step = std::max<int64_t>(1, count / 1500);
  for (int64_t k = 1; k <= count; k += step) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(count));
    print(k);
    EXPECT_FALSE(printer.printing);
    if (printer.kept == whole && printer.ended == 1) continue;
    EXPECT_TRUE(printer.kept.empty()) << "a page drawn in part was printed";
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_NE(boxes.last().text.find("not enough memory"), std::string::npos)
        << boxes.last().text;
    if (::testing::Test::HasFailure()) break;
  }
  SetOutputPrinter(nullptr);
}

// A plot larger than the paper, Yes answered to the print question, and memory running out at
// any point of that print: the print scale and the plot's place are as they were before it.
TEST_F(EpsExportTest, APrintAtTheScaleThatFitsStoppedByMemoryKeepsTheScaleAndThePlace) {
  Pardata[35].Default = 3.0f;
  int16_t mode = kApplyToLibrary;
  ParamsApply(std::string(1, char(35)), mode);
  CreateSimPlot(0);
  const float x1 = StepList.X[1], y1 = StepList.Y[1];
  KeptJobPrinter printer;
  SetOutputPrinter(&printer);
  int64_t counted = 0;
  auto print = [&](int64_t k) {
    boxes.Clear();  // the question is answered Yes, its default
    PrintFailingAt(printer, k, counted);
  };
  print(0);
  ASSERT_EQ(printer.ended, 1);
  ASSERT_FALSE(boxes.empty()) << "the plot fits: nothing to answer";
  const int64_t count = counted;
  const int64_t step = std::max<int64_t>(1, count / 400);
  for (int64_t k = 1; k <= count; k += step) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(count));
    print(k);
    EXPECT_FLOAT_EQ(Pardata[35].Default, 3.0f);
    EXPECT_FLOAT_EQ(StepList.X[1], x1);
    EXPECT_FLOAT_EQ(StepList.Y[1], y1);
    if (::testing::Test::HasFailure()) break;
  }
  SetOutputPrinter(nullptr);
}

namespace {

// Export pictures that only keep the busy mark (a print draws on none of them).
class BusyMarkPictures : public ExportPictures {
 public:
  Device* PictureBegin(int32_t, int32_t, double, uint32_t) override { return nullptr; }
  void PictureEnd(const std::string&, bool) override {}
  std::string PictureEncoded(const char*) override { return ""; }
  std::vector<uint8_t> PictureDib() override { return {}; }
  std::string PictureMetafile() override { return ""; }
  void ShowFrame(bool, int32_t, int32_t) override {}
  int32_t SpacePictureWidthTwips() override { return 0; }
  int32_t SpacePictureHeightTwips() override { return 0; }
  Device* MeasureDevice() override { return nullptr; }
  void SetBusy(bool on) override { busy = on; }
  bool busy = false;
};

// What a render changes of the library while it draws.
struct RendererState {
  uint32_t drawOptions;
  uint16_t outputFlags;
  Device* measure;
  Device* reference;
  int16_t epsRotated;
  int32_t outputDevice;
  bool blackOnWhite;
  std::array<uint32_t, kPaletteSize> palette;
  bool busy;
  bool operator==(const RendererState&) const = default;
};

RendererState RendererStateNow(const BusyMarkPictures& pictures) {
  return {DrawOptions,     OutputFlags,      TextMeasureDevice,  ReferenceDevice,
          EpsRotatedGet(), OutputDeviceWord, SchemeBlackOnWhite, ColorScheme.ColorPalette,
          pictures.busy};
}

}  // namespace

// Memory running out at any point of a print or an export in black on white: what the render
// changes of the library while it draws (the options, devices, flags, the colour scheme, the
// busy mark) is after it as it was before it.
TEST_F(EpsExportTest, ARenderStoppedByMemoryLeavesTheLibraryAsItWas) {
  CreateSimPlot(0);
  Pardata[56].Default = 1;  // black on white
  KeptJobPrinter printer;
  SetOutputPrinter(&printer);
  BusyMarkPictures pictures;
  SetExportPictures(&pictures);
  ScratchFolder folder;
  RecordingDevice measuring;
  struct Render {
    const char* what;
    std::function<void()> run;
  };
  auto print = [] {
    PrintAndExportServices().RenderOutput(
        {PrintableRect.left, PrintableRect.bottom, PrintableRect.right, PrintableRect.top}, 1,
        StepCountGet(), 1, kExportPrinter | kExportGdi);
  };
  const Render renders[] = {
      {"a print", print},
      // Across the upright page of the printer: the EPS rotation is set while it prints.
      {"a print across the page",
       [&] {
         const ScopedValue<float> across(Pardata[20].Default, 1.0f);
         print();
       }},
      // After prints cut short: a render that leaves its pen or font in the dropped page makes
      // this one report a program error.
      {"an EPS export",
       [&] {
         dialogs.answers.clear();
         dialogs.answers.push_back(folder.File("ab.eps"));
         ExportBySpec("EPS Disk Page ");
       }},
  };
  for (const Render& render : renders) {
    SCOPED_TRACE(render.what);
    // A state the render changes on every road: the measuring device set, PostScript drawing on.
    TextMeasureDevice = &measuring;
    DrawOptions |= kDrawOptionPostScript;
    const RendererState before = RendererStateNow(pictures);
    int64_t count = 0;
    for (int64_t k = 0; k == 0 || k <= count; ++k) {
      SCOPED_TRACE("allocation " + std::to_string(k) + " of " + std::to_string(count));
      boxes.Clear();
      AllocationFailAtForTests(k > 0 ? k : INT64_MAX);
      RunUserCommand(render.run);
      if (k == 0) count = AllocationsCountedForTests();
      AllocationFailAtForTests(0);
      if (k == 0) {
        ASSERT_TRUE(boxes.empty()) << boxes.last().text;
      }
      EXPECT_TRUE(RendererStateNow(pictures) == before);
      if (::testing::Test::HasFailure()) break;
    }
  }
  SetExportPictures(nullptr);
  SetOutputPrinter(nullptr);
}
