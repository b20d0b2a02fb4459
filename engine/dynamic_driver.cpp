// CalcDynamicSpectrum: the spectrum of every dynamic-NMR type, computed into gSpectrum and drawn.
#include "engine/dynamic_driver.h"

#include <cmath>
#include <vector>

#include "engine/analyses.h"
#include "engine/engine_globals.h"
#include "engine/mainwin_services.h"
#include "engine/nsite_exchange.h"
#include "engine/sim_type_traits.h"

namespace {

void CalculateType(int type) {
  using namespace dynamic;
  // Each type number is routed to its model family; any type not listed computes nothing here and
  // leaves the traces as they are.
  switch (type) {
    case 15:
    case 17:
    case 38: TwoSiteTypes(type); break;
    case 16:
    case 27:
    case 28:
    case 32:
    case 33:
    case 40: CoupledABTypes(type); break;
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 25:
    case 26:
    case 29:
    case 30:
    case 31:
    case 36:
    case 41: NSiteTypes(type); break;
    case 23:
    case 24:
    case 37:
    case 43: RandomPartnerTypes(type); break;
    case 35: XPartOfABXType35(); break;
    case 42: MultipletType42(); break;
    default: break;
  }
}

}  // namespace

void CalcDynamicSpectrum() {
  MainWindowServices& window = MainWindow();
  // The wait pointer is shown except for quick types and stays up through the drawing, because it
  // lives until the function returns.
  const WaitPointer wait(!IsQuickType(gSimType));
  {
    // The inner block ends this scope after the type's calculation, before the traces are scrubbed
    // and drawn.
    SingularReportScope oneSingularReport;
    CalculateType(gSimType);
  }
  // Whatever the parameters, the picture never receives NaN or infinity.
  for (std::vector<float>* trace : {&gSpectrum, &gSpectrum2}) {
    // Extreme parameters can yield NaN or infinity; both traces get 0 at those points.
    for (float& v : *trace) {
      if (!std::isfinite(v)) v = 0.0f;
    }
  }
  // Exchange spectra are drawn with no line sticks.
  int16_t lines = 0;
  int16_t flag = 0;
  window.DrawSpectra(lines, gTraceColors, flag);
}
