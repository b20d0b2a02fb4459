/*
 * Applies the layout dialog's values to the library's state: the current type's print list, the
 * box sizes and the spectrometer frequency. Each is read with a decimal comma accepted and clamped
 * to the dialog's ranges. Box sizes are kept in world units and checked against the paper at the
 * print scale, preference 35. The font store picks a font number from the words in the family
 * name, sets preferences 9 and 2, and writes them to the ini file.
 */
#include "output/layout_model.h"

#include <algorithm>
#include <cmath>

#include "documents/spec_record.h"
#include "drawlib/device/world_window.h"
#include "drawlib/ini/libr_ini.h"
#include "drawlib/pardata.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/named_font_size.h"
#include "drawlib/util/numbers.h"
#include "engine/engine_globals.h"
#include "engine/sim_type_traits.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace {

// A named font is drawn 1.43 letter heights high: its size in points per mm of label height.
constexpr float kPointsPerMM = 2.835f * kNamedFontEmPerLetterHeight;

bool Contains(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

// Writes one row under its number and name, its value in the row's own format with any decimal
// comma turned into a point.
bool StorePreference(int row) {
  const ParRecord& r = Pardata[row];
  return IniPutString("Preferences", Trim(Str(row) + " " + r.Name),
                      CommaToPoint(Format(r.Default, r.Format))) != 0;
}

}  // namespace

// Example: "25,7" reads as 25.7 mm; the text becomes "25" while worldUnits keeps the full 25.7 mm.
// A print scale that is not positive or not finite counts as 1 for the red check.
BoxSize BoxSizeCheck(const std::string& text, float paperWorld) {
  const float mm = ClampSngl(kBoxMinMM, kBoxMaxMM, ValPoint(text));
  BoxSize b;
  b.text = Str(float(Int(mm)));
  b.worldUnits = mm * kWorldUnitsPerMM;
  float scale = Pardata[35].Default;
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  b.red = b.worldUnits * scale > paperWorld;
  return b;
}

std::string FullBoxSizeText(float paperWorld, float printScale) {
  if (!(printScale > 0) || !std::isfinite(printScale)) printScale = 1;
  // A whole millimetre within rounding of the paper counts; the check below keeps it honest.
  double mm = std::floor(double(paperWorld) / kWorldUnitsPerMM / printScale + 1e-3);
  // The size as the box keeps it (a 32-bit float) must not come out above the paper.
  while (mm > 0 && float(mm) * kWorldUnitsPerMM * printScale > paperWorld) mm -= 1;
  return Str(float(mm));
}

bool MHzEditable(int16_t simType, bool lineFit) { return !ShowsSpectrumType(simType) && !lineFit; }

// Characters are 48 + index, so index 0 is '0' and indexes past 9 go on past '9'; at most 200
// boxes are listed.
std::string PrintListOf(const std::vector<bool>& checked, const std::string& order) {
  const size_t n = std::min<size_t>(checked.size(), 200);
  std::vector<bool> listed(n, false);
  std::string list;
  auto add = [&](size_t i) {
    if (i < n && checked[i] && !listed[i]) {
      listed[i] = true;
      list += char(48 + i);
    }
  };
  for (char c : order) {
    // Characters below 48 are skipped. Indexes that are unchecked, out of range or already listed
    // add nothing, so a repeat in the order text appears once.
    const int i = static_cast<unsigned char>(c) - 48;
    if (i >= 0) add(size_t(i));
  }
  // Then each checked box the order lacks is added in index order.
  for (size_t i = 0; i < n; ++i) add(i);
  return list;
}

bool PrintListHas(const std::string& printList, int index) {
  return index >= 0 && index < 200 && printList.find(char(48 + index)) != std::string::npos;
}

bool LayoutApplyValues(const LayoutInput& in) {
  // The type index is checked before PrintPars is written, so an index outside the catalogue
  // leaves everything unchanged.
  if (gSimType < 0 || gSimType >= int16_t(gSimTypes.size())) return false;
  SimTypeRec& type = gSimTypes[gSimType];
  type.PrintPars = PrintListOf(in.printChecked, type.Order);
  // A size box the user left as it opened is skipped, so its exact size is not cut to the whole
  // millimetres it shows.
  if (in.widthEdited)
    gPrintBoxWidth = ClampSngl(kBoxMinMM, kBoxMaxMM, ValPoint(in.widthText)) * kWorldUnitsPerMM;
  if (in.heightEdited)
    gPrintBoxHeight = ClampSngl(kBoxMinMM, kBoxMaxMM, ValPoint(in.heightText)) * kWorldUnitsPerMM;
  if (MHzEditable(gSimType, gLineFit != 0))
    gSpec.MHz = ClampSngl(kMHzMin, kMHzMax, ValPoint(in.mhzText));
  return true;
}

// Example: index 7 takes designLefts[2] in row 1, so its top is firstTop + 300. A negative index
// counts as 0.
BoxPlace ParamBoxPlace(int index, const float (&designLefts)[5], float firstTop) {
  const int i = std::max(index, 0);
  return {designLefts[i % 5], firstTop + float(i / 5) * kParamRowStep};
}

// Each row after the first adds 300 twips: last index 9 gives 300, index 10 gives 600.
float ParamFrameGrowth(int lastPar) { return float(std::max(lastPar, 0) / 5) * kParamRowStep; }

bool DragStarts(float downX, float downY, float x, float y) {
  // Example: 150 across and 60 down gives 210, over 200, so the drag starts.
  return std::fabs(x - downX) + std::fabs(y - downY) > kDragThresholdTwips;
}

std::string DroppedParamIdText(const std::string& name, float value, int index) {
  return Trim(name) + " = " + Format(value, "0.00") + " [Par:" + Str(int16_t(index)) + "]";
}

// The lists are tried in order (fixed or symbol, then sans, then serif) and a name that matches
// several takes the first. Matching is a case-sensitive substring test, so "DejaVu Sans Mono" gets
// 5.
int16_t FontNumberForFamily(const std::string& family) {
  static constexpr const char* kFixedOrSymbol[] = {"Mono", "Courier", "Console", "Symbol",
                                                   "Dingbat", "Typewriter", "Fixed", "Code"};
  static constexpr const char* kSans[] = {"Sans", "Arial", "Helvetica", "Verdana", "Tahoma",
                                          "Calibri", "Segoe", "Gothic", "Grotesk", "Futura"};
  static constexpr const char* kSerif[] = {"Serif", "Times", "Roman", "Georgia", "Garamond",
                                           "Palatino", "Bookman", "Cambria", "Century",
                                           "Schoolbook", "Baskerville", "Bodoni"};
  for (const char* w : kFixedOrSymbol)
    if (Contains(family, w)) return 5;
  for (const char* w : kSans)
    if (Contains(family, w)) return 3;
  for (const char* w : kSerif)
    if (Contains(family, w)) return 4;
  return 5;
}

float HeightToPoints(float heightMM) { return heightMM * kPointsPerMM; }
float PointsToHeight(float points) { return points / kPointsPerMM; }

// Preferences 9 and 2 and the name table change in memory before any write, so they stay changed
// even when a write fails. The size is clamped to 5..20 points and stored as a height in mm.
bool LayoutFontStore(const std::string& family, float points) {
  const int16_t number = FontNumberForFamily(family);
  Pardata[9].Default = number;
  TextNameSet(family, 9, number);
  const float size = std::clamp(points, float(kFontPointsMin), float(kFontPointsMax));
  Pardata[2].Default = PointsToHeight(size);
  return IniPutString("Font Definitions", Trim(Str(number)), family) != 0 && StorePreference(9) &&
         StorePreference(2);
}
