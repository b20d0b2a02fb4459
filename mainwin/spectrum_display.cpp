// Drawing the simulation into the spectrum picture: the calculated trace or the line sticks,
// the coupling trees, the nucleus markers, the experimental overlay with the difference trace,
// and the tab-delimited copy of the spectra; the frequency labels under the picture.
#include <algorithm>
#include <cmath>

#include "documents/spec_record.h"
#include "drawlib/util/numbers.h"
#include "engine/analyses.h"
#include "engine/sim_type_traits.h"
#include "engine/spectrum_file_services.h"
#include "mainwin/kavo_form.h"
#include "mainwin/twips_int.h"
#include "platform/msgbox.h"
#include "platform/runtime_numbers.h"

namespace {

constexpr uint32_t kBlack = 0;
constexpr uint32_t kLockLine = 0xC0C0C0;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;

// Points 1..gNumPts that an array really holds.
int PointCount(const std::vector<float>& values) {
  // Arrays are indexed from 1, and index 0 is left unused. This clamps gNumPts to the last index
  // the vector has. For example, gNumPts 512 with 301 elements gives 300.
  return std::clamp<int>(gNumPts, 0, static_cast<int>(values.size()) - 1);
}

// The tree strokes: solid and two pixels wide, or dotted and one pixel wide; the picture's pen
// comes back when the tree is drawn.
class TreePen {
 public:
  // Saves the picture's draw style and width, and the destructor puts them back. The early return
  // in DrawTreeFork and DrawTreeLevel when dy is 0 still restores the pen.
  explicit TreePen(PictureBox& target)
      : target_(target), style_(target.DrawStyle), width_(target.DrawWidth) {}
  ~TreePen() {
    target_.DrawStyle = style_;
    target_.DrawWidth = width_;
  }
  void Solid() { Set(PictureBox::kDrawStyleSolid, 2); }
  void Dotted() { Set(PictureBox::kDrawStyleDot, 1); }

 private:
  void Set(int16_t style, int16_t width) {
    target_.DrawStyle = style;
    target_.DrawWidth = width;
  }
  PictureBox& target_;
  int16_t style_, width_;
};

// The points of an array that hold loaded values, by the loader's record of its last mapping;
// all of them when it keeps none.
struct PointRun {
  int32_t first = 1;
  // The default run covers every point, because DrawTrace cuts last down to PointCount.
  int32_t last = INT32_MAX;
};
// Falls back to the default run when there are no file services or when LoadedPoints reports no
// mapping.
PointRun LoadedRun(const std::vector<float>& values) {
  PointRun run;
  if (SpectrumFileServices* files = SpectrumFiles()) {
    int32_t first = 0, last = 0;
    if (files->LoadedPoints(values, first, last)) run = {first, last};
  }
  return run;
}

// The calculated trace: in type 0 it holds the loaded spectrum itself.
PointRun CalculatedRun() { return ShowsSpectrumType(gSimType) ? LoadedRun(gSpectrum) : PointRun{}; }

// Out-of-range indices give 0 and do not read past gSimPar.
float ParValueAt(int p) {
  return p >= 0 && p < kSimParCount ? gSimPar[static_cast<size_t>(p)].Value : 0.0f;
}

}  // namespace

// Uses the same axis as the sticks: a larger shift gives a smaller x. For example, gSpectHz 300,
// shift 100, offset 0 and 20 twips per Hz give x = 4000.
float KavoForm::MarkX(int mark) const {
  return (gSpectHz - gSpins[static_cast<size_t>(mark)].Shift + gHorOffHz) * gTwipsPerHz;
}

void KavoForm::PicLine(float x1, float y1, float x2, float y2, uint32_t color) {
  pic_.Line(x1, y1, x2, y2, color);
}

// colors[0] is handed on, but the drawing overload ignores it and uses gTraceColors[0]. A nonzero
// flag asks for the clipboard copy.
void KavoForm::DrawSpectra(int16_t& lineCount, std::array<uint32_t, 4>& colors, int16_t& flag) {
  DrawSpectra(lineCount, colors[0], flag != 0);
  // A calculation has drawn: its values are those the window shows.
  KeepDrawnValues();
}

