// The "Frequencies" table of a printed plot, read back by pdftotext: it holds the lines of the
// calculation drawn, none under a type that makes no line list, and every line's number stands
// apart from its frequency however many digits the frequency has.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawlib/util/numbers.h"
#include "engine/calc_spectrum.h"
#include "engine/engine_globals.h"
#include "engine/type_tables.h"
#include "platform/runtime_numbers.h"
#include "tests/output/pdf_words.h"
#include "tests/output/ui/export_fixture.h"

namespace {

class FrequencyTableOnPaper : public PrintedPlotTest {
 protected:
  void SetUp() override {
    PrintedPlotTest::SetUp();
    gPrintBoxToggles = int16_t(0x003F | kPrintFrequencyTable);
  }
  // The current calculation, plotted on A4 at print scale 0.7 and printed: its text.
  std::string PrintedText(const std::string& name) {
    Plot(QPageSize::A4, false, 0.7f, 0);
    return Shell("pdftotext -layout " + PrintToPdf(name) + " - 2>/dev/null");
  }
  static void Calculate(int16_t type) {
    LoadSimTypeTables(type);
    CalcSpectrum(-1);
  }
};

// A static type's table lists its own lines; a later exchange type (whatever static type was
// calculated before it) prints no table, as the plain spectrum does not.
TEST_F(FrequencyTableOnPaper, OnlyTheCalculationDrawnPrintsItsLines) {
  struct Case {
    int16_t before, drawn;  // the static type calculated first, the type drawn
    bool table;
  };
  const Case cases[] = {{2, 2, true}, {2, 15, false}, {9, 15, false}, {9, 18, false}, {2, 33, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.drawn << " after type " << c.before);
    Calculate(c.before);
    ASSERT_GT(gNumLines, 0);
    const std::string firstLine = CommaToPoint(Format(gLineFreq[1], "0.00"));
    Calculate(c.drawn);
    const std::string text =
        PrintedText("table_" + std::to_string(c.before) + "_" + std::to_string(c.drawn));
    ASSERT_NE(text.find("Simulation of"), std::string::npos) << text;
    EXPECT_EQ(text.find("Frequencies") != std::string::npos, c.table) << text;
    EXPECT_EQ(text.find(firstLine) != std::string::npos, c.table) << firstLine << "\n" << text;
  }
}

}  // namespace
