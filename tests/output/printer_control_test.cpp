#include "output/printer_control.h"

#include <gtest/gtest.h>

#include "drawlib/printer_interface.h"
#include "drawlib/util/error_location.h"
#include "output/output_printer.h"
#include "tests/output/output_fixture.h"

namespace {

using PrinterControlTest = OutputTest;

// The ready flag stays 0, so the set-up always does its work: without a printer it gives the
// sizes of a 600-dpi Letter page (8.5 x 11 inches, 1440 twips an inch, 0.7089947 world units a
// twip) and no handle.
TEST_F(PrinterControlTest, SetupWorksWhileTheReadyFlagIsClear) {
  SetOutputPrinter(nullptr);
  EXPECT_EQ(PrinterReadyFlag(), 0);
  PrinterPage = {};
  int16_t options = 35;
  EXPECT_EQ(PrinterSetupRun(options), 0);
  EXPECT_EQ(ErrorLocation, 7210);
  EXPECT_EQ(PrinterPage.paperWidth, 8678);    // 12240 twips
  EXPECT_EQ(PrinterPage.paperHeight, 11230);  // 15840 twips
  EXPECT_EQ(PrinterPage.printableWidth, PrinterPage.paperWidth);
  EXPECT_EQ(PrinterReadyFlag(), 0);
}

}  // namespace