// mVertMultInc is a pending vertical factor. Once it is folded into the values and gVertMult, it
// becomes 1 and is stored back at the end, so the next draw does not apply it again. Sticks are
// drawn when neither the broadening bit nor the exchange bit is set in gTypeMode.
void KavoForm::DrawSpectra(int16_t numLines, uint32_t /*traceColour*/, bool copyToClipboard) {
  pic_.Cls();
  float inc = mVertMultInc;
  const bool sticks = (gTypeMode & (kTypeModeBroaden | kTypeModeExchange)) == 0;
  if (sticks) {
    DrawSticks(numLines, inc);
  } else {
    // Scales the calculated values in place and folds inc into gVertMult. For example, inc 1.5
    // turns a point of 100 into 150 and gVertMult 2 into 3.
    if (gRedrawFlags & kRedrawVertScale) {
      const int n = PointCount(gSpectrum);
      for (int i = 1; i <= n; ++i) gSpectrum[static_cast<size_t>(i)] *= inc;
      gVertMult *= inc;
      inc = 1;
    }
    if (gVertLock == 0) {
      const PointRun run = CalculatedRun();
      DrawTrace(gSpectrum, 0, gTraceColors[0], run.first, run.last);
    } else {
      DrawLockedTrace();
    }
  }
  bool treeDrawn = false;
  DrawCouplingTree(treeDrawn);
  // Markers are drawn only where no coupling tree took the space.
  if (!treeDrawn) DrawMarkers();
  if (gLineFit) DrawOverlay();
  // The clipboard copy holds traces only, never sticks.
  if (copyToClipboard && !sticks) CopySpectraToClipboard();
  RedrawStatusFields();
  pic_.Refresh();
  // DrawLockedTrace may set kRedrawOffset so that DrawOverlay, later in this same call, maps the
  // overlay again. The flags are cleared only after that.
  gRedrawFlags = 0;
  mVertMultInc = inc;
}

void KavoForm::DrawSticks(int16_t numLines, float& inc) {
  // Here inc is folded in only when kRedrawVertScale is the sole flag set.
  if (gRedrawFlags == kRedrawVertScale) {
    gVertMult *= inc;
    inc = 1;
  }
  const int lines = std::clamp<int>(numLines, 0, static_cast<int>(gLineInt.size()) - 1);
  if (gVertLock != 0) {
    // The floor of 0.0001 keeps the division finite. For example, a lock height of 2000 and a
    // tallest line of 50 give gVertMult 40, held to the range 10 to kSimHeightMax.
    float m = 0.0001f;
    for (int i = 1; i <= lines; ++i) m = std::max(m, gLineInt[static_cast<size_t>(i)]);
    gVertMult = std::clamp(VertLockHt / m, 10.0f, kSimHeightMax);
  }
  const float base = gBaseLnTwips;
  PicLine(0, base, static_cast<float>(gPicWidthTwips), base, kBlack);
  for (int i = 1; i <= lines; ++i) {
    const float h = std::fabs(gLineInt[static_cast<size_t>(i)]);
    // Skips lines of zero or NaN intensity.
    if (!(h > 0)) continue;
    const float x = (gSpectHz - gLineFreq[static_cast<size_t>(i)] + gHorOffHz) * gTwipsPerHz;
    // Sticks taller than the picture stop at its top edge.
    const float y = std::max(base - h * gVertMult, 0.0f);
    if (x > 0 && x < gPicWidthTwips && h > 0.01f)
      PicLine(x, base, x, y, gLineColor[static_cast<size_t>(i)]);
  }
}

// Scales the calculated trace in place so that its maximum reaches VertLockHt. The grey line shows
// that height when it lies inside the picture.
void KavoForm::DrawLockedTrace() {
  const float base = gBaseLnTwips;
  if (base > VertLockHt)
    PicLine(0, base - VertLockHt, static_cast<float>(gPicWidthTwips), base - VertLockHt,
            kLockLine);
  // The maximum is floored at 0.01 so that an empty or all-negative trace cannot divide by zero.
  // For example, a lock height of 2000 and a maximum of 1600 give r = 1.25, so gVertMult 20
  // becomes 25.
  const float r = VertLockHt / std::max(SpectrumMax(), 0.01f);
  gVertMult = std::clamp(r * gVertMult, 10.0f, kSimHeightMax);
  // Changes within 0.5% leave the values untouched.
  if (std::fabs(r - 1) > 0.005f) {
    const int n = PointCount(gSpectrum);
    for (int i = 1; i <= n; ++i) gSpectrum[static_cast<size_t>(i)] *= r;
    // With line fitting and gVertLock -2, the experimental scale follows the same factor. The flag
    // makes DrawOverlay map the overlay again.
    if (gVertLock == -2 && gLineFit) {
      gSpec.VertMult *= r;
      gRedrawFlags = kRedrawOffset;
    }
  }
  const PointRun run = CalculatedRun();
  DrawTrace(gSpectrum, 0, gTraceColors[0], run.first, run.last);
}

