// The program's one printer: the default system printer, or with none a PDF-file printer named
// "PDF file" (600 dpi, on the system's paper until the print setup chooses another). The PDF
// file's name is asked for when a print job starts; the job writes a private file in the
// temporary folder, whose text is saved atomically over the chosen file when the job ends.
#pragma once

#include <QPrinter>
#include <memory>
#include <string>

#include "output/output_printer.h"

class QtPainterDevice;

class QtOutputPrinter final : public OutputPrinter {
 public:
  // With `forcePdf` the PDF-file printer is used even when a system printer exists (tests).
  explicit QtOutputPrinter(bool forcePdf = false);
  ~QtOutputPrinter() override;

  int32_t DpiX() override;
  int32_t DpiY() override;
  GdiSize PrintableSize() override;
  GdiSize PaperSize() override;
  void SetOrientation(int16_t orientation) override;
  std::string DeviceName() override;
  bool BeginDocument() override;
  bool EndDocument() override;
  void AbortDocument() override;
  bool Printing() override { return device_ != nullptr; }
  Device* PageDevice(bool rotated) override;
  FileFailure LastFileFailure() override { return failure_; }

  QPrinter& printer() { return *printer_; }

 private:
  void RemoveJobFile();

  std::unique_ptr<QPrinter> printer_;
  bool pdf_ = false;
  std::unique_ptr<QtPainterDevice> device_;
  bool rotated_ = false;
  std::string target_;   // the chosen PDF file (a program path)
  std::string jobFile_;  // where the job writes until it ends (native)
  // Said once, at the first print: the system names a paper not known here, and which is used.
  std::string paperNote_;
  FileFailure failure_;
};
