/*
 * Checks the label text built from a "|"-separated field list, with the whole string compared,
 * trailing spaces included. The fixture fixes the clock, the scale value and the file name so that
 * every field's text is known in advance. TearDown clears the file name and line-fit globals again
 * so that they do not leak into other tests.
 */
#include <gtest/gtest.h>

#include "drawlib/pardata.h"
#include "engine/engine_globals.h"
#include "output/bottom_label.h"
#include "platform/clock.h"
#include "tests/output/output_fixture.h"

namespace {

class BottomLabelTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    // A fixed clock makes the date and time fields predictable; tm_mon counts from zero, so 2
    // prints as month 03.
    SetClock([] {
      std::tm t{};
      t.tm_year = 2024 - 1900;
      t.tm_mon = 2;
      t.tm_mday = 7;
      t.tm_hour = 9;
      t.tm_min = 5;
      t.tm_sec = 30;
      return t;
    });
    // This value is what the label shows as "Scale: 0.70".
    Pardata[35].Default = 0.7f;
    gFinm = "/data/spectra/ab.nts";
    gLineFit = 1;
  }
  void TearDown() override {
    gFinm.clear();
    gLineFit = 0;
    OutputTest::TearDown();
  }
};

TEST_F(BottomLabelTest, FieldListsGiveTheirTexts) {
  struct Case {
    const char* fields;
    const char* text;
  };
  const Case cases[] = {
      {"NotSpecified", "VIREO /data/spectra/ab.nts 03-07-2024 Scale: 0.70"},
      {"Date|Time|", "VIREO 03-07-2024 09:05:30 "},
      {"Filename|Print Scale|", "VIREO ab.nts Scale: 0.70 "},
      // The full path is printed even after a "Filename" field.
      {"Filename|Filename and Path|", "VIREO ab.nts /data/spectra/ab.nts "},
      {"Page Number|", "VIREO "},
      {"Unknown|Date|", "VIREO 03-07-2024 "},
  };
  for (const Case& c : cases) EXPECT_EQ(BottomLabelText(c.fields), c.text) << c.fields;
}

TEST_F(BottomLabelTest, SettingsGiveTheListAndASimulationHasNoFileName) {
  gLineFit = 0;
  gSimType = 3;
  // With line fit off and a simulation type set, the file name field prints empty, which leaves
  // two spaces after "VIREO".
  EXPECT_EQ(BottomLabelText(""), "VIREO  03-07-2024 Scale: 0.70");
  WriteSettings("[ExportButtons]\r\nDrawingName=Time|\r\n");
  // Once the settings hold a DrawingName list, an empty argument takes that list instead of the
  // default fields.
  EXPECT_EQ(BottomLabelText(""), "VIREO 09:05:30 ");
  gSimType = 0;
}

}  // namespace
