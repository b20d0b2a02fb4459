#include "output/print_fit.h"

#include <algorithm>
#include <cmath>

#include "documents/drawing_extents.h"
#include "documents/spec_list_place.h"
#include "documents/spec_record.h"
#include "drawlib/device/world_window.h"
#include "drawlib/page_room.h"
#include "drawlib/pardata.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/util/numbers.h"
#include "output/export_flags.h"
#include "output/export_ink.h"
#include "platform/msgbox.h"
#include "platform/put_back.h"
#include "platform/runtime_numbers.h"

namespace {

// Rounding of the page and label arithmetic: a plot this much over the area still fits.
constexpr float kSlackMM = 0.05f;
// No print scale offered is larger than this.
constexpr float kLargestScale = 1e4f;
// How often the scale that fits is measured again after the question.
constexpr int kScaleRetries = 4;

float MM(float worldUnits, float scale) { return worldUnits / kWorldUnitsPerMM * scale; }

std::string Size(float w, float h) {
  return CommaToPoint(Format(w, "0.0")) + " x " + CommaToPoint(Format(h, "0.0")) + " mm";
}

std::string Scale(float s) { return CommaToPoint(Format(s, "0.000")); }

// A plot too large for the paper even at the smallest print scale; one that only lies off the
// paper can always be moved onto it.
bool CannotPrint(const PrintFit& fit) {
  return !fit.fitsSize && fit.largestScale < Pardata[35].Min;
}

void ApplyPrintScale(float scale) {
  Pardata[35].Default = scale;
  int16_t mode = kApplyToLibrary;
  ParamsApply(std::string(1, char(35)), mode);
}

}  // namespace

PrintFit CheckPrintFit(const WorldRect& e, const WorldRect& p, float scale, bool footer) {
  PrintFit fit;
  fit.plotWidthMM = MM(e.right - e.left, scale);
  fit.plotHeightMM = MM(e.top - e.bottom, scale);
  fit.pageWidthMM = MM(p.right - p.left, scale);
  fit.pageHeightMM = MM(p.top - p.bottom, scale);
  fit.footerMM = footer ? FooterBandMM() : 0.0f;
  fit.fitsSize = fit.plotWidthMM <= fit.pageWidthMM + kSlackMM &&
                 fit.plotHeightMM <= fit.pageHeightMM - fit.footerMM + kSlackMM;
  const float slack = kSlackMM * kWorldUnitsPerMM / std::max(scale, 1e-6f);
  const float bottom = p.bottom + fit.footerMM * kWorldUnitsPerMM / std::max(scale, 1e-6f);
  fit.inside = e.left >= p.left - slack && e.right <= p.right + slack &&
               e.bottom >= bottom - slack && e.top <= p.top + slack;
  // The plot's size is proportional to the print scale; the printable area's and the footer's
  // band are not. The scale offered keeps a little paper round the plot, so that it never ends
  // at an edge of a borderless page or at the footer.
  const float perW = scale > 0 ? fit.plotWidthMM / scale : 0.0f;
  const float perH = scale > 0 ? fit.plotHeightMM / scale : 0.0f;
  // The largest scale at which a plot of `per` millimetres at scale 1 takes at most `room`.
  auto largestFor = [](float per, float room) {
    if (!(room >= 0) || std::isnan(per)) return 0.0f;
    return per > 0 ? std::min(room / per, kLargestScale) : kLargestScale;
  };
  const float lo = std::min(largestFor(perW, fit.pageWidthMM - 2 * kPageEdgeMM),
                            largestFor(perH, fit.pageHeightMM - fit.footerMM - 2 * kPageEdgeMM));
  fit.largestScale = std::floor(lo * 1000.0f) / 1000.0f;
  return fit;
}

WorldRect PrintedExtents(int16_t first, int16_t last) {
  // Measuring unpacks spectrum objects into the current spectrum and the layout rows: both go
  // back however it ends (memory running out half-way too).
  StateSnapshot kept;
  kept.Keep("the spectrum record", gSpec).Keep("the layout rows", Pardata);
  const PutBackAtEnd measuringOnly(kept);
  OutputRegion r;
  DrawingExtents(r.left, r.bottom, r.right, r.top, StepList, first, last, 2);
  ExportInkExtend(r, kExportPrinter | kExportGdi);
  return {r.left, r.top, r.right, r.bottom};
}

