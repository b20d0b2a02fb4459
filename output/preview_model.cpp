/*
 * Applies the print preview's rules to the shared preference table Pardata, using rows 20
 * (orientation), 35 (print scale), 48 (drawing name) and 56 (black on white). A scale change is
 * written into row 35's Default and then passed through ParamsApply with mode flags. Dragging runs
 * through PreviewState: mouse down chooses resize or move, mouse move acts on that choice, and
 * mouse up clears it. A moved offset stays in the state until PreviewApplyOffset shifts the steps
 * or PreviewCancel drops it. A print request is carried as a tag string that PrintRequestTag
 * builds, ParsePrintRequest reads back and DecidePrint judges.
 */
#include "output/preview_model.h"

#include <algorithm>
#include <cmath>

#include "drawlib/device/world_window.h"
#include "drawlib/ini/libr_ini.h"
#include "drawlib/params_apply.h"
#include "drawlib/pardata.h"
#include "drawlib/steps/output_switch.h"
#include "drawlib/steps/step_list.h"
#include "drawlib/util/geometry.h"
#include "drawlib/util/numbers.h"
#include "drawlib/util/strings.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace {

constexpr int16_t kRowOrientation = 20;
constexpr int16_t kRowScale = 35;
constexpr int16_t kRowDrawingName = 48;
constexpr int16_t kRowBlackOnWhite = 56;

// Default is the value in force; SafePrintScale falls back on the row's Value.
float Pref(int row) { return Pardata[row].Default; }

// Stores a print scale already within the row's limits and applies it.
void StoreScale(float scale, int16_t mode) {
  Pardata[kRowScale].Default = scale;
  // ParamsApply receives the rows to apply as characters whose codes are the row numbers, here
  // only row 35.
  ParamsApply(std::string(1, char(kRowScale)), mode);
}

float ClampScale(float scale) {
  const ParRecord& row = Pardata[kRowScale];
  // std::clamp would pass a NaN through, so any non-finite scale becomes the row's maximum.
  if (!std::isfinite(scale)) return row.Max;
  return std::clamp(scale, row.Min, row.Max);
}

}  // namespace

float PreviewZoom(float pictureHeightTwips) {
  const float half = std::max(PrintableRect.right, PrintableRect.top);
  // The negated tests also reject NaN. For example, a half side of 100 and a picture height of
  // 3000 twips give a zoom of 3000 * 0.3 / 100 = 9.
  if (!(half > 0) || !(pictureHeightTwips > 0)) return 1.0f;
  return pictureHeightTwips * 0.3f / half;
}

int16_t HandleSizeFor(float zoom) {
  if (!(zoom > 0)) return 1;
  // A zoom of 9 gives floor(5.56) = 5. A zoom of 0.001 gives 50000, which is held to 30000 so that
  // it fits int16_t.
  const double h = std::floor(50.0 / zoom);
  return int16_t(std::clamp(h, 1.0, 30000.0));
}

float SafePrintScale() {
  const float scale = Pref(kRowScale);
  if (std::isfinite(scale) && scale > 0) return scale;
  const float builtIn = Pardata[kRowScale].Value;
  return std::isfinite(builtIn) && builtIn > 0 ? builtIn : 1.0f;
}

