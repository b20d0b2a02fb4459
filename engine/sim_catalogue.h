// The simulation-type catalogue: filling a type's record with its defaults, the seven-site
// parameter set, and the clamp every parameter change passes through.
#pragma once

#include <string_view>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/engine_globals.h"

// Overwrites rec with the catalogue entry of type (0 .. kSimTypeCount - 1) and completes it: limits
// from SimParLimits (read from "Kavo MinMax" on first use), default tooltips, increments, panel
// rows (at most ParScrnMax() + 1 of them), spins and the vertical multiplier. A type outside the
// catalogue leaves rec cleared (LastPar 0).
void SimTypeSetup(SimTypeRec& rec, int16_t type);

// Writes the parameters of the seven-site exchange type into rec and returns its spin index
// text, spin labels and vertical factor.
void NSiteParNames(SimTypeRec& rec, std::string& spinIndexes, std::string& spinLabels,
                   float& factor);

// Rounds (integer-valued parameters, halves to even) and clamps value to the limits of gSimPar
// entry index (maximum first, then minimum), stores it as that entry's Value and returns it in
// value. A value that is not finite is refused: the entry keeps its value, which is returned.
void SimParClamp(float& value, int16_t index);

// True for the name of a rate constant or a ratio of rates ("k", "  kAB", "kab/k",
// "kab+kba"): its trimmed text begins with "k".
bool IsRateName(std::string_view name);
// After SimParClamp took `given` for gSimPar entry index: the line that says the value typed was
// beyond the entry's limits and is held at the nearer one, naming the box, the value as its box
// shows it (`shown`) and, for a quantity in Hz, what the limit bounds ("kab+kba is held at
// 1.00E-07, the lowest allowed.", "V1 is held at 500000.00 Hz, the highest chemical shift
// allowed.", "Jab is held at -10000.0 Hz, the lowest coupling constant allowed."); empty when
// the value was within the limits (a count rounded to a whole number is not held).
std::string HeldAtLimitNote(int16_t index, float given, std::string_view shown);
// The key rule of the value box of the parameter called `name` (empty: none): NumericKeyFilter,
// or NumericKeyFilterExponent for a rate constant (IsRateName), the key going in at byte `at`
// (at most the text's end) and replacing `replaced` bytes.
void ParameterKeyFilter(std::string_view name, int16_t& key, std::string& text, std::size_t at,
                        std::size_t replaced, bool* moveFocus);

// Reads the twelve limits of the settings section "Kavo MinMax" into SimParLimits, once per
// process (again only after ResetEngineState).
void SimParLimitsRead();