PrintFit CurrentPrintFit(int16_t first, int16_t last) {
  return CheckPrintFit(PrintedExtents(first, last), PrintableRect, Pardata[35].Default,
                       FooterPrinted());
}

std::string PrintFitText(const PrintFit& fit, float scale, bool question) {
  std::string text = fit.fitsSize
                         ? "The plot lies partly outside the printable area of the paper."
                         : "The plot does not fit on the paper at print scale " + Scale(scale) +
                               ".";
  text += "\r\n\r\nPlot: " + Size(fit.plotWidthMM, fit.plotHeightMM) +
          "\r\nPrintable area: " + Size(fit.pageWidthMM, fit.pageHeightMM) +
          (fit.footerMM > 0 ? ", less " + CommaToPoint(Format(fit.footerMM, "0.0")) +
                                  " mm at its bottom for the footer"
                            : std::string()) +
          "\r\nLargest print scale that fits: " + Scale(fit.largestScale);
  if (!question) return text;
  if (CannotPrint(fit))
    return text + "\r\n\r\nThe plot cannot be printed at any print scale: make its box smaller.";
  if (fit.fitsSize) return text + "\r\n\r\nMove the plot onto the paper and print it?";
  return text + "\r\n\r\nPrint it at print scale " + Scale(fit.largestScale) + "?";
}

bool ConfirmPrintFit(int16_t first, int16_t last, float& dx, float& dy) {
  dx = dy = 0;
  const float scale = Pardata[35].Default;
  const PrintFit fit = CurrentPrintFit(first, last);
  if (fit.Fits()) return true;
  const std::string text = PrintFitText(fit, scale, true);
  if (CannotPrint(fit)) {
    MsgBox(text, vbExclamation, "Print");
    return false;
  }
  if (MsgBox(text, vbYesNo | vbQuestion, "Print") != vbYes) return false;
  // A measuring cut short (memory running out) leaves the print scale as it was.
  OnUnwind keepScale([scale] { ApplyPrintScale(scale); });
  if (!fit.fitsSize) ApplyPrintScale(std::min(fit.largestScale, Pardata[35].Max));
  // The plot is measured again at the scale printed: a parameter list set where the page had
  // no room for it may stand elsewhere now. Should the plot then still be larger than the page,
  // the scale goes down until it fits.
  for (int again = 0; again < kScaleRetries; ++again) {
    const PrintFit now = CurrentPrintFit(first, last);
    if (now.fitsSize || CannotPrint(now)) break;
    ApplyPrintScale(std::min(now.largestScale, Pardata[35].Default - 0.001f));
  }
  // The drawing moves just far enough to lie within the page at the scale printed, its lists
  // kept where this measuring puts them.
  const WorldRect e = PrintedExtents(first, last);
  const WorldRect p = PlotRoom(PrintableRect, Pardata[35].Default);
  // A side already on the page stays; one off it moves on with the paper edge round it, and one
  // longer than the page (by no more than the slack a fit allows) is centred.
  const float edge = kPageEdgeMM * kWorldUnitsPerMM / std::max(Pardata[35].Default, 1e-6f);
  auto shift = [edge](float lo, float hi, float pageLo, float pageHi) {
    const bool onPage = lo >= pageLo && hi <= pageHi;
    return ShiftOntoPage(lo, hi, pageLo, pageHi, onPage ? 0.0f : edge, LongerThanPage::Centred);
  };
  dx = shift(e.left, e.right, p.left, p.right);
  dy = shift(e.bottom, e.top, p.bottom, p.top);
  keepScale.Dismiss();
  SpecListPlacesHold(true);
  if (dx != 0 || dy != 0) StepsShift(first, dx, dy);
  return true;
}

void UndoPrintFit(int16_t first, float scale, float dx, float dy) {
  SpecListPlacesHold(false);
  if (dx != 0 || dy != 0) StepsShift(first, -dx, -dy);
  if (Pardata[35].Default != scale) ApplyPrintScale(scale);
}