std::vector<FrameShape> PageFrameShapes(const PreviewState& s) {
  std::vector<FrameShape> shapes;
  // k turns margin millimetres into world units at the print scale. Rows 106, 104, 107 and 105 are
  // taken off the paper's left, top, right and bottom.
  const float k = kWorldUnitsPerMM / SafePrintScale();
  const float ox = s.offsetX, oy = s.offsetY;
  const WorldRect& p = PaperRect;
  shapes.push_back({p.left + ox + k * Pref(106), p.top + oy - k * Pref(104),
                    p.right + ox - k * Pref(107), p.bottom + oy + k * Pref(105), kFrameColour,
                    false});
  // The printable area is drawn only when the paper's left edge lies farther out than that area's
  // left edge.
  if (std::fabs(p.left) > std::fabs(PrintableRect.left)) {
    const WorldRect& a = PrintableRect;
    shapes.push_back({a.left + ox, a.top + oy, a.right + ox, a.bottom + oy, kPrintableColour,
                      false});
  }
  const float h = s.handleSize;
  // The corner square is centred on the moved paper's top-right corner, with a side of 2h.
  // PreviewMouseDown tests this same square.
  shapes.push_back({p.right + ox - h, p.top + oy + h, p.right + ox + h, p.top + oy - h,
                    kFrameColour, true});
  if (Pref(kRowDrawingName) > 0.5f) {
    const WorldRect& a = PrintableRect;
    const float x = a.left + 50 + ox, y = a.bottom + 50 + oy;
    const float length = (a.right - a.left) * 0.4f;
    // The name marker is a filled bar, 50 units in from the printable area's lower left, 0.4 of
    // its width long and h high.
    shapes.push_back({x, y + h, x + length, y, kPrintableColour, true});
  }
  return shapes;
}

void PreviewApplyOrientation(const PreviewState& s) {
  Pardata[kRowOrientation].Default = s.orientation;
  int16_t mode = kApplyToLibrary;
  ParamsApply(std::string(1, char(kRowScale)), mode);
}

void PreviewActivate(PreviewState& s) {
  // The stored orientation is floored to a whole number.
  s.orientation = int16_t(std::floor(Pref(kRowOrientation)));
  s.offsetX = s.offsetY = 0;
  s.dragMode = kDragNone;
  s.savedScale = Pref(kRowScale);
  PreviewApplyOrientation(s);
}

void PreviewMouseDown(PreviewState& s, float x, float y) {
  const float h = s.handleSize;
  const float right = PaperRect.right + s.offsetX, top = PaperRect.top + s.offsetY;
  // The hit test uses the same ±h square around the moved corner that PageFrameShapes draws.
  s.dragMode = PointInRect(x, y, right - h, top - h, right + h, top + h) ? kDragResize
                                                                           : kDragMove;
  s.lastX = x;
  s.lastY = y;
}

bool PreviewMouseMove(PreviewState& s, float x, float y) {
  if (s.dragMode == kDragResize) {
    const float span = x - s.offsetX;
    // Requiring span > h also keeps the division away from zero or a negative span. With a paper
    // right edge of 2000, a scale of 1 and the mouse at 1000, the new scale is 2000 / 1000 = 2.
    if (!(span > s.handleSize)) return false;
    const float scale = ClampScale(PaperRect.right * SafePrintScale() / span);
    int16_t mode = kApplyValidate | kApplyToLibrary | kApplyNoPrinter;
    StoreScale(scale, mode);
    return true;
  }
  if (s.dragMode == kDragMove) {
    // Only the movement since the previous event is added, then the last point moves on.
    s.offsetX += x - s.lastX;
    s.offsetY += y - s.lastY;
    s.lastX = x;
    s.lastY = y;
    return true;
  }
  return false;
}

void PreviewMouseUp(PreviewState& s) { s.dragMode = kDragNone; }

void PreviewScaleStep(PreviewState& s, bool up) {
  const float scale = SafePrintScale();
  const ParRecord& row = Pardata[kRowScale];
  const float factor = s.scaleSteps.Step(scale, up ? 1.02 : 1 / 1.02, row.Min, row.Max);
  int16_t mode = kApplyValidate | kApplyToLibrary;
  StoreScale(ClampScale(scale * factor), mode);
}

bool PreviewScaleTyped(const std::string& text) {
  const float v = ValPoint(text);
  const ParRecord& row = Pardata[kRowScale];
  // Zero and negative values are refused even when the row's Min would allow them.
  if (!std::isfinite(v) || v < row.Min || v > row.Max || !(v > 0)) return false;
  int16_t mode = kApplyValidate | kApplyToLibrary;
  StoreScale(v, mode);
  return true;
}

std::string PreviewScaleText() { return Format(Pref(kRowScale), "0.000"); }

