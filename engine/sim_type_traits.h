// What the program asks about a simulation type, answered from the catalogue's traits, so each
// fact about the types is written down once.
#pragma once

#include <cstdint>

#include "engine/engine_globals.h"

// The type an imported peak list is shown as, the catalogue's last row: it has no type button
// and is not saved in a group. Its number is stored nowhere, so a new type goes before it.
inline constexpr int16_t kPeakListType = kSimTypeCount - 1;
// Every other type has a type button, numbered as the type.
inline constexpr int kTypeButtonCount = kPeakListType;

bool IsCatalogueType(int16_t type);  // 0 .. kSimTypeCount - 1
bool HasTypeButton(int16_t type);    // a catalogue type other than the peak list

// A type outside the catalogue has none of the traits.
bool ShowsSpectrumType(int16_t type);  // its trace is the loaded experimental spectrum
bool HasOwnLineWidths(int16_t type);   // every line carries its own width (gLineT1)
bool HasExchangeMatrix(int16_t type);  // in an exchange mode, its exchange matrix is printed
bool HasCouplingTree(int16_t type);    // the AB / ABX coupling tree can be drawn
bool IsExchangeType(int16_t type);     // a dynamic line shape of nuclei exchanging at given rates
bool IsSpinMatrixType(int16_t type);   // its shifts and couplings form the dialog's spin matrix
bool HasFrequencyTable(int16_t type);  // its calculation makes a line list, printed as a table
bool IsQuickType(int16_t type);        // calculated at once: no hourglass while it runs
bool IsQuietType(int16_t type);        // no "calculating" notice while it runs
bool ShowsAbxSolution(int16_t type);   // the ABX solution is shown beside the spectrum
// With HasCouplingTree: the parameter whose coupling the one-level AB tree shows, or -1 for
// the two-level ABX tree.
int16_t TreeCouplingParameter(int16_t type);
// Types whose lines carry their own widths: the parameters of one singlet or multiplet (one row
// of the parameter dialog and of the printed table); 0 for every other type.
int16_t ParametersPerComponent(int16_t type);

// An experimental spectrum is shown: line fitting is on, or the current type is the spectrum.
bool ShowsLoadedSpectrum();
