// Random-partner exchange (types 23, 24, 37, 43): a nucleus coupled to a set of partners that
// exchange at random, modelled as fixed sites with fixed populations and rate multiples.
#include <array>
#include <vector>

#include "engine/dynamic_driver.h"
#include "engine/engine_globals.h"
#include "engine/sim_type_traits.h"

namespace dynamic {

namespace {

// Vectors are indexed 0..sites-1 and map to engine sites 1..sites. rows[i][j] times k is the rate
// from site i to site j.
struct RandomModel {
  int sites;
  std::vector<float> pops;               // site 1..n
  std::vector<int> multiples;            // frequency of site i: Va + multiples[i] * J
  std::vector<std::vector<float>> rows;  // rate / k; the diagonal entry is ignored
};

// The decimal constants are those of the model (0.333333, not 1/3).
const RandomModel& ModelOf(int type) {
  // In each model the off-diagonal row entries sum to the same value: 0.5 for k43, about 2/3 for
  // k23 and k24, and 0.75 for k37. For example, k43's site 1 exchanges only with site 2, at 0.5k.
  static const RandomModel k43{
      3, {0.25f, 0.5f, 0.25f}, {1, 0, -1}, {{0, 0.5f, 0}, {0.25f, 0, 0.25f}, {0, 0.5f, 0}}};
  static const RandomModel k23{5,
                               {0.1111f, 0.2222f, 0.3333f, 0.2222f, 0.1111f},
                               {2, 1, 0, -1, -2},
                               {{0, 0.333333f, 0.333333f, 0, 0},
                                {0.166667f, 0, 0.333333f, 0.166667f, 0},
                                {0.111111f, 0.222222f, 0, 0.222222f, 0.111111f},
                                {0, 0.166667f, 0.333333f, 0, 0.166667f},
                                {0, 0, 0.333333f, 0.333333f, 0}}};
  static const RandomModel k24{6,
                               {0.1111f, 0.2222f, 0.1111f, 0.2222f, 0.2222f, 0.1111f},
                               {2, 1, 0, 0, -1, -2},
                               {{0, 0.333333f, 0, 0.333333f, 0, 0},
                                {0.166667f, 0, 0.166667f, 0.166667f, 0.166667f, 0},
                                {0, 0.333333f, 0, 0, 0.333333f, 0},
                                {0.166667f, 0.166667f, 0, 0, 0.166667f, 0.166667f},
                                {0, 0.166667f, 0.166667f, 0.166667f, 0, 0.166667f},
                                {0, 0, 0, 0.333333f, 0.333333f, 0}}};
  static const RandomModel k37{7,
                               {0.0625f, 0.125f, 0.1875f, 0.25f, 0.1875f, 0.125f, 0.0625f},
                               {3, 2, 1, 0, -1, -2, -3},
                               {{0, 0.25f, 0.25f, 0.25f, 0, 0, 0},
                                {0.125f, 0, 0.25f, 0.25f, 0.125f, 0, 0},
                                {0.083333f, 0.166667f, 0, 0.25f, 0.1666667f, 0.083333f, 0},
                                {0.0625f, 0.125f, 0.1875f, 0, 0.1875f, 0.125f, 0.0625f},
                                {0, 0.083333f, 0.166667f, 0.25f, 0, 0.166667f, 0.083333f},
                                {0, 0, 0.125f, 0.25f, 0.25f, 0, 0.125f},
                                {0, 0, 0, 0.25f, 0.25f, 0.25f, 0}}};
  switch (type) {
    case 23: return k23;
    case 24: return k24;
    case 37: return k37;
    // Any other type, 43 included, gets the three-site model.
    default: return k43;
  }
}

}  // namespace

void RandomPartnerTypes(int type) {
  // Quiet types skip the calculating notice.
  if (!IsQuietType(static_cast<int16_t>(type))) ShowCalculating();
  const RandomModel& model = ModelOf(type);
  // Every site receives the same `rate` as its third SetSite argument; only population and
  // frequency differ between sites.
  const float va = Par(0), J = Par(1), k = Par(2), rate = Rate(Par(3));
  // Frequency example for k23 site 1: multiple 2 gives va + 2J; site 5 gives va - 2J.
  for (int i = 0; i < model.sites; ++i) {
    SetSite(i + 1, model.pops[static_cast<size_t>(i)], rate,
            va + static_cast<float>(model.multiples[static_cast<size_t>(i)]) * J);
  }
  // The rates are cleared first so no entry from an earlier calculation survives. The loop below
  // never sets the diagonal.
  ClearRates(model.sites);
  for (int i = 0; i < model.sites; ++i) {
    for (int j = 0; j < model.sites; ++j) {
      if (i != j)
        SetRate(i + 1, j + 1, model.rows[static_cast<size_t>(i)][static_cast<size_t>(j)] * k);
    }
  }
  // FillDiagonal runs only after every off-diagonal rate is in place, and Exch runs last, on the
  // completed table.
  FillDiagonal(model.sites);
  Exch(model.sites);
}

}  // namespace dynamic