void KavoForm::DrawCouplingTree(bool& drawn) {
  drawn = false;
  if (!ctl_.Get(Ctl::mnuABXTree).Value) return;
  if (!HasCouplingTree(gSimType)) return;
  // level(f) lies a fraction f of the strip between gVertScale and the baseline, measured up from
  // gVertScale. For example, gVertScale 5000 and baseline 4600 give T = 400, level(0.1) = 4960,
  // level(0.45) = 4820 and level(0.97) = 4612.
  const int32_t T = TwipsInt(gVertScale - gBaseLnTwips);
  auto level = [T](double f) { return TwipsInt(gVertScale - f * T); };
  auto x = [this](int mark) { return TwipsInt(MarkX(mark)); };
  // A type with one coupling parameter gets a single quartet level between marks 1 and 2, split by
  // |J|. Otherwise marks 1 and 2 split by half of parameters 4 and 5, mark 3 splits by both in
  // turn, and two quartet levels use parameter 3.
  if (const int16_t coupling = TreeCouplingParameter(gSimType); coupling >= 0) {
    const float j = ParValueAt(coupling);
    DrawTreeLevel(pic_, level(0.1), TwipsInt(-0.8 * T), -50, x(1), x(2),
                  TwipsInt(std::fabs(j) * gTwipsPerHz), kRed, kBlue);
  } else {
    const int32_t y0 = level(0.1), y1 = level(0.45), y2 = level(0.97);
    const int32_t a = TwipsInt(ParValueAt(4) / 2.0 * gTwipsPerHz);
    const int32_t b = TwipsInt(ParValueAt(5) / 2.0 * gTwipsPerHz);
    const int32_t j = TwipsInt(static_cast<double>(ParValueAt(3)) * gTwipsPerHz);
    DrawTreeFork(pic_, y0, y1 - y0, 0, x(1), a, kBlack, kRed, kRed);
    DrawTreeFork(pic_, y0, y1 - y0, 0, x(2), b, kBlack, kBlue, kBlue);
    DrawTreeFork(pic_, y0, y1 - y0, 0, x(3), a, kBlack, kBlack, kBlack);
    DrawTreeFork(pic_, y1, y2 - y1, -30, x(3) + a, b, kBlack, kBlack, kBlack);
    DrawTreeFork(pic_, y1, y2 - y1, -30, x(3) - a, b, kBlack, kBlack, kBlack);
    DrawTreeLevel(pic_, y1, y2 - y1, -50, x(1) + a, x(2) + b, std::abs(j), kRed, kRed);
    DrawTreeLevel(pic_, y1, y2 - y1, -50, x(1) - a, x(2) - b, std::abs(j), kBlue, kBlue);
  }
  drawn = true;
}

// Types that show the loaded spectrum get no markers. At most 15 spins are marked, and for types
// with their own line widths, only the components switched on.
void KavoForm::DrawMarkers() {
  if (ShowsSpectrumType(gSimType)) return;
  const bool chosen = HasOwnLineWidths(gSimType);
  const int marks = std::min<int>(gSpinCount, 15);
  for (int i = 1; i <= marks; ++i) {
    if (chosen && gComponentOn[static_cast<size_t>(i)] == 0) continue;
    const SpinRec& m = gSpins[static_cast<size_t>(i)];
    DrawMarker(MarkX(i), gBaseLnTwips, std::string(1, static_cast<char>(m.Label)), pic_, m.Color,
               true);
  }
}

// Loads gFinm again into gSpecExp, mapped onto the current offset, width, reference and
// experimental scale.
void KavoForm::MapOverlayOntoDisplay() {
  if (SpectrumFileServices* files = SpectrumFiles())
    files->LoadSpectrumKavo(gFinm, gSpecExp, gHorOffHz, gSpectHz, gSpec.Ref, gSpec.VertMult, 6);
}

