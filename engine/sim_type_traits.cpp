#include "engine/sim_type_traits.h"

#include "engine/engine_globals.h"
#include "engine/sim_catalogue_data.h"

namespace {

bool Has(int16_t type, uint16_t trait) {
  if (!IsCatalogueType(type)) return false;
  return (kCatalogue[static_cast<size_t>(type)].traits & trait) != 0;
}

}  // namespace

bool IsCatalogueType(int16_t type) { return type >= 0 && type < kSimTypeCount; }
bool HasTypeButton(int16_t type) { return IsCatalogueType(type) && type != kPeakListType; }

bool ShowsSpectrumType(int16_t type) { return Has(type, kTypeShowsSpectrum); }
bool HasOwnLineWidths(int16_t type) { return Has(type, kTypeOwnWidths); }
bool HasExchangeMatrix(int16_t type) {
  return type >= 0 && type < kSimTypeCount && !Has(type, kTypeNoExchangeMatrix);
}
bool HasCouplingTree(int16_t type) { return Has(type, kTypeCouplingTree); }
bool IsExchangeType(int16_t type) { return Has(type, kTypeExchange); }
bool IsSpinMatrixType(int16_t type) { return Has(type, kTypeSpinMatrix); }
// Only a type whose calculation fills the line list: an exchange type draws a line shape and
// leaves the list of the last static calculation, whose lines are not those of its plot.
bool HasFrequencyTable(int16_t type) {
  return IsCatalogueType(type) && !Has(type, kTypeNoFrequencyTable) && !IsExchangeType(type);
}
bool IsQuickType(int16_t type) { return Has(type, kTypeQuick); }
bool IsQuietType(int16_t type) { return Has(type, kTypeQuiet); }
bool ShowsAbxSolution(int16_t type) { return Has(type, kTypeAbxSolution); }
int16_t TreeCouplingParameter(int16_t type) {
  if (!IsCatalogueType(type)) return -1;
  return kCatalogue[static_cast<size_t>(type)].treeCoupling;
}
int16_t ParametersPerComponent(int16_t type) {
  if (!IsCatalogueType(type)) return 0;
  return kCatalogue[static_cast<size_t>(type)].componentPars;
}

bool ShowsLoadedSpectrum() { return gLineFit != 0 || ShowsSpectrumType(gSimType); }
