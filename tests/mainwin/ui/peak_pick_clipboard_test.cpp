// A peak list copied to the clipboard with any line ends is imported as the peak-list type.
#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "documents/spec_record.h"
#include "engine/engine_globals.h"
#include "engine/sim_type_traits.h"
#include "mainwin/peak_pick_import.h"
#include "platform/ui/clipboard_read.h"
#include "tests/support/process_state.h"

namespace {

// Each line-end style is tried in turn; gSimType starts at 9 so the test can see the import switch
// it. The Hz and ppm columns fix the field: 2000.00 Hz at 5.000 ppm gives 2000 / 5 = 400 MHz, and
// intensities 500 and 1000 are read back as 0.5 and 1.0.
TEST(PeakPickClipboardTest, APastedListGivesThePeakListType) {
  ResetProcessState();
  gSimType = 9;
  for (const char* ends : {"\n", "\r\n", "\r"}) {
    const QString eol = QString::fromLatin1(ends);
    QGuiApplication::clipboard()->setText("Hz        ppm     Int." + eol + "2000.00   5.000    500" +
                                          eol + "1996.00   4.990   1000" + eol);
    const std::string text = ClipboardTextCrLf();
    // A "\n\r" pair would mean bare CR or LF ends were joined wrongly into CRLF.
    EXPECT_EQ(text.find("\n\r"), std::string::npos);
    EXPECT_EQ(PeakPickImport(text), -1);
    EXPECT_EQ(gSimType, kPeakListType);
    ASSERT_EQ(gNumLines, 2);
    EXPECT_FLOAT_EQ(gLineFreq[1], 2000.0f);
    EXPECT_FLOAT_EQ(gLineInt[1], 0.5f);
    EXPECT_FLOAT_EQ(gLineInt[2], 1.0f);
    EXPECT_FLOAT_EQ(gSpec.MHz, 400.0f);
  }
  // The import changed process-wide globals, so they are reset to keep them out of later tests.
  ResetProcessState();
}

}  // namespace
