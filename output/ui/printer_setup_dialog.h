// "Printer Setup" of the print preview: the printer to print on and its paper. OK applies
// them to the program's printer; nothing is printed here and no file is asked for (the PDF-file
// printer asks for its file when a print starts).
#pragma once

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QPrinter;

class PrinterSetupDialog final : public QDialog {
  Q_OBJECT

 public:
  PrinterSetupDialog(QPrinter& printer, const QString& printerName, QWidget* parent);

  QComboBox* cmbPrinter = nullptr;
  QComboBox* cmbPaper = nullptr;
  QDialogButtonBox* buttons = nullptr;

  // The choices put on the printer; true when something changed.
  bool Apply();

 private:
  QPrinter& printer_;
};