void KavoForm::DrawOverlay() {
  // Mapping again is needed only after the width, the offset or the experimental scale has
  // changed.
  if (gRedrawFlags & (kRedrawWidth | kRedrawOffset | kRedrawExpScale)) MapOverlayOntoDisplay();
  const int n = std::min(PointCount(gSpectrum), PointCount(gSpecExp));
  double sum = 0;
  for (int i = 1; i <= n; ++i)
    sum += std::fabs(gSpectrum[static_cast<size_t>(i)] - gSpecExp[static_cast<size_t>(i)]);
  // The sum runs over the points both traces hold but is divided by gNumPts. For example, a sum of
  // 50 over 100 points shows "0.5" at the top of the error list.
  const double mean = gNumPts > 0 ? sum / gNumPts : 0.0;
  if (ctl_.Get(Ctl::lstError).Items.size() >= 7) ctl_.ListRemove(Ctl::lstError, 0, 5);
  ctl_.ListInsert(Ctl::lstError, 0, 0, CommaToPoint(Format(mean, "0.0")));
  // Only the loaded points are drawn, of the spectrum and of the difference.
  const PointRun run = LoadedRun(gSpecExp);
  // This offset makes DrawTrace draw from gExpBaseLnTwips, the experimental trace's own baseline.
  DrawTrace(gSpecExp, static_cast<float>(gBaseLnTwips - gExpBaseLnTwips), PaletteColor(12),
            run.first, run.last);
  if (ctl_.Get(Ctl::btnDiffTogg).Value) {
    PicLine(0, gDiffBaseLnTwips, static_cast<float>(gPicWidthTwips), gDiffBaseLnTwips, kBlack);
    const int m = std::min(n, PointCount(gSpectrum2));
    for (int i = 1; i <= m; ++i) {
      const size_t k = static_cast<size_t>(i);
      // The difference, experimental minus calculated, is stored before it is drawn on its own
      // baseline.
      gSpectrum2[k] = gSpecExp[k] - gSpectrum[k];
    }
    DrawTrace(gSpectrum2, static_cast<float>(gBaseLnTwips - gDiffBaseLnTwips), PaletteColor(3),
              run.first, run.last);
  }
}

void KavoForm::CopySpectraToClipboard() {
  const bool withExp = gLineFit != 0;
  const bool withDiff = withExp && ctl_.Get(Ctl::btnDiffTogg).Value;
  // Rows stop at the shortest of the three arrays, even when only the simulation is written.
  const int n = std::min({PointCount(gSpectrum), PointCount(gSpecExp), PointCount(gSpectrum2)});
  std::string text;
  float k = 1.0f;
  for (int i = 1; i <= n; ++i, k += 1.0f) {
    const size_t p = static_cast<size_t>(i);
    // Row k's frequency is gSpectHz / gNumPts * k + gHorOffHz. For example, 300 Hz over 600 points
    // at k = 3 gives 1.5 plus the offset.
    const std::string f = CommaToPoint(Format(gSpectHz / gNumPts * k + gHorOffHz, "0.0"));
    // Rows are separated by CRLF, with none after the last.
    if (i > 1) text += "\r\n";
    text += f + "\t" + CommaToPoint(Format(gSpectrum[p], "0.00"));
    if (withExp)
      text += "\t" + f + "\t" +
              CommaToPoint(Format(gBaseLnTwips + gSpecExp[p] - gExpBaseLnTwips, "0.00"));
    if (withDiff)
      text += "\t" + f + "\t" +
              CommaToPoint(Format(gBaseLnTwips + gSpectrum2[p] - gDiffBaseLnTwips, "0.00"));
  }
  host_.SetClipboardText(text);
  std::string message = "Spectra data copied to clipboard in tab-delimited form:\r\n"
                        "  Simulation: (Freq, Intensity)\r\n";
  if (withExp) message += "  Spectrum: (Freq, Intensity)\r\n";
  if (withDiff) message += "  Difference spectrum: (Freq, Intensity)\r\n";
  message += "Suitable for pasting into a spreadsheet";
  MsgBox(message, vbInformation, "Clipboard copy");
}

