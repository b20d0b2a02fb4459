// Windows metafiles carry the layout's character advances: the AB plot with a plain, a
// marked-up and a Greek (Symbol) title, exported as WMF-S and WMF-P. Every text record gives the
// advance of each of its characters, each run of the title starts where the run before it ends
// by those advances, and libwmf (wmf2svg) draws every letter of the title where the advances put
// it, so that no reader lays a run out with its own widths into the next one.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "documents/plot_document.h"
#include "engine/engine_globals.h"
#include "platform/byte_reader.h"
#include "tests/output/ui/export_fixture.h"
#include "tests/support/svg_texts.h"

namespace {

// A text record of the metafile: its reference point, its characters and their advances.
struct TextRecord {
  int x = 0, y = 0;
  std::string text;
  std::vector<int> dx;
  bool extended = false;  // META_EXTTEXTOUT (else META_TEXTOUT)
};

// The text records of a placeable metafile, read record by record.
std::vector<TextRecord> TextRecords(const std::string& bytes) {
  ByteReader in({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  std::vector<TextRecord> texts;
  const size_t start = 22 + 2 * size_t(in.U16(22 + 2));  // after both headers
  for (size_t at = start; at + 6 <= bytes.size();) {
    const size_t size = 2 * size_t(in.U32(at));
    const uint16_t function = in.U16(at + 4);
    if (size < 6 || function == 0) break;
    const size_t p = at + 6;  // the parameters
    if (function == 0x0A32) {
      TextRecord t;
      t.extended = true;
      t.y = in.I16(p);
      t.x = in.I16(p + 2);
      const size_t n = size_t(in.U16(p + 4));
      const uint16_t options = in.U16(p + 6);
      const size_t textAt = p + 8 + ((options & 6) ? 8 : 0);
      t.text = in.Bytes(textAt, n);
      const size_t dxAt = textAt + (n + 1) / 2 * 2;
      if (dxAt + 2 * n <= at + size)
        for (size_t i = 0; i < n; ++i) t.dx.push_back(in.I16(dxAt + 2 * i));
      texts.push_back(t);
    } else if (function == 0x0521) {
      TextRecord t;
      const size_t n = size_t(in.U16(p));
      t.text = in.Bytes(p + 2, n);
      t.y = in.I16(p + 2 + (n + 1) / 2 * 2);
      t.x = in.I16(p + 4 + (n + 1) / 2 * 2);
      texts.push_back(t);
    }
    at += size;
  }
  EXPECT_TRUE(in.ok());
  return texts;
}

class WmfTextRuns : public PlotExportTest {
 protected:
  void SetUp() override {
    PlotExportTest::SetUp();
    SetPlotClock([] {
      std::tm t{};
      t.tm_year = 126, t.tm_mon = 0, t.tm_mday = 2, t.tm_hour = 3, t.tm_min = 4, t.tm_sec = 5;
      return t;
    });
    CalculateAbSimulation();
    gPrintBoxToggles = 0x003F;  // axis, captions, title, box
  }
  void TearDown() override {
    SetPlotClock(nullptr);
    PlotExportTest::TearDown();
  }
};

TEST_F(WmfTextRuns, EveryRunCarriesItsAdvancesAndTheNextRunStartsWhereTheyEnd) {
  const struct {
    const char* what;
    const char* caption;
    std::string shown;  // the title's characters as its runs hold them
  } titles[] = {
      {"plain", "AB", "Simulation of AB (01-02-2026, 03:04:05)"},
      {"marked-up", "2026/J|a|b ~1~3C", "Simulation of 2026/Jab 13C (01-02-2026, 03:04:05)"},
      {"Symbol", "^a^b ^d", "Simulation of ab d (01-02-2026, 03:04:05)"},
  };
  for (const auto& title : titles) {
    gSimTypes[2].Caption = title.caption;
    for (const char* spec : {"WMF-S Disk Draw", "WMF-P Disk Draw"}) {
      SCOPED_TRACE(std::string(title.what) + " title, " + spec);
      CreateSimPlot(0);
      const std::string path = Export(spec, "plot.wmf");
      const std::vector<TextRecord> records = TextRecords(Slurp(path));
      ASSERT_FALSE(records.empty());
      for (const TextRecord& r : records) {
        if (r.text.size() < 2) continue;
        EXPECT_TRUE(r.extended) << r.text;
        EXPECT_EQ(r.dx.size(), r.text.size()) << r.text;
      }

      // The title's runs: from the record that starts it until its characters are complete.
      size_t first = 0;
      while (first < records.size() && records[first].text.rfind("Simulation of", 0) != 0)
        ++first;
      ASSERT_LT(first, records.size());
      std::string shown;
      size_t last = first;
      for (; last < records.size() && shown.size() < title.shown.size(); ++last)
        shown += records[last].text;
      ASSERT_EQ(shown, title.shown);
      ASSERT_GT(last - first, title.what == std::string("plain") ? 0u : 2u);
      std::vector<int> letterX;  // where the advances put each of the title's characters
      for (size_t i = first; i < last; ++i) {
        const TextRecord& r = records[i];
        ASSERT_EQ(r.dx.size(), r.text.size()) << r.text;
        int x = r.x;
        for (const int d : r.dx) {
          letterX.push_back(x);
          x += d;
        }
        if (i + 1 < last) {
          EXPECT_EQ(x, records[i + 1].x) << r.text << " | " << records[i + 1].text;
        }
      }

      // libwmf draws the title letter by letter at those points (on its own scale).
      const std::string svgPath = folder_.File("plot.svg");
      Shell("wmf2svg -o " + svgPath + " " + path);
      const std::vector<SvgText> elements = SvgTextElements(Slurp(svgPath));
      size_t at = 0;
      while (at < elements.size() && elements[at].text != "S") ++at;
      ASSERT_LE(at + letterX.size(), elements.size()) << "no title in wmf2svg's picture";
      const double x0 = elements[at].x, x1 = elements[at + letterX.size() - 1].x;
      const double scale = (x1 - x0) / (letterX.back() - letterX.front());
      ASSERT_GT(scale, 0);
      for (size_t k = 0; k < letterX.size(); ++k)
        EXPECT_NEAR(elements[at + k].x, x0 + (letterX[k] - letterX.front()) * scale, 0.05)
            << "letter " << k << " of the title";
    }
  }
}

}  // namespace
