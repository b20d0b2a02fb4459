/*
 * Shows the printer and paper choices for a QPrinter and, on Apply, writes the chosen ones back to
 * it. The printer list starts with the current name. Each paper entry carries its QPageSize as
 * item data. The current paper is selected, and it is added at the top when it is not among the
 * standard sizes.
 */
#include "output/ui/printer_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The papers offered, the printer's own first when it is another.
constexpr QPageSize::PageSizeId kPapers[] = {
    QPageSize::A4,     QPageSize::Letter,    QPageSize::Legal, QPageSize::A3,
    QPageSize::A5,     QPageSize::B5,        QPageSize::Executive, QPageSize::Tabloid};

}  // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, const QString& printerName,
                                       QWidget* parent)
    : QDialog(parent), printer_(printer) {
  setWindowTitle("Printer Setup");
  auto* form = new QFormLayout;
  cmbPrinter = new QComboBox(this);
  cmbPrinter->addItem(printerName);
  // A system printer may be chosen instead of another system printer; the PDF-file printer
  // stays what it is.
  if (printer.outputFormat() == QPrinter::NativeFormat)
    for (const QString& name : QPrinterInfo::availablePrinterNames())
      if (name != printerName) cmbPrinter->addItem(name);
  // With only the current printer listed there is nothing to choose, so the box is disabled.
  cmbPrinter->setEnabled(cmbPrinter->count() > 1);
  form->addRow("&Printer:", cmbPrinter);
  cmbPaper = new QComboBox(this);
  const QPageSize current = printer.pageLayout().pageSize();
  bool listed = false;
  for (const QPageSize::PageSizeId id : kPapers) listed = listed || current.id() == id;
  // A paper outside kPapers is offered first, so that the current choice can be kept.
  if (!listed) cmbPaper->addItem(current.name(), QVariant::fromValue(current));
  for (const QPageSize::PageSizeId id : kPapers) {
    const QPageSize size(id);
    cmbPaper->addItem(size.name(), QVariant::fromValue(size));
  }
  // Each equivalent entry takes the selection in turn, so the last match wins.
  for (int i = 0; i < cmbPaper->count(); ++i)
    if (cmbPaper->itemData(i).value<QPageSize>().isEquivalentTo(current)) cmbPaper->setCurrentIndex(i);
  form->addRow("Pa&per:", cmbPaper);
  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

bool PrinterSetupDialog::Apply() {
  bool changed = false;
  const QString name = cmbPrinter->currentText();
  // Entry 0 is the current printer, so only a later entry can change the printer name.
  if (cmbPrinter->currentIndex() > 0 && name != printer_.printerName()) {
    printer_.setPrinterName(name);
    changed = true;
  }
  const QPageSize paper = cmbPaper->currentData().value<QPageSize>();
  // An invalid paper, or one equivalent to the current size, leaves the page size as it is.
  if (paper.isValid() && !paper.isEquivalentTo(printer_.pageLayout().pageSize())) {
    printer_.setPageSize(paper);
    changed = true;
  }
  return changed;
}