void KavoForm::DrawTrace(const std::vector<float>& values, float offset, uint32_t colour,
                         int32_t first, int32_t last) {
  // Point i lies at width - i * gTwipsPerPt, so point 1 is at the right edge. Values rise upward
  // from yb, and y is clamped at the picture's top.
  const float yb = gBaseLnTwips - offset;
  const float width = static_cast<float>(gPicWidthTwips);
  // The noise amplitude is gNoiseLevel thousandths of the baseline height. For example, level 5
  // and baseline 4600 subtract up to 23 twips.
  const float noise = gNoiseLevel * 0.001f * gBaseLnTwips;
  const int from = std::max<int32_t>(first, 1);
  const int to = std::min<int32_t>(last, PointCount(values));
  float previous = yb;
  for (int i = from; i <= to; ++i) {
    const float x = width - static_cast<float>(i) * gTwipsPerPt;
    float y = yb - values[static_cast<size_t>(i)];
    if (gNoiseLevel != 0) y -= mNoise() * noise;
    if (y < 0) y = 0;
    if (i == from) {
      // The trace starts at its first point, not at the baseline: point 0 and the points
      // outside a loaded spectrum hold no value.
      pic_.CurrentX = x;
      pic_.CurrentY = y;
      // A run of a single point still shows as a dot.
      if (from == to) PicLine(x, y, x, y, colour);
    } else if (std::fabs(y - previous) > 0.5f || i == to) {
      // Runs of nearly flat points collapse into one segment.
      PicLine(pic_.CurrentX, pic_.CurrentY, x, y, colour);
    }
    previous = y;
  }
}

void KavoForm::DrawMarker(float x, float y, const std::string& text, PictureBox& target,
                          uint32_t colour, bool visible) {
  // An invisible marker is drawn in the background colour, which paints over one drawn there.
  if (!visible) colour = target.BackColor;
  const uint32_t saved = target.ForeColor;
  target.ForeColor = colour;
  target.DrawMode = PictureBox::kDrawModeCopyPen;
  // The triangle's apex sits one pixel below y. Its base is 150 twips wide and 100 twips lower,
  // and the label is centred under it, 20 twips to the right.
  const float y1 = y + target.TwipsPerPixelY();
  if (x > 0 && x < gPicWidthTwips) {
    target.Line(x, y1, x - 75, y1 + 100, colour);
    target.Line(x - 75, y1 + 100, x + 75, y1 + 100, colour);
    target.Line(x + 75, y1 + 100, x, y1, colour);
    target.CurrentY = y1 + 110;
    target.CurrentX = x + 20 - target.TextWidth(text) / 2;
    target.Print(text);
  }
  // Only the foreground colour is put back; DrawMode stays copy-pen.
  target.ForeColor = saved;
}

// A solid stem runs from y to the middle, and dotted legs go to x ± spread at y + height. When dy
// is nonzero, solid drops of dy hang from both leg ends. A negative height draws upward.
void KavoForm::DrawTreeFork(PictureBox& target, int32_t y, int32_t height, int32_t dy, int32_t x,
                            int32_t spread, uint32_t stemColour, uint32_t legColour1,
                            uint32_t legColour2) {
  TreePen pen(target);
  const float mid = y + height / 2.0f, end = static_cast<float>(y + height);
  pen.Solid();
  target.Line(x, y, x, mid, stemColour);
  pen.Dotted();
  target.Line(x, mid, x + spread, end, legColour1);
  target.Line(x, mid, x - spread, end, legColour2);
  if (dy == 0) return;
  pen.Solid();
  target.Line(x + spread, end, x + spread, end + dy, legColour1);
  target.Line(x - spread, end, x - spread, end + dy, legColour2);
}

void KavoForm::DrawTreeLevel(PictureBox& target, int32_t y, int32_t height, int32_t dy,
                             int32_t x1, int32_t x2, int32_t coupling, uint32_t colour1,
                             uint32_t colour2) {
  TreePen pen(target);
  const float mid = y + height / 2.0f, end = static_cast<float>(y + height);
  pen.Solid();
  target.Line(x1, y, x1, mid, colour1);
  target.Line(x2, y, x2, mid, colour2);
  // The outer and inner factors from CalcABQuartet scale the drops of the outer and inner lines.
  // i3 and i4 are not used.
  float p1, p2, p3, p4, outer, inner, i3, i4;
  CalcABQuartet(static_cast<float>(x1), static_cast<float>(x2), static_cast<float>(coupling), p1,
                p2, p3, p4, outer, inner, i3, i4);
  pen.Dotted();
  target.Line(x1, mid, p1, end, colour1);
  target.Line(x1, mid, p2, end, colour1);
  target.Line(x2, mid, p3, end, colour2);
  target.Line(x2, mid, p4, end, colour2);
  if (dy == 0) return;
  pen.Solid();
  target.Line(p1, end, p1, end + outer * dy, colour1);
  target.Line(p2, end, p2, end + inner * dy, colour1);
  target.Line(p3, end, p3, end + inner * dy, colour2);
  target.Line(p4, end, p4, end + outer * dy, colour2);
}

