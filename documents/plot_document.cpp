// Building the plot document: the stamped title, the label sets of the calculated,
// experimental and difference objects, the layout preferences sized from the print box, the
// spectrum block and the tables below it.
#include "documents/plot_document.h"

#include <algorithm>
#include <cmath>

#include "documents/drawing_extents.h"
#include "documents/page_record.h"
#include "documents/plot_sources.h"
#include "documents/plot_tables.h"
#include "documents/plot_text.h"
#include "documents/spec_packet.h"
#include "documents/spec_record.h"
#include "documents/spectrum_handover.h"
#include "drawlib/axes/axis_tick_step.h"
#include "drawlib/device/world_window.h"
#include "drawlib/page_room.h"
#include "drawlib/params_apply.h"
#include "drawlib/pardata.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/util/error_location.h"
#include "drawlib/util/numbers.h"
#include "drawlib/util/paths.h"
#include "drawlib/util/strings.h"
#include "engine/engine_globals.h"
#include "engine/mainwin_services.h"
#include "engine/sim_type_traits.h"
#include "platform/clock.h"
#include "platform/runtime_numbers.h"

namespace {

// The least distance between two numbered ticks of the plot's axis.
constexpr float kMinTickSpacingMM = 10.0f;

using Labels = std::array<std::string, 4>;

// Pads to two digits, e.g. 7 gives "07".
std::string TwoDigits(int v) { return Format(v, "00"); }

// Gives " (MM-DD-YYYY, hh:mm:ss)". tm_mon counts from 0 and tm_year from 1900, hence the +1 and
// +1900.
std::string Stamp() {
  const std::tm t = ClockNow();
  return " (" + TwoDigits(t.tm_mon + 1) + "-" + TwoDigits(t.tm_mday) + "-" +
         Format(t.tm_year + 1900, "0000") + ", " + TwoDigits(t.tm_hour) + ":" +
         TwoDigits(t.tm_min) + ":" + TwoDigits(t.tm_sec) + ")";
}

std::string Trimmed(std::string text) { return TrimNul(text, 0); }

// Any comma in the formatted number becomes a point, e.g. "12,5" gives "12.5".
std::string Point(float v, const char* pattern) { return CommaToPoint(Format(v, pattern)); }

// The type's spectrum ID, with "[Par:k" replaced by that parameter's "name = value".
std::string ObjectTitle(const SimTypeRec& type) {
  // The four characters after "[Par:" are read as the parameter number. Only a whole number in
  // 0..kSimParCount-1 replaces the whole ID with that parameter's text. When nothing follows
  // "[Par:", k is -1 and the ID stays.
  std::string id = Trimmed(type.SpecID);
  const std::size_t p = id.find("[Par:");
  if (p != std::string::npos) {
    const double k = p + 5 < id.size() ? Val(id.substr(p + 5, 4)) : -1;
    if (k >= 0 && k < kSimParCount && k == std::floor(k)) id = PlotParamText(int(k));
  }
  return "L > " + id;
}

// The lines are joined with "{/}", and an empty file name leaves its line out. The widths and the
// reference print with one decimal, the frequency with three.
std::string ExperimentLabel(const std::string& fileName) {
  std::string text = "F > ";
  if (!fileName.empty()) text += fileName + "{/}";
  return text + "SpecWidth = " + Point(gSpec.ImpWdthHz, "0.0") + " Hz{/}" + "DiplayWidth = " +
         Point(gSpectHz, "0.0") + " Hz{/}" + "Spectrum Ref. = " + Point(gSpec.Ref, "0.0") +
         " Hz {/}" + "Freq. = " + Point(gSpec.MHz, "0.000") + " MHz{/}" +
         "Spectrum Data Points = " + Format(gSpec.ImpNumPts, "0");
}

// After trailing spaces are removed, each character of PrintPars is a parameter number offset by
// 48 ('0'), e.g. "13" gives parameters 1 and 3. The entries follow the file name with "{/}"
// between them, and there is no leading separator when the name is empty.
std::string CalculatedLabel(const SimTypeRec& type, const std::string& fileName) {
  std::string text = fileName;
  std::string pars = type.PrintPars;
  while (!pars.empty() && pars.back() == ' ') pars.pop_back();
  for (char c : pars) {
    if (!text.empty()) text += "{/}";
    text += PlotParamText(static_cast<uint8_t>(c) - 48);
  }
  return "F > " + text;
}

// A reference to the default of Pardata row `row`, so that callers can set it.
float& Pref(int row) { return Pardata[static_cast<std::size_t>(row)].Default; }

// Adds one step at (x, y) and stores the spectrum object with the current gSpec; when the list is
// full, nothing is added.
void StoreAt(float x, float y, const Labels& labels, const std::vector<float>& values,
             int16_t kind) {
  if (StepCount >= kStepListUBound) return;
  ++StepCount;
  StepList.X[std::size_t(StepCount)] = x;
  StepList.Y[std::size_t(StepCount)] = y;
  PlotSpectrumStore(labels, values, kind);
}

}  // namespace

