#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/calc_spectrum.h"
#include "engine/engine_globals.h"
#include "engine/sim_type_traits.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Each trait is checked over the whole catalogue by what the calculation does with it.
class SimTypeTraitsTest : public EngineTest {
 protected:
  // Selects the type at its defaults, lets `adjust` change parameters and calculates once.
  void Calculate(int16_t type, const std::function<void()>& adjust = {}) {
    SelectType(type);
    SetGrid(300);
    gVertScale = 1000;
    if (adjust) adjust();
    window = RecordingMainWindow{};
    CalcSpectrum(1);
  }
  static float& Par(int k) { return gSimPar[static_cast<size_t>(k)].Value; }
  // The whole spectrum array (points 1..gNumPts on the same grid every time).
  static std::vector<float> Spectrum() { return gSpectrum; }
};

// Parameters of a named kind: shifts, widths, couplings, areas, multiplicities, the window.
constexpr int32_t kNamedKinds = kParShiftMask | kParCentre | kParWidth | kParSpecWidth |
                                kParOffset | kParCoupling | kParArea | kParMultiplet;

// An exchange type draws a line shape without sticks, and one of its other parameters (the
// rates and populations) changes that line shape. Every other calculated type draws its line
// list.
TEST_F(SimTypeTraitsTest, ExchangeTypesDrawALineShapeThatFollowsTheirRates) {
  for (int16_t t = 1; t < kSimTypeCount; ++t) {
    if (t == kPeakListType) continue;  // its lines come only from an import
    SCOPED_TRACE("type " + std::to_string(t));
    Calculate(t);
    ASSERT_EQ(window.drawnLineCounts.size(), 1u);
    if (!IsExchangeType(t)) {
      EXPECT_GT(window.drawnLineCounts[0], 0);
      continue;
    }
    EXPECT_EQ(window.drawnLineCounts[0], 0);
    const std::vector<float> before = Spectrum();
    bool follows = false;
    for (int16_t k = 0; k <= gLastPar && !follows; ++k) {
      if (gSimPar[static_cast<size_t>(k)].Flags & kNamedKinds) continue;
      Calculate(t, [k] { Par(k) *= 0.5f; });
      follows = Spectrum() != before;
    }
    EXPECT_TRUE(follows);
  }
}

// A type whose lines carry their own widths is a list of singlets or multiplets of
// ParametersPerComponent parameters each (shift, width, area, ...): a zero area switches off
// exactly that component, and its width alone reshapes the spectrum.
TEST_F(SimTypeTraitsTest, OwnWidthTypesAreComponentsOfTheirParameterCount) {
  int ownWidthTypes = 0;
  for (int16_t t = 0; t < kSimTypeCount; ++t) {
    SCOPED_TRACE("type " + std::to_string(t));
    const int16_t n = ParametersPerComponent(t);
    EXPECT_EQ(n > 0, HasOwnLineWidths(t));
    if (n == 0) continue;
    ++ownWidthTypes;
    SelectType(t);
    const int components = gSpinCount;
    ASSERT_GT(components, 1);
    EXPECT_LE(components * n, gLastPar + 1);
    // Every component on, in the window and tall enough to draw; then component m changed.
    auto allOn = [&](int m, int offset, float value) {
      return [=] {
        gVertMult = 1000;
        for (int c = 0; c < components; ++c) {
          Par(c * n) = 15.0f + 18.0f * static_cast<float>(c);
          Par(c * n + 2) = 20;
        }
        if (m > 0) Par((m - 1) * n + offset) = value;
      };
    };
    Calculate(t, allOn(0, 0, 0));
    const std::vector<float> before = Spectrum();
    for (int m = 1; m <= components; ++m) {
      SCOPED_TRACE("component " + std::to_string(m));
      Calculate(t, allOn(m, 2, 0));
      for (int c = 1; c <= components; ++c)
        EXPECT_EQ(gComponentOn[static_cast<size_t>(c)], c == m ? 0 : 1) << "entry " << c;
      Calculate(t, allOn(m, 1, 7.5f));
      EXPECT_NE(Spectrum(), before);
    }
  }
  EXPECT_GT(ownWidthTypes, 0);
}