float KavoForm::SpectrumMax() const {
  // With no points, element 1 is returned, or 0 when the vector has none. The maximum starts from
  // the first value, so an all-negative trace gives a negative result.
  if (gNumPts < 1) return gSpectrum.size() > 1 ? gSpectrum[1] : 0.0f;
  const int n = PointCount(gSpectrum);
  float m = n >= 1 ? gSpectrum[1] : 0.0f;
  for (int i = 2; i <= n; ++i) m = std::max(m, gSpectrum[static_cast<size_t>(i)]);
  return m;
}

void KavoForm::SetDisplayWidth(float widthHz) {
  // A width of 0 keeps the old scale. For example, 6000 twips over 300 Hz gives 20 twips per Hz.
  if (widthHz > 0) gTwipsPerHz = static_cast<float>(gPicWidthTwips) / widthHz;
  if (gNumPts > 0) gHzPerPt = widthHz / gNumPts;
  FreqReadoutUpdate();
}

void KavoForm::FreqReadoutUpdate() {
  std::string unit = " Hz";
  float factor = 1;
  if (gPrintBoxToggles & 0x40) {
    // A stored frequency below 1 MHz is replaced by 300 and kept. For example, 300 Hz at 300 MHz
    // labels the left end "1.0 ppm".
    if (gSpec.MHz < 1) gSpec.MHz = 300;
    unit = " ppm";
    factor = 1 / gSpec.MHz;
  }
  SetPicTag("Off");
  host_.FormCls();
  const Control pic = Pic();
  const uint32_t magenta = PaletteColor(5);
  const float y = pic.Top + pic.Height + 30;
  const std::string left = CommaToPoint(Format((gSpectHz + gHorOffHz) * factor, "0.0")) + unit;
  const std::string right = CommaToPoint(Format(gHorOffHz * factor, "0.0")) + unit;
  const std::string middle = "<---" + unit;
  // Under a narrow picture the labels would run into each other: the right one then moves right
  // just past the left one, and the arrow, which carries no value, is left out when it does not
  // fit between them. A blank and a pixel of rounding on each side keep them apart.
  const float gap = host_.FormTextWidth(" ") + 2 * host_.TwipsPerPixelX();
  const float leftX = pic.Left - 200;
  const float leftEnd = leftX + host_.FormTextWidth(left) + gap;
  // With a picture at left 500 and 3000 wide, the right label starts at 2640 unless the left label
  // reaches past that.
  const float rightX = std::max(pic.Left + pic.Width - 860, leftEnd);
  const float middleX = pic.Left + pic.Width / 2;
  host_.FormPrint(leftX, y, magenta, left);
  host_.FormPrint(rightX, y, magenta, right);
  if (middleX >= leftEnd && middleX + host_.FormTextWidth(middle) + gap <= rightX)
    host_.FormPrint(middleX, y, magenta, middle);
  SetPicTag("");
}

// Unlike FreqReadoutUpdate, this leaves gSpec.MHz unchanged. For example, 600 Hz at 300 MHz gives
// 2.
double KavoForm::HzToPpmDisplay(double valueHz, int32_t flags) {
  if (!(flags & 0x40)) return valueHz;
  const double mhz = gSpec.MHz < 1 ? 300.0 : gSpec.MHz;
  return valueHz / mhz;
}

void KavoForm::ControlHelpPopup(int32_t contextId) {
  // Ids of 0 or below show nothing.
  if (contextId > 0) HelpShowPopup(contextId);
}

void KavoForm::SetPointDisplay(int16_t& stepPoints) { gPointStep = stepPoints; }

bool KavoForm::AutoredrawChecked() { return ctl_.Get(Ctl::mnuPref, 3).Value; }

void KavoForm::SetParValText(int16_t row, const std::string& text) {
  // Rows outside 0 to kParFrames - 1 are ignored.
  if (row >= 0 && row < kParFrames) ShowParText(row, text);
}

void KavoForm::SetMousePointer(int16_t code) { host_.SetScreenPointer(code); }