void PreviewApplyOffset(PreviewState& s) {
  if (s.offsetX != 0 || s.offsetY != 0) {
    // The steps from step 1 move by minus the offset. The offset is cleared afterwards, even when
    // it was already zero.
    StepsShift(1, -s.offsetX, -s.offsetY);
    int16_t flags = 2;
    SetOutputObject(nullptr, nullptr, 0, s.offsetX, s.offsetY, flags);
  }
  s.offsetX = s.offsetY = 0;
}

void PreviewCancel(PreviewState& s) {
  // Only row 35's Default is set back here; it is not passed through ParamsApply.
  Pardata[kRowScale].Default = s.savedScale;
  s.offsetX = s.offsetY = 0;
  s.dragMode = kDragNone;
}

int16_t PagesPerSheet(int16_t choice) {
  static constexpr int16_t kPerSheet[] = {1, 2, 4, 6};
  // An out-of-range choice is held to 0..3, so -1 gives 1 page per sheet and 9 gives 6.
  return kPerSheet[std::clamp<int16_t>(choice, 0, 3)];
}

PageRange PrintPageRange(int16_t choice, int16_t perSheet, int16_t currentPage,
                         int16_t pageCount, const std::string& fromText,
                         const std::string& toText) {
  // A page count of zero or less counts as one page.
  const int16_t count = std::max<int16_t>(pageCount, 1);
  PageRange r;
  if (choice == 0) {
    r.from = currentPage;
    // This range is not held to the page count: page 3 with 4 pages per sheet gives 3..6.
    r.to = int16_t(currentPage + perSheet - 1);
  } else if (choice == 1) {
    r.from = 1;
    r.to = count;
  } else {
    const auto typed = [](const std::string& t) {
      return int16_t(std::clamp(Val(t), -32768.0, 32767.0));
    };
    // With 5 pages, typing "0" to "99" gives 1..5, and typing "4" to "2" gives 4..4.
    r.from = ClampInt(1, count, typed(fromText));
    r.to = ClampInt(r.from, count, typed(toText));
  }
  return r;
}

std::string PrintRequestTag(const PageRange& range, int16_t perSheet) {
  return "Print <" + Str(range.from) + "-" + Str(range.to) + ">" + Str(perSheet) + "]";
}

std::vector<std::pair<std::string, std::string>> PreviewSetupEntries() {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int row : {kRowOrientation, kRowScale, kRowDrawingName, kRowBlackOnWhite}) {
    const ParRecord& r = Pardata[row];
    entries.emplace_back(Trim(Str(row) + " " + r.Name), CommaToPoint(Format(r.Default, r.Format)));
  }
  return entries;
}

bool PreviewSaveSetup() {
  bool ok = true;
  for (const auto& [key, value] : PreviewSetupEntries())
    ok = IniPutString("Preferences", key, value) != 0 && ok;
  return ok;
}

PrintRequest ParsePrintRequest(const std::string& tag) {
  PrintRequest r;
  // A tag without "Print" leaves print false and from and to at 0.
  if (tag.find("Print") == std::string::npos) return r;
  const auto number = [](const std::string& t) {
    return int16_t(std::clamp(Int(Val(t)), -32768.0, 32767.0));
  };
  // pos goes back to 1 before each TextBetween call, so each pair of marks is searched from the
  // start of the tag.
  int32_t pos = 1;
  r.from = number(TextBetween(tag, "<", "-", pos));
  pos = 1;
  r.to = number(TextBetween(tag, "-", ">", pos));
  pos = 1;
  r.perSheet = number(TextBetween(tag, ">", "]", pos));
  r.print = true;
  return r;
}

PrintDecision DecidePrint(const PrintRequest& request, int16_t currentPage) {
  PrintDecision d;
  if (!request.print) return d;
  // The range is inclusive at both ends.
  d.printCurrentPage = request.from <= currentPage && currentPage <= request.to;
  if (d.printCurrentPage && request.perSheet > 1) d.message = kSeveralPerSheetMessage;
  return d;
}
