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
  const Case cases[] = {
      {2, 2, true}, {2, 15, false}, {9, 15, false}, {9, 18, false}, {2, 33, false}};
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

// Line numbers of one and two digits beside frequencies of three to five digits, and
// intensities of one to three: pdftotext reads each number, frequency and intensity as words of
// their own, well apart, at print scale 0.7 and 1.
TEST_F(FrequencyTableOnPaper, EveryCellStandsApartFromItsNeighbours) {
  const float freqs[] = {2255.82f, 2250.31f, 103.71f,  12255.82f, 2249.5f,  2248.0f,
                         2247.25f, 2246.0f,  2250.31f, 2245.5f,   14000.25f};
  const float intensities[] = {1, 0.35f, 12.5f, 150.25f, 1, 2, 1, 1, 0.5f, 1, 999.99f};
  Calculate(2);
  RedimLineList(int(std::size(freqs)));
  gNumLines = int16_t(std::size(freqs));
  for (std::size_t l = 1; l <= std::size(freqs); ++l)
    gLineFreq[l] = freqs[l - 1], gLineInt[l] = intensities[l - 1];
  for (const float scale : {0.7f, 1.0f}) {
    SCOPED_TRACE(::testing::Message() << "print scale " << scale);
    Plot(QPageSize::A4, false, scale, 0);
    const std::vector<PdfWord> words =
        PdfWords(PrintToPdf("numbers" + std::to_string(int(scale * 10))));
    // The word `text` nearest `from` on its line, left of it (or right of it).
    auto nearest = [&](const PdfWord& from, const std::string& text, bool left) {
      const PdfWord* found = nullptr;
      for (const PdfWord& w : words)
        if (w.text == text && std::abs(w.yMin - from.yMin) < 1 &&
            (left ? w.xMax <= from.xMin + 1 : w.xMin >= from.xMax - 1) &&
            (!found || (left ? w.xMax > found->xMax : w.xMin < found->xMin)))
          found = &w;
      return found;
    };
    for (std::size_t l = 1; l <= std::size(freqs); ++l) {
      const std::string number = std::to_string(l),
                        freq = CommaToPoint(Format(freqs[l - 1], "0.00")),
                        intensity = CommaToPoint(Format(intensities[l - 1], "0.00"));
      SCOPED_TRACE("line " + number + " at " + freq + ", " + intensity);
      // The frequency's word with the number's word on its left and the intensity's on its right.
      const PdfWord *numberWord = nullptr, *freqWord = nullptr, *intensityWord = nullptr;
      for (const PdfWord& w : words)
        if (w.text == freq)
          if (const PdfWord* n = nearest(w, number, true);
              n && (!numberWord || n->xMax > numberWord->xMax))
            numberWord = n, freqWord = &w, intensityWord = nearest(w, intensity, false);
      ASSERT_NE(freqWord, nullptr) << "the number and the frequency are not two words";
      ASSERT_NE(intensityWord, nullptr) << "the frequency and the intensity are not two words";
      EXPECT_GE((freqWord->xMin - numberWord->xMax) * 25.4 / 72, 1.5 * scale);
      EXPECT_GE((intensityWord->xMin - freqWord->xMax) * 25.4 / 72, 1.0 * scale);
    }
  }
}

}  // namespace
