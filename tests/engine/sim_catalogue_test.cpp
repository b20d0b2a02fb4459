/*
 * Checks each simulation type's set-up against the expected catalogue table, then the edge cases
 * of set-up, clamping and key filtering. Each catalogue entry stores its parameters in a compact
 * row notation that ParseRows reads, with tooltips that ParseTips reads. ExpectKind then adds the
 * limits, tooltip and, for widths, the starting value that each parameter's kind implies. The
 * tests run on the engine fixture, so the recording window's panel size and a fresh settings file
 * decide the row bits and the limits.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "engine/sim_catalogue.h"
#include "engine/sim_type_traits.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/expected_catalogue.h"

namespace {

// Expected state of one parameter; ownLimits marks a row that gave its own [min..max], which kinds
// without built-in limits keep.
struct ExpectedPar {
  int index = 0;
  std::string name;
  float value = 0;
  int32_t flags = 0;
  bool ownLimits = false;
  float min = 0;
  float max = 0;
};

// Reads the row notation: index "name" default kinds [min..max], rows separated by "; ".
std::vector<ExpectedPar> ParseRows(const std::string& text) {
  // Flag bits for the kind letters; the low shift bits 0x1-0xF are not listed here because they
  // are written as "S" plus a number.
  static const std::map<std::string, int32_t> kKinds = {
      {"H", 0x40}, {"C", 0x80}, {"W", 0x100}, {"SW", 0x200}, {"OF", 0x400},
      {"J", 0x800}, {"I", 0x10}, {"A", 0x1000}, {"M", 0x2000}};
  std::vector<ExpectedPar> rows;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("; ", at);
    if (end == std::string::npos) end = text.size();
    const std::string row = text.substr(at, end - at);
    // Skips the two characters of "; "; after the last row this passes the end of the text and
    // stops the loop.
    at = end + 2;
    ExpectedPar p;
    const size_t q1 = row.find('"');
    const size_t q2 = row.find('"', q1 + 1);
    // The index is the text before the first quote and the name is the text between the quotes, so
    // names may hold spaces. For example, `1 "  #A" 2 I+S1` gives index 1, name "  #A", default 2
    // and flags 0x10|1.
    p.index = std::stoi(row.substr(0, q1));
    p.name = row.substr(q1 + 1, q2 - q1 - 1);
    std::istringstream rest(row.substr(q2 + 1));
    std::string word;
    rest >> word;
    p.value = std::stof(word);
    while (rest >> word) {
      if (word[0] == '[') {
        const size_t dots = word.find("..");
        p.ownLimits = true;
        p.min = std::stof(word.substr(1, dots - 1));
        // For "[0..8]", dots is 2, min is substr(1, 1) = "0" and max is substr(4, 6-2-3 = 1) =
        // "8"; the count leaves out the closing bracket.
        p.max = std::stof(word.substr(dots + 2, word.size() - dots - 3));
        continue;
      }
      std::istringstream kinds(word);
      std::string kind;
      while (std::getline(kinds, kind, '+')) {
        // "S" followed by a digit adds its number directly as the shift bits, while "SW" (spectrum
        // width) has no digit after the S and is looked up in kKinds.
        if (kind[0] == 'S' && kind.size() > 1 && std::isdigit(static_cast<unsigned char>(kind[1]))) {
          p.flags |= std::stoi(kind.substr(1));
        } else {
          p.flags |= kKinds.at(kind);
        }
      }
    }
    rows.push_back(p);
  }
  return rows;
}

// Reads "name=tip" items separated by '|'; a name given twice keeps its last tip.
std::map<std::string, std::string> ParseTips(const std::string& text) {
  std::map<std::string, std::string> tips;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, '|')) {
    const size_t eq = item.find('=');
    tips[item.substr(0, eq)] = item.substr(eq + 1);
  }
  return tips;
}

// Stored names are exactly 12 characters: shorter ones are padded with spaces and longer ones cut.
std::string Padded(std::string name) {
  name.resize(12, ' ');
  return name;
}

// Limits and default tooltip of a parameter's kind with the built-in "Kavo MinMax" limits.
void ExpectKind(int type, ExpectedPar& p, std::string& tip) {
  auto set = [&](float min, float max, const char* kindTip) {
    p.min = min;
    p.max = max;
    if (tip.empty()) tip = kindTip;
  };
  // The order of these tests matters, because a parameter with several kind bits gets only the
  // first kind matched. Shift bits take precedence over offset, then spectrum width, then line
  // width, then coupling, then centre. Kinds not listed keep the row's own limits.
  if (p.flags & 0xF) {
    set(-500000, 500000, "Chemical shift (Hz) of nucleus");
  } else if (p.flags & 0x400) {
    set(type == 0 ? 0 : -800000, 800000,
        "Offset (Hz) of the right edge of displayed spectrum from right edge of full spectrum");
  } else if (p.flags & 0x200) {
    set(5, 1000000, "Width (Hz) of the displayed spectrum");
  } else if (p.flags & 0x100) {
    // Every line width starts at 0.5 Hz, whatever default its row gives.
    p.value = 0.5f;
    set(0.1f, 60000, "Width at half-height (Hz) of the signal (width in the absence of exchange)");
  } else if (p.flags & 0x800) {
    set(-10000, 10000, "Coupling constant (Hz) between indicated nuclei");
  } else if (p.flags & 0x80) {
    // The centre tooltip depends on whether the name contains "VAB" in any letter case.
    std::string upper = p.name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    set(-600000, 600000, upper.find("VAB") != std::string::npos
                             ? "Chemical shift (Hz) between A and B"
                             : "Center of the AB system (halfway between vA and vB)");
  }
}

class CatalogueTest : public EngineTest {};

TEST_F(CatalogueTest, EveryTypeMatchesTheCatalogue) {
  // VertMult is expected to be the catalogue factor times gVertScale, so the scale is set to 2 to
  // show that it is applied.
  gVertScale = 2;
  for (const ExpectedType& e : kExpectedTypes) {
    SCOPED_TRACE("type " + std::to_string(e.type));
    SimTypeRec rec;
    // A leftover name in the last slot shows that set-up clears parameters beyond LastPar rather
    // than keeping what the record held.
    rec.Par[75].Name = "stale";
    SimTypeSetup(rec, static_cast<int16_t>(e.type));

    EXPECT_EQ(rec.Caption, e.caption);
    EXPECT_EQ(rec.Mode, e.mode);
    EXPECT_EQ(rec.LastPar, e.last);
    EXPECT_FLOAT_EQ(rec.VertMult, 2 * e.factor);
    // When no order is given, the panel order is the identity, with one character '0'+i per
    // parameter; beyond nine these are the characters after '9', which c - '0' decodes back.
    std::string order = e.order;
    if (order.empty()) {
      for (int i = 0; i <= e.last; ++i) order.push_back(static_cast<char>('0' + i));
    }
    EXPECT_EQ(rec.Order, order);
    EXPECT_EQ(rec.PrintPars, order);
    EXPECT_EQ(rec.SpecID, "");
    EXPECT_EQ(rec.Spins[0].ParIndex, e.centre);

    const std::vector<ExpectedPar> rows = ParseRows(e.params);
    ASSERT_EQ(static_cast<int>(rows.size()), e.last + 1);
    const auto tips = ParseTips(e.tips);
    std::vector<int32_t> flags(76, 0);
    for (ExpectedPar p : rows) {
      SCOPED_TRACE("parameter " + std::to_string(p.index) + " \"" + p.name + "\"");
      std::string tip = tips.count(p.name) ? tips.at(p.name) : "";
      ExpectKind(e.type, p, tip);
      const SimParRec& got = rec.Par[static_cast<size_t>(p.index)];
      EXPECT_EQ(got.Name, Padded(p.name));
      EXPECT_FLOAT_EQ(got.Value, p.value);
      EXPECT_FLOAT_EQ(got.Min, p.min);
      EXPECT_FLOAT_EQ(got.Max, p.max);
      // Bit 0x20 (shown on the panel) depends on the panel size, so it is checked separately
      // below.
      EXPECT_EQ(got.Flags & ~0x20, p.flags);
      EXPECT_EQ(got.Incr, "1");
      EXPECT_EQ(got.Tip, tip);
      flags[static_cast<size_t>(p.index)] = p.flags;
    }
    // Parameters beyond the last are empty.
    for (int i = e.last + 1; i < 76; ++i) {
      const SimParRec& got = rec.Par[static_cast<size_t>(i)];
      EXPECT_EQ(got.Name, std::string(12, ' '));
      EXPECT_EQ(got.Flags, 0);
      EXPECT_EQ(got.Incr, "");
    }
    // With 14 panel rows: the first 14 parameters in panel order that are not hidden.
    int shown = 0;
    for (char c : order) {
      const int k = c - '0';
      // With the window's default parScrnMax of 13, rows 0..13 give 14 rows; hidden (0x40)
      // parameters take no row, and later ones take none once 14 are shown.
      const bool row = (flags[static_cast<size_t>(k)] & 0x40) == 0 && shown <= 13;
      if (row) ++shown;
      EXPECT_EQ((rec.Par[static_cast<size_t>(k)].Flags & 0x20) != 0, row) << "row bit of " << k;
    }

    // Spins: label=parameter index, in order; shift = that parameter's value.
    std::vector<std::pair<uint8_t, int>> spins;
    std::istringstream in(e.spins);
    std::string item;
    // Items are "L=n" separated by ", "; the leading space is dropped, item[0] is the label byte
    // and the text after "=" is the parameter index.
    while (std::getline(in, item, ',')) {
      if (item[0] == ' ') item.erase(0, 1);
      spins.emplace_back(static_cast<uint8_t>(item[0]), std::stoi(item.substr(2)));
    }
    ASSERT_EQ(rec.SpinCount, static_cast<int>(spins.size()));
    for (size_t i = 0; i < spins.size(); ++i) {
      const SpinRec& s = rec.Spins[i + 1];
      EXPECT_EQ(s.Label, spins[i].first);
      EXPECT_EQ(s.ParIndex, spins[i].second);
      EXPECT_FLOAT_EQ(s.Shift, rec.Par[static_cast<size_t>(spins[i].second)].Value);
    }
    // The first four spins take the trace colours in order, whatever the type's spin count.
    for (size_t i = 1; i <= 4; ++i) EXPECT_EQ(rec.Spins[i].Color, gTraceColors[i - 1]);
  }
}

TEST_F(CatalogueTest, AbRowsAndTooltips) {
  SimTypeRec rec;
  SimTypeSetup(rec, 2);
  std::vector<std::string> rows;
  for (char c : rec.Order) {
    const SimParRec& p = rec.Par[static_cast<size_t>(c - '0')];
    if (p.Flags & kParShown) rows.push_back(p.Name);
  }
  EXPECT_THAT(rows, ::testing::ElementsAre("  Jab       ", "  Vab       ", "Vcentr      ",
                                           "  Wa        ", "Right-Hz    ", "WdthHz      "));
  EXPECT_EQ(rec.Par[1].Tip, "Chemical shift (Hz) between A and B");
  EXPECT_EQ(rec.Par[6].Tip, "Center of the AB system (halfway between vA and vB)");
}

TEST_F(CatalogueTest, ShortPanelKeepsFirstRowsInPanelOrder) {
  // A panel maximum of 3 gives four rows, so only parameters 0..3 of type 4 carry the shown bit.
  window.parScrnMax = 3;
  SimTypeRec rec;
  SimTypeSetup(rec, 4);
  for (int i = 0; i <= 12; ++i) {
    EXPECT_EQ((rec.Par[static_cast<size_t>(i)].Flags & kParShown) != 0, i < 4) << i;
  }
}

TEST_F(CatalogueTest, LineWidthsStartAtHalfHertz) {
  SimTypeRec rec;
  SimTypeSetup(rec, 15);  // "  Wa" and "  Wb" sit where the presets 8 and 2 were
  EXPECT_FLOAT_EQ(rec.Par[2].Value, 0.5f);
  EXPECT_FLOAT_EQ(rec.Par[3].Value, 0.5f);
}

TEST_F(CatalogueTest, PeakListWidthIsALineWidth) {
  SimTypeRec rec;
  SimTypeSetup(rec, kPeakListType);
  EXPECT_EQ(rec.LastPar, 0);
  EXPECT_EQ(rec.Par[0].Flags & kParWidth, kParWidth);
  EXPECT_FLOAT_EQ(rec.Par[0].Value, 0.5f);
  EXPECT_FLOAT_EQ(rec.Par[0].Min, 0.1f);
}

TEST_F(CatalogueTest, TypeZeroSetsGridWidthOnlyWhenCurrent) {
  // Type 0 sets the spectrum width to 4000 Hz only when it is the current type; otherwise gSpectHz
  // keeps 300.
  gSimType = 3;
  gSpectHz = 300;
  SimTypeRec rec;
  SimTypeSetup(rec, 0);
  EXPECT_FLOAT_EQ(gSpectHz, 300);
  gSimType = 0;
  SimTypeSetup(rec, 0);
  EXPECT_FLOAT_EQ(gSpectHz, 4000);
}

TEST_F(CatalogueTest, TypeOutsideCatalogueLeavesEmptyRecord) {
  SimTypeRec rec;
  SimTypeSetup(rec, kSimTypeCount);
  EXPECT_EQ(rec.LastPar, 0);
  SimTypeSetup(rec, -1);
  EXPECT_EQ(rec.LastPar, 0);
}

TEST_F(CatalogueTest, LimitsComeFromSettingsOncePerProcess) {
  WriteSettings(
      "[Kavo MinMax]\r\nLineWidthMin=abc\r\nJCouplingMax=250,5\r\nChemicalShiftMax= 1e3\r\n");
  SimTypeRec rec;
  SimTypeSetup(rec, 3);
  EXPECT_FLOAT_EQ(SimParLimits.LineWidthMin, 0);
  EXPECT_FLOAT_EQ(SimParLimits.JCouplingMax, 250);
  EXPECT_FLOAT_EQ(SimParLimits.ChemicalShiftMax, 1000);
  EXPECT_FLOAT_EQ(SimParLimits.SpectrumWidthMin, 5);  // missing key: built-in default
  EXPECT_FLOAT_EQ(rec.Par[3].Max, 250);
  EXPECT_FLOAT_EQ(rec.Par[8].Min, 0);
  // Later edits of the file take effect only at the next start.
  std::ofstream(iniPath, std::ios::binary) << "[Kavo MinMax]\r\nJCouplingMax=7\r\n";
  // SimParLimits.Read is still set from the first set-up, because only WriteSettings clears it, so
  // the rewritten file is not read.
  SimTypeSetup(rec, 3);
  EXPECT_FLOAT_EQ(rec.Par[3].Max, 250);
}

TEST_F(CatalogueTest, ClampRoundsHalvesToEvenThenMaximumThenMinimum) {
  SelectType(1);  // "  #A" (index 1): integer-valued, limits 0..8
  struct Case {
    float in;
    float out;
  };
  // Rounding comes first, then the maximum, then the minimum: 2.5 and 3.5 round to even (2 and 4),
  // 8.6 rounds to 9 and is capped at 8, and -0.5 rounds to -0, which equals 0.
  for (const Case& c : {Case{8.6f, 8}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-3, 0}, Case{8, 8},
                        Case{0, 0}, Case{-0.5f, 0}, Case{1e9f, 8}, Case{-1e9f, 0}}) {
    float v = c.in;
    SimParClamp(v, 1);
    EXPECT_FLOAT_EQ(v, c.out) << c.in;
    EXPECT_FLOAT_EQ(gSimPar[1].Value, c.out) << c.in;
  }
  // A non-integer parameter keeps its fraction; crossed limits leave the minimum.
  float v = 12.25f;
  SimParClamp(v, 0);
  EXPECT_FLOAT_EQ(v, 12.25f);
  // With crossed limits, the maximum gives -5 and then the minimum raises it to 5, so the minimum
  // wins.
  gSimPar[0].Max = -5;
  gSimPar[0].Min = 5;
  v = 0;
  SimParClamp(v, 0);
  EXPECT_FLOAT_EQ(v, 5);
}

TEST_F(CatalogueTest, ClampRefusesValuesThatAreNotFinite) {
  SelectType(3);
  // A value that is not finite is replaced by the stored value of 115, and the stored value stays
  // unchanged.
  gSimPar[0].Value = 115;
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    float v = bad;
    SimParClamp(v, 0);
    EXPECT_FLOAT_EQ(v, 115);
    EXPECT_FLOAT_EQ(gSimPar[0].Value, 115);
  }
}

}  // namespace

// A rate constant's box takes an exponent, any other parameter's box (or none) swallows it.
TEST(ParameterKeyFilterTest, OnlyARateConstantTakesAnExponent) {
  struct Case {
    const char* name;
    std::size_t at;  // beyond the text's end: typed at its end
    const char* after;
  };
  const Case cases[] = {
      {"  kAB       ", 4, "6.91E"}, {"kab/k", 99, "6.91E"}, {"J12", 4, "6.91"}, {"", 4, "6.91"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The filter swallows the key by setting it to 0; otherwise the test inserts it itself at the
    // caret, and a caret past the end means the end of the text.
    int16_t key = 'E';
    std::string text = "6.91";
    bool moveFocus = false;
    ParameterKeyFilter(c.name, key, text, c.at, 0, &moveFocus);
    if (key != 0) text.insert(std::min(c.at, text.size()), 1, static_cast<char>(key));
    EXPECT_EQ(text, c.after);
    EXPECT_FALSE(moveFocus);
  }
}
