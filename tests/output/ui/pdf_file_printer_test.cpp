// The PDF-file printer saves its file as every other writer does: write protection honoured
// (the superuser too), links written through, nothing but the chosen file touched, and the old
// file kept, with the reason said, when the save fails. Read back by pdfinfo (poppler).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "output/output_printer.h"
#include "output/output_registration.h"
#include "output/output_services.h"
#include "output/render_output.h"
#include "output/ui/qt_output_printer.h"
#include "platform/atomic_file.h"
#include "platform/atomic_file_seam.h"
#include "tests/output/output_fixture.h"
#include "tests/output/reader_tools.h"
#include "tests/support/env_var.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

bool IsPdf(const std::string& path) {
  return ReadFileHead(path, 5).value_or("") == "%PDF-";
}

class PdfFilePrinter : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    OutputServicesRegister();
    SetOutputPrinter(&printer_);
    MakeDrawing();
    fs::create_directory(jobs_);
  }
  void TearDown() override {
    SetOutputPrinter(nullptr);
    OutputTest::TearDown();
  }
  // Prints the drawing onto the file the save dialog is answered with.
  void PrintOnto(const std::string& file) {
    dialogs.answers.push_back(file);
    boxes.Clear();
    Output().RenderOutput({PrintableRect.left, PrintableRect.bottom, PrintableRect.right,
                           PrintableRect.top},
                          1, StepCountGet(), 0, 68);
  }

  ScratchFolder folder_;
  // The printer's own job files go to the temporary folder: one the tests look into.
  const std::string jobs_ = folder_.File("temp");
  EnvVar temp_{"TEMP", jobs_.c_str()};
  QtOutputPrinter printer_{true};
};

// A name typed without an extension is saved with ".pdf", so the file shows under the dialog's
// filter; a name with an extension is saved as typed.
TEST_F(PdfFilePrinter, ANameWithoutAnExtensionIsSavedAsPdf) {
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {{"page", "page.pdf"}, {"page.pdf", "page.pdf"}, {"Scan.PDF", "Scan.PDF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    PrintOnto(folder_.File(c.typed));
    EXPECT_EQ(boxes.count(), 0u) << boxes.last().text;
    EXPECT_TRUE(IsPdf(folder_.File(c.saved)));
    ASSERT_FALSE(dialogs.requests.empty());
    EXPECT_EQ(dialogs.requests.back().defaultExtension, "pdf");
  }
  EXPECT_EQ(Names(folder_.path()), (std::vector<std::string>{"Scan.PDF", "page.pdf", "temp"}));
}

// Existing files as the user left them: a write-protected one is refused, whoever prints (the
// superuser too, as the EPS export refuses it) and keeps its bytes and mode; a writable one is
// replaced and keeps its mode. Nothing else in the folder is touched, a file named like the
// printer's old fixed temporary name neither, and no job file is left behind.
TEST_F(PdfFilePrinter, ExistingFilesAreReplacedOnlyWhenTheUserMayWriteThem) {
  const struct {
    mode_t mode;
    bool replaced;
  } cases[] = {{0444, false}, {0400, false}, {0640, true}, {0600, true}};
  const std::string bystander = folder_.File(".page.pdf.printing");
  ASSERT_TRUE(WriteFileAtomic(bystander, "the user's own"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string page = folder_.File("page.pdf");
    fs::remove(page);
    ASSERT_TRUE(WriteFileAtomic(page, "old page"));
    ASSERT_EQ(::chmod(page.c_str(), c.mode), 0);
    PrintOnto(page);
    EXPECT_EQ(ModeOf(page), c.mode);
    if (c.replaced) {
      EXPECT_TRUE(IsPdf(page));
      EXPECT_EQ(boxes.count(), 0u) << boxes.last().text;
    } else {
      EXPECT_EQ(ReadFileBytes(page), "old page");
      ASSERT_EQ(boxes.count(), 1u);
      EXPECT_EQ(boxes.last().text.rfind("The print job could not be completed. Permission "
                                        "Denied. Write Protected disk?",
                                        0),
                0u)
          << boxes.last().text;
    }
    EXPECT_EQ(Names(folder_.path()),
              (std::vector<std::string>{".page.pdf.printing", "page.pdf", "temp"}));
    EXPECT_TRUE(Names(jobs_).empty());
  }
  EXPECT_EQ(ReadFileBytes(bystander), "the user's own");
}

// A link is written through: the link stays, the file it names gets the page (also when that
// file does not exist yet); a write-protected file behind a link is refused as well.
TEST_F(PdfFilePrinter, LinksAreWrittenThroughAndStayLinks) {
  const std::string real = folder_.File("real.pdf"), link = folder_.File("link.pdf");
  fs::create_symlink("real.pdf", link);
  PrintOnto(link);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(IsPdf(real));
  const std::string info = Shell("pdfinfo " + link);
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;

  ASSERT_TRUE(WriteFileAtomic(real, "old page"));
  ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
  PrintOnto(link);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(real), "old page");
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_NE(boxes.last().text.find("Permission Denied"), std::string::npos) << boxes.last().text;
}

// The page reaches the disk before it replaces the old file: a failing flush, close or rename
// keeps the old file, leaves no temporary file, and the box says why.
TEST_F(PdfFilePrinter, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  const struct {
    AtomicWriteStep step;
    int err;
    const char* says;
  } cases[] = {
      {AtomicWriteStep::kOpen, ENOSPC, "Disk Full, * "},
      {AtomicWriteStep::kSync, EIO, ""},
      {AtomicWriteStep::kSync, ENOSPC, "Disk Full, * "},
      {AtomicWriteStep::kRename, EIO, ""},
  };
  const std::string page = folder_.File("page.pdf");
  ASSERT_TRUE(WriteFileAtomic(page, "old page"));
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.step));
    AtomicWriteStepErrorForTests(c.step, c.err);
    PrintOnto(page);
    AtomicWriteStepErrorForTests(c.step, 0);
    EXPECT_EQ(ReadFileBytes(page), "old page");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text.rfind("The print job could not be completed. ", 0), 0u)
        << boxes.last().text;
    EXPECT_NE(boxes.last().text.find(c.says), std::string::npos) << boxes.last().text;
    EXPECT_EQ(Names(folder_.path()), (std::vector<std::string>{"page.pdf", "temp"}));
    EXPECT_TRUE(Names(jobs_).empty());
  }
  // Once the disk works again, the same print replaces it.
  PrintOnto(page);
  EXPECT_TRUE(IsPdf(page));
}

// A job dropped half-way (the print failed) writes nothing: the old file at the chosen name
// stays, and the job's own file goes.
TEST_F(PdfFilePrinter, ADroppedJobWritesNoFile) {
  const std::string page = folder_.File("page.pdf");
  ASSERT_TRUE(WriteFileAtomic(page, "old page"));
  dialogs.answers.push_back(page);
  ASSERT_TRUE(printer_.BeginDocument());
  Device* dc = printer_.PageDevice(false);
  ASSERT_NE(dc, nullptr);
  dc->MoveTo(100, 100);
  dc->LineTo(2000, 1500);
  printer_.AbortDocument();
  EXPECT_FALSE(printer_.Printing());
  EXPECT_EQ(ReadFileBytes(page), "old page");
  EXPECT_EQ(Names(folder_.path()), (std::vector<std::string>{"page.pdf", "temp"}));
  EXPECT_TRUE(Names(jobs_).empty());
}

}  // namespace