// Rebuilds the live step list as the plot: first any clipboard spectrum, then the spectrum
// objects, then the tables. Preference rows 75..100 are reset to their values and then sized from
// the print box, and gSpec is set for the current layout before any object is stored.
void CreateSimPlot(int16_t mode) {
  ErrorLocation = 10201;
  PlotDocumentSources& sources = PlotSources();
  if (gTypeMode == 0) sources.SetModeOption();
  // gSimType is clamped, so an out-of-range type still picks a record.
  const SimTypeRec& type = gSimTypes[static_cast<std::size_t>(std::clamp<int>(gSimType, 0, kSimTypeCount - 1))];
  const std::string stamp = Stamp();
  // File names are plain text in the labels: "_", "~", "|", "^", "{" and "\\" print as they are.
  const std::string title = ShowsLoadedSpectrum()
                                ? " [" + MarkupEscape(gFinm) + "] " + stamp
                                : "Simulation of " + Trimmed(type.Caption) + stamp;
  const std::string fileName = MarkupEscape(LocalFileName(gFinm));
  Labels c, e, d;
  // In each label set (c calculated, e experimental, d difference), slot 0 holds the title, 1 the
  // unit, 2 the file and parameter text and 3 the object title.
  c[0] = e[0] = d[0] = "M > " + title;
  c[3] = e[3] = d[3] = ObjectTitle(type);
  d[2] = "F > " + fileName;
  c[2] = CalculatedLabel(type, fileName);
  e[2] = ExperimentLabel(fileName);

  const int16_t toggles = sources.PrintBoxToggles();
  // Rows 75..100 go back to their stored values before the rows below are computed again.
  for (int row = 75; row <= 100; ++row) Pref(row) = Pardata[std::size_t(row)].Value;
  const float right = float(MainWindow().HzToPpmDisplay(gSpectHz + gHorOffHz, toggles));
  const float left = float(MainWindow().HzToPpmDisplay(gHorOffHz, toggles));
  float step = 0, firstTick = 0, decimals = 0;
  std::string format;
  // Six ticks, fewer on a narrow spectrum, so that the tick numbers stand apart.
  const float widthMM = sources.PrintBoxWidth() / kWorldUnitsPerMM - 2 * Pref(96);
  const float range = std::fabs(right - left);
  int16_t subdivisions = 0;
  // Tries 6 ticks, then fewer down to 2, and stops at the first count whose numbered ticks are at
  // least 10 mm apart. E.g. a 150 mm axis over 10 ppm with a step of 2 gives 30 mm and stops at 6.
  // A zero range stops at 6, and if no count fits, the 2-tick result stays.
  for (int16_t ticks = 6; ticks >= 2; --ticks) {
    subdivisions = AxisTickStep(right, left, ticks, step, firstTick, format, decimals);
    if (!(range > 0) || !(widthMM * std::fabs(step) < kMinTickSpacingMM * range)) break;
  }
  Pref(99) = subdivisions;
  Pref(98) = step;
  Pref(94) = firstTick;
  Pref(83) = decimals;
  c[1] = e[1] = d[1] = std::string("M > ") + ((toggles & kSpecFlagPpm) ? "ppm" : "Hz");

  // gSpec describes gNumPts points spanning gSpectHz, with the start offset taken from the
  // reference. HzPerPt is 0 when there are no points, which avoids dividing by zero.
  gSpec.OldNumPts = gNumPts;
  gSpec.WdthHz = gSpec.DispWdthHz = gSpectHz;
  gSpec.NumPts = gNumPts;
  gSpec.DispOffHz = gSpec.StartHz = gHorOffHz - gSpec.Ref;
  gSpec.VMult = 1.0f;
  gSpec.HzPerPt = gNumPts > 0 ? gSpectHz / gNumPts : 0.0f;
  int16_t flags = static_cast<int16_t>(toggles | kSpecFlagCurrentLayout);
  // Without an axis, the axis caption bit is cleared as well.
  if (!(flags & kSpecFlagAxis)) flags &= ~kSpecFlagAxisCaption;
  gSpec.Flags = flags;
  gSpec.Attrib = 0x201;
  gSpec.Baseline = 0;
  gSpec.IntegMult = 1;

  // Row 90 is the print box width in mm less two margins of row 96, the same width the tick choice
  // used.
  Pref(90) = sources.PrintBoxWidth() / kWorldUnitsPerMM - 2 * Pref(96);
  Pref(76) = 0;
  // r turns vertical scale units into mm: the box height less row 100, divided by gVertScale, or 0
  // when gVertScale is 0. Row 97 gets at least its value, plus 1.5 with markers, and row 91 the
  // baseline height.
  const float r = gVertScale != 0
                      ? (sources.PrintBoxHeight() / kWorldUnitsPerMM - Pref(100)) / gVertScale
                      : 0.0f;
  Pref(97) = std::max(Pardata[97].Value, (gVertScale - gBaseLnTwips) * r) +
             ((flags & kSpecFlagMarkers) ? 1.5f : 0.0f);
  Pref(91) = gBaseLnTwips * r;

  const float halfWidth = Pref(90) * 0.5f * kWorldUnitsPerMM;
  float bx = 0, by = 0;
  // When step 1 has a position (|x| + |y| over 1), the block is placed from it: by is its baseline
  // and bx the block's centre, half a width to the right of its left edge. Otherwise the block
  // starts at the origin.
  if (std::fabs(StepList.X[1]) + std::fabs(StepList.Y[1]) > 1.0f) {
    by = StepList.Y[1];
    bx = StepList.X[1] + halfWidth;
  }
  // The rebuilt block keeps its left edge and baseline, so a larger box grows to the right and
  // upwards; where it would then run off the page but fits on it, it moves back just far enough
  // to stay on the paper.
  float blockLeft, blockBottom, blockRight, blockTop;
  SpectrumObjectExtents(bx - halfWidth, by, gSpec.Flags, blockLeft, blockBottom, blockRight,
                        blockTop);
  // A scale of 0 or less counts as 1, and the edge is kPageEdgeMM in world units divided by that
  // scale.
  const float scale = Pardata[35].Default > 0 ? Pardata[35].Default : 1.0f;
  const float edge = kPageEdgeMM * kWorldUnitsPerMM / scale;
  const WorldRect room = PlotRoom(PrintableRect, scale);  // above the footer
  bx += ShiftOntoPage(blockLeft, blockRight, room.left, room.right, edge);
  by += ShiftOntoPage(blockBottom, blockTop, room.bottom, room.top, edge);
  // The list is emptied only after step 1's old position has been read.
  StepCount = 0;
  LivePageNumberSet(1);  // the plot is a drawing of its own page
  gSpec.yMult = gBaseLnTwips;
  const float x1 = bx - halfWidth;
  StepList.X[1] = x1;

  // From the clipboard with mode 1, step 1 becomes the clipboard's spectrum set, 2010 units above
  // the baseline, and the plot objects are stored after it.
  if (gFinm == "<clipboard>" && mode == 1) {
    std::string text;
    StepData data;
    ZEFSpectrumSetGet(text, data, 1);
    StepCount = 1;
    StepList.Y[1] = by + 2010;
    StepList.Text[1] = text;
    StepList.Data[1] = data;
    StepList.StepType[1] = SpecObjectType;
  }

  // Without a line fit, only one object is stored: the experimental set with its markers off when
  // the type shows a spectrum, else the calculated one.
  if (gLineFit == 0) {
    if (ShowsSpectrumType(gSimType)) {
      gSpec.Flags &= ~kSpecFlagMarkers;
      StoreAt(x1, by, e, gSpectrum, 1);
    } else {
      StoreAt(x1, by, c, gSpectrum, 2);
    }
  } else {
    // The parameter list goes with the object drawn last, which draws it over every trace.
    const bool list = (gSpec.Flags & kSpecFlagFileLabel) != 0;
    const bool difference = sources.DifferenceOn();
    // The calculated object, which is stored first, never carries the file label.
    gSpec.Flags &= static_cast<int16_t>(~kSpecFlagFileLabel);
    StoreAt(x1, by, c, gSpectrum, 2);
    gSpec.Flags &= static_cast<int16_t>(0xFBC0);
    // Row 97 goes back to its stored value for the experimental object, which drops the marker
    // allowance added above.
    Pref(97) = Pardata[97].Value;
    // A lower experimental baseline lifts its trace, e.g. 200 units less at an r of 0.05 lifts it
    // 10 mm.
    const float expRise = (gBaseLnTwips - sources.ExpBaseLnTwips()) * r;  // mm
    if (list && !difference) {
      gSpec.Flags |= kSpecFlagFileLabel;
      e[2] = c[2];
      Pref(80) -= expRise;  // the list stays where the calculated spectrum's frame puts it
    }
    StoreAt(x1, by + expRise * kWorldUnitsPerMM, e, gSpecExp, 1);
    // Row 80 is restored right after the experimental object is stored.
    if (list && !difference) Pref(80) += expRise;
    if (difference) {
      if (list) {
        gSpec.Flags |= kSpecFlagFileLabel;
        d[2] = c[2];
      }
      // Index 0 stays unused, so points 1..gNumPts line up with the spectra; a point missing from
      // either array counts as 0.
      std::vector<float> difference(std::size_t(std::max<int>(gNumPts, 0)) + 1, 0.0f);
      for (int i = 1; i <= gNumPts; ++i) {
        const std::size_t k = std::size_t(i);
        const float exp = k < gSpecExp.size() ? gSpecExp[k] : 0.0f;
        const float calc = k < gSpectrum.size() ? gSpectrum[k] : 0.0f;
        difference[k] = exp - calc;
      }
      const int16_t base = sources.DiffBaseLnTwips();
      // The difference object uses its own baseline and, like the experimental one, is lifted by
      // the baseline difference in mm.
      Pref(91) = base * r;
      gSpec.yMult = base;
      StoreAt(x1, by + (gBaseLnTwips - base) * r * kWorldUnitsPerMM, d, difference, 4);
    }
  }

  // The tables start 1206 units below step 1, which is the clipboard step when there is one and
  // the first plot object otherwise.
  float y0 = StepList.Y[1] - 1206;
  if (toggles & kPrintParameterTable) PlotParametersTable(bx, y0);
  if ((toggles & kPrintFrequencyTable) && HasFrequencyTable(gSimType)) PlotFrequenciesTable(bx, y0);
  // The exchange table needs exchange mode, more than one spin, a type with an exchange matrix and
  // its print toggle.
  if ((gTypeMode & kTypeModeExchange) && gSpinCount > 1 && HasExchangeMatrix(gSimType) &&
      (toggles & kPrintExchangeTable))
    PlotExchangeTable(bx, y0);
  ErrorLocation = 10202;
}
