#include "mainwin/parameter_dialog_layout.h"

#include <algorithm>
#include <cmath>

#include "drawlib/util/numbers.h"
#include "drawlib/util/strings.h"
#include "engine/sim_type_traits.h"
#include "mainwin/twips_int.h"
#include "platform/beep.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace {

constexpr int32_t kMatrixColumn = 1065;  // column pitch of the matrix
constexpr int32_t kMatrixRow = 300;      // row pitch of the matrix
constexpr int32_t kMatrixLeft = 120;
constexpr int32_t kButtonGap = 300;

// Sizes of the controls within a cell (their positions are the design's).
constexpr int32_t kCheckSize = 240;
constexpr int32_t kValueWidth = 750, kValueHeight = 300;
constexpr int32_t kListWidth = 915, kListHeight = 330;
constexpr int32_t kNameHeight = 240;
constexpr int32_t kNameRightMargin = 30;  // room for the frame's border and a pixel beside it
constexpr int32_t kMatrixValueWidth = 780, kMatrixValueHeight = 300;
constexpr int32_t kMatrixCheckSize = 225;
// Between a matrix value box and the next column's check box.
constexpr int32_t kMatrixValueGap = 40;

// The width a value box needs to show its text whole in the dialog's 8-point font: a digit
// about 95 twips, a point or comma 45, a sign 60, anything else 100, and a little margin. A
// six-digit shift ("-123456.00") needs more than the design's boxes hold.
int32_t ValueBoxWidth(const std::string& text) {
  int32_t width = 15;
  for (char c : text) {
    if (c >= '0' && c <= '9') width += 95;
    else if (c == '.' || c == ',') width += 45;
    else if (c == '-' || c == '+') width += 60;
    else width += 100;
  }
  return width;
}

// One multiplet per row; three columns otherwise.
int16_t ColumnsOf(int16_t type) { return std::max<int16_t>(3, ParametersPerComponent(type)); }

int16_t ListIndexOf(float value) {
  const double rounded = RoundHalfEven(std::clamp<double>(value, 0.0, kMultiplicityMax));
  return static_cast<int16_t>(rounded);
}

std::string GridValueText(const SimParRec& par) { return FormatKeepingDigits(par.Value, "0.00"); }

// The grid cell of parameter p with its frame's corner at (x, y); `wider` twips more than the
// design's cell, given to the value box (the name moves right by as much).
void PlaceGridCell(const SimParRec& par, int32_t x, int32_t y, int32_t wider, ParCellLayout& cell) {
  cell.placed = true;
  cell.frame = {x, y, kCellFrameWidth + wider, kCellFrameHeight};
  cell.check = {x + 105, y + 120, kCheckSize, kCheckSize};
  int32_t nameLeft = x + 1140 + wider;
  if (par.Flags & kParMultiplet) {
    cell.multiplicity = true;
    cell.value = {x + 360, y + 60, kListWidth, kListHeight};
    cell.listIndex = ListIndexOf(par.Value);
    nameLeft += 165;
  } else {
    cell.value = {x + 360, y + 90, kValueWidth + wider, kValueHeight};
    cell.valueText = GridValueText(par);
  }
  // The name stays inside its cell's frame, clear of the frame's border (the window fits its
  // font to that room).
  cell.name = {nameLeft, y + 135, x + cell.frame.width - kNameRightMargin - nameLeft, kNameHeight};
}

}  // namespace

int16_t CouplingCount(int16_t k) {
  if (k >= 1 && k <= 7) return static_cast<int16_t>(k * (k + 1) / 2);
  Beep();
  return 0;
}