// The facts the window, the printed plot and the group files ask about a type: which types
// print no frequency table (the loaded spectrum and every exchange type: they make no line
// list), run without the hourglass or the "calculating" notice, show the ABX
// solution, and which coupling the one-level tree shows (a coupling of the type; -1: the ABX
// tree). Every type but the peak list, the catalogue's last row, has a type button.
TEST_F(SimTypeTraitsTest, TypeFactsComeFromTheCatalogue) {
  struct Row {
    std::vector<int16_t> types;
    bool (*trait)(int16_t);
  };
  const Row rows[] = {{{0,  15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                        28, 29, 30, 31, 32, 33, 35, 36, 37, 38, 40, 41, 42, 43},
                       [](int16_t t) { return !HasFrequencyTable(t); }},
                      {{15, 17}, IsQuickType},
                      {{43}, IsQuietType},
                      {{9}, ShowsAbxSolution},
                      {{0}, ShowsSpectrumType},
                      {{2, 9, 16}, HasCouplingTree}};
  for (const Row& row : rows)
    for (int16_t t = 0; t < kSimTypeCount; ++t)
      EXPECT_EQ(row.trait(t), std::find(row.types.begin(), row.types.end(), t) != row.types.end())
          << "type " << t << ", trait of the row of type " << row.types[0];
  for (int16_t t = 0; t < kSimTypeCount; ++t) {
    SCOPED_TRACE("type " + std::to_string(t));
    const int16_t coupling = TreeCouplingParameter(t);
    if (!HasCouplingTree(t)) {
      EXPECT_EQ(coupling, -1);
    } else if (coupling >= 0) {
      SelectType(t);
      EXPECT_NE(gSimPar[static_cast<size_t>(coupling)].Flags & kParCoupling, 0);
    }
    EXPECT_EQ(HasTypeButton(t), t != kPeakListType);
  }
  EXPECT_EQ(TreeCouplingParameter(2), 0);
  EXPECT_EQ(TreeCouplingParameter(16), 4);
  EXPECT_EQ(TreeCouplingParameter(9), -1);
  EXPECT_EQ(kPeakListType, kSimTypeCount - 1);
  EXPECT_EQ(kTypeButtonCount, kSimTypeCount - 1);
  EXPECT_TRUE(gSimTypes[static_cast<size_t>(kPeakListType)].Caption.empty());
}

TEST_F(SimTypeTraitsTest, TypesOutsideTheCatalogueHaveNoTraits) {
  bool (*const traits[])(int16_t) = {
      IsCatalogueType, HasTypeButton,     HasFrequencyTable, IsQuickType,    IsQuietType,
      ShowsAbxSolution, ShowsSpectrumType, HasOwnLineWidths,  HasExchangeMatrix, HasCouplingTree,
      IsExchangeType,   IsSpinMatrixType};
  for (int16_t t : {int16_t{-1}, int16_t{kSimTypeCount}}) {
    for (size_t i = 0; i < std::size(traits); ++i) EXPECT_FALSE(traits[i](t)) << "trait " << i;
    EXPECT_EQ(TreeCouplingParameter(t), -1);
    EXPECT_EQ(ParametersPerComponent(t), 0);
  }
}

TEST_F(SimTypeTraitsTest, LoadedSpectrumIsShownInTypeZeroOrWhileLineFitting) {
  struct Case {
    int16_t type;
    int16_t lineFit;
    bool shown;
  };
  const Case cases[] = {
      {0, 0, true}, {0, -1, true}, {2, 0, false}, {2, -1, true}, {kPeakListType, 0, false},
      {13, 1, true}};
  for (const Case& c : cases) {
    gSimType = c.type;
    gLineFit = c.lineFit;
    EXPECT_EQ(ShowsLoadedSpectrum(), c.shown) << "type " << c.type << ", fit " << c.lineFit;
  }
}

}  // namespace
