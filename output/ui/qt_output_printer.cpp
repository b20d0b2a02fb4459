#include "output/ui/qt_output_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "documents/file_dialog.h"
#include "output/ui/preview_printer.h"
#include "platform/atomic_file.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/put_back.h"
#include "platform/system_paper.h"
#include "platform/ui/gdi/qt_painter_device.h"

namespace {

constexpr int kPdfDpi = 600;

}  // namespace

QtOutputPrinter::QtOutputPrinter(bool forcePdf) {
  const QPrinterInfo system = QPrinterInfo::defaultPrinter();
  if (!forcePdf && !system.isNull()) {
    printer_ = std::make_unique<QPrinter>(system, QPrinter::HighResolution);
  } else {
    pdf_ = true;
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setResolution(kPdfDpi);
    // The system's paper (a standard size where it is one); the print setup offers the others.
    const SystemPaperFound found = FindSystemPaper();
    const PaperMm& paper = found.paper;
    paperNote_ = found.unknownNote;
    printer_->setPageSize(
        QPageSize(QSizeF(paper.width, paper.height), QPageSize::Millimeter, QString(),
                  QPageSize::FuzzyMatch));
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer_->setPrinterName(QString());
  }
}

QtOutputPrinter::~QtOutputPrinter() {
  if (device_) EndDocument();
}

int32_t QtOutputPrinter::DpiX() { return printer_->resolution(); }
int32_t QtOutputPrinter::DpiY() { return printer_->resolution(); }

GdiSize QtOutputPrinter::PrintableSize() {
  const QRect r = printer_->pageLayout().paintRectPixels(printer_->resolution());
  return {r.width(), r.height()};
}

GdiSize QtOutputPrinter::PaperSize() {
  const QRect r = printer_->pageLayout().fullRectPixels(printer_->resolution());
  return {r.width(), r.height()};
}

void QtOutputPrinter::SetOrientation(int16_t orientation) {
  if (device_) return;  // not while a page is drawn
  printer_->setPageOrientation(orientation == kOrientationLandscape ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
}

std::string QtOutputPrinter::DeviceName() {
  return pdf_ ? std::string(kPdfFilePrinterName) : printer_->printerName().toStdString();
}

bool QtOutputPrinter::BeginDocument() {
  if (device_) return true;
  failure_ = {};
  if (pdf_) {
    target_.clear();
    if (!paperNote_.empty()) {
      MsgBox(paperNote_, vbInformation, "Print");
      paperNote_.clear();
    }
    const std::string chosen =
        FileDialog("Print to PDF File", "", "", "PDF files (*.pdf)|*.pdf|All Files (*.*)|*.*",
                   kOfnOverwritePrompt, 34, "pdf");
    if (chosen.empty()) return false;
    target_ = chosen;
    // The job writes a private file of its own; only its complete text is saved over the
    // chosen file, by the atomic writer (write protection, links, the old file on failure).
    std::string pattern = PathJoin(TempFolder(), ".kavo71-print.XXXXXX");
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    jobFile_ = pattern;
    printer_->setOutputFileName(QString::fromStdString(jobFile_));
  }
  device_ = std::make_unique<QtPainterDevice>(printer_.get());
  if (!device_->painter().isActive()) {
    device_.reset();
    RemoveJobFile();
    return false;
  }
  rotated_ = false;
  return true;
}

void QtOutputPrinter::RemoveJobFile() {
  if (!jobFile_.empty()) ::unlink(jobFile_.c_str());
  jobFile_.clear();
}

Device* QtOutputPrinter::PageDevice(bool rotated) {
  if (!device_) return nullptr;
  if (rotated && !rotated_) {
    // The drawing was laid out for the other orientation: turn it onto the page.
    const QRect page = printer_->pageLayout().paintRectPixels(printer_->resolution());
    device_->painter().translate(page.width(), 0);
    device_->painter().rotate(90);
    rotated_ = true;
  }
  return device_.get();
}

void QtOutputPrinter::AbortDocument() {
  if (!device_) return;
  printer_->abort();
  device_->painter().end();
  device_.reset();
  RemoveJobFile();  // the PDF file is not written, an old one at the chosen name is kept
}

bool QtOutputPrinter::EndDocument() {
  if (!device_) return true;
  const bool ended = device_->painter().end();
  device_.reset();
  if (!pdf_) return ended;
  // Cut short (memory running out), the job's own file goes and the chosen one is not written.
  OnUnwind removeJob([this] { RemoveJobFile(); });
  const std::optional<std::string> bytes =
      ended ? ReadNativeFileBytes(jobFile_) : std::optional<std::string>();
  RemoveJobFile();
  if (!bytes || bytes->empty()) {
    failure_ = {target_, EIO, "The PDF text could not be made."};
    return false;
  }
  std::string reason;
  if (!WriteFileAtomic(target_, *bytes, &reason)) {
    failure_ = {target_, errno, reason};
    return false;
  }
  return true;
}