void CouplingMatrixLayout(int16_t n, const ParameterDialogInput& in, ParameterDialogLayout& out) {
  if (n < 2) return;
  // More spins than the dialog has parameters for cannot be laid out.
  n = std::min<int16_t>(n, 8);
  out.matrix = true;
  // The columns widen when a value needs a wider box than the design's.
  const int cellCount = std::min(n + CouplingCount(static_cast<int16_t>(n - 1)), kSimParCount);
  int32_t valueWidth = kMatrixValueWidth;
  for (int k = 0; k < cellCount; ++k)
    valueWidth = std::max(valueWidth, ValueBoxWidth(FormatKeepingDigits(
                                          in.pars[static_cast<size_t>(k)].Value, "0.000")));
  // The next column's check box stands 0.23 of a column before its value box.
  const int32_t column = std::max(
      kMatrixColumn, static_cast<int32_t>(std::ceil((valueWidth + kMatrixValueGap) / 0.77)));
  const int32_t width = (n + 1) * column - 300;
  out.matrixHeader = {170, 690, width, 400};
  out.matrixBody = {170, 1140, width, (n - 1) * kMatrixRow + 100};
  int k = 0;
  for (int i = 0; i < n; ++i) {
    const int32_t rowShift = i == 0 ? 150 : 0;
    for (int j = i + 1; j <= n && k < kSimParCount; ++j, ++k) {
      ParCellLayout& cell = out.cells[static_cast<size_t>(k)];
      cell.placed = true;
      cell.inMatrix = true;
      cell.red = i > 0;
      cell.value = {column * j + kMatrixLeft, (i + 3) * kMatrixRow - rowShift, valueWidth,
                    kMatrixValueHeight};
      cell.valueText = FormatKeepingDigits(in.pars[static_cast<size_t>(k)].Value, "0.000");
      cell.check = {TwipsInt((j - 0.23) * column + kMatrixLeft),
                    TwipsInt((i + 3.08) * kMatrixRow) - rowShift, kMatrixCheckSize,
                    kMatrixCheckSize};
    }
  }
  const int32_t firstColumn = TwipsInt(kMatrixColumn * 0.1 + kMatrixLeft);
  out.texts.push_back({firstColumn, 450, "y = "});
  for (int m = 1; m <= n; ++m) {
    const char label = static_cast<char>(in.spins[static_cast<size_t>(m)].Label);
    out.texts.push_back({TwipsInt((m + 0.1) * column + kMatrixLeft), 450,
                         Format(m, "##") + " (" + std::string(1, label) + ")"});
  }
  out.texts.push_back({firstColumn, 770, "Shift(y):"});
  out.texts.push_back({firstColumn, 1200, "Coupling:"});
  for (int r = 1; r < n; ++r)
    out.texts.push_back({1185, (r + 3) * kMatrixRow, "J(" + Format(r, "##") + ", y)"});
}

ParameterDialogLayout LayoutParameterDialog(const ParameterDialogInput& in) {
  ParameterDialogLayout out;
  const int32_t h = kCellFrameHeight + kCellGap;
  const int16_t lastPar = std::clamp<int16_t>(in.lastPar, 0, kSimParCount - 1);
  if (IsSpinMatrixType(in.simType)) {
    const int16_t n = in.numSpins;
    CouplingMatrixLayout(n, in, out);
    out.gridTop = n * 300 + 1100;
    out.firstGridPosition = static_cast<int16_t>(n + CouplingCount(static_cast<int16_t>(n - 1)));
  }
  out.columns = ColumnsOf(in.simType);
  // The grid's cells widen together when a value needs a wider box than the design's.
  int32_t wider = 0;
  for (int k = out.firstGridPosition; k <= lastPar; ++k) {
    const int16_t p = DigitAt(in.order, static_cast<int16_t>(k + 1));
    if (p < 0 || p > lastPar || (in.pars[static_cast<size_t>(p)].Flags & kParMultiplet)) continue;
    wider = std::max(wider, ValueBoxWidth(GridValueText(in.pars[static_cast<size_t>(p)])) -
                                kValueWidth);
  }
  const int32_t w = kCellFrameWidth + wider + kCellGap;
  out.width = std::max(kDialogMinWidth, out.columns * w + 300);
  if (out.matrix)
    out.width = std::max(out.width, out.matrixHeader.left + out.matrixHeader.width + 300);

  // A dialog without grid cells puts its buttons where the grid would start.
  int32_t bottom = out.gridTop - h;
  for (int k = out.firstGridPosition; k <= lastPar; ++k) {
    const int16_t p = DigitAt(in.order, static_cast<int16_t>(k + 1));
    // Positions that name no parameter of the type, or one already placed, are skipped.
    if (p < 0 || p > lastPar || out.cells[static_cast<size_t>(p)].placed) continue;
    const int32_t x = ((k - out.firstGridPosition) % out.columns) * w + 150;
    const int32_t y = ((k - out.firstGridPosition) / out.columns) * h + out.gridTop;
    PlaceGridCell(in.pars[static_cast<size_t>(p)], x, y, wider, out.cells[static_cast<size_t>(p)]);
    bottom = std::max(bottom, y);
  }

  const int32_t buttonsTop = bottom + h;
  const int32_t clientWidth = out.width - kDialogFrameWidth;
  const int32_t row = 4 * kDialogButtonWidth + 3 * kButtonGap;
  for (int b = 0; b < 4; ++b)
    out.buttons[static_cast<size_t>(b)] = {(clientWidth - row) / 2 + b * (kDialogButtonWidth + kButtonGap),
                                           buttonsTop, kDialogButtonWidth, kDialogButtonHeight};
  out.height = std::max(bottom + 1100, buttonsTop + kDialogButtonHeight + 500);
  return out;
}

ParameterDialogInput CurrentParameterDialogInput() {
  ParameterDialogInput in;
  in.simType = gSimType;
  if (gSimType >= 0 && gSimType < kSimTypeCount)
    in.order = Trim(gSimTypes[static_cast<size_t>(gSimType)].Order);
  in.lastPar = gLastPar;
  in.numSpins = gSpinCount;
  in.spins = gSpins;
  in.pars = gSimPar;
  return in;
}
