/*
 * Draws one step's label at a world point. It parses the label into kind, style and text, and
 * applies the label's own style unless the caller has already set the attributes. It then lays the
 * text out and passes it to the PostScript or device renderer. A multi-line layout is drawn one
 * line at a time: each line is laid out in its own box and moved down by the line spacing, and a
 * colour set in one line carries into the next. Spectrum steps and the lone point-marker text take
 * paths of their own, and every return sets ErrorLocation.
 */
#include "drawlib/text/label_draw.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "drawlib/color_scheme.h"
#include "drawlib/device/world_lines.h"
#include "drawlib/device/world_window.h"
#include "drawlib/document_services.h"
#include "drawlib/ps_interface.h"
#include "drawlib/text/label_layout.h"
#include "drawlib/text/label_render.h"
#include "drawlib/text/markup.h"
#include "drawlib/util/error_location.h"
#include "platform/runtime_numbers.h"

namespace {

// Bit of `flags`: layout is skipped and the box is marked plain and single-line, starting at the
// anchor.
inline constexpr int16_t kDrawPlain = 16;
// Bit of `flags`: the caller has already applied the attributes, so LabelDraw neither stacks the
// label's style nor unstacks it (LabelInlineCommand passes 32 for its marks).
inline constexpr int16_t kDrawAttrsSet = 32;

// One line through the renderer the output flags choose; a fault inside stays there.
void DrawLine(Device* dc, const std::string& text, float x, float y, const StepBoxRec& box,
              int16_t flags) {
  try {
    // PostScript takes precedence when both target bits are set, except when the flags equal
    // kOutputStop.
    if ((OutputFlags & kOutputPostScript) && OutputFlags != kOutputStop) {
      LabelDrawPS(dc, text, x, y, box, flags);
    } else if (OutputFlags & kOutputGdi) {
      LabelDrawDevice(dc, text, x, y, box, flags);
    }
  } catch (const std::bad_alloc&) {
    throw;  // memory ran out: the whole output stops, never half drawn
  } catch (const std::exception&) {
    // Any other failure is swallowed so one line cannot stop the label; a stopped output is
    // switched back to the screen flags.
    if (OutputFlags == kOutputStop) OutputFlags = kOutputFlagsScreen;
  }
}

uint32_t SlotColour() {
  // The slot holds a float, which is rounded and clamped to the palette: -0.4 picks entry 0, and
  // any value past the palette picks the last entry.
  const int index = std::clamp<int>(RoundToLong(LabelAttrs[kSlotColour]), 0, kPaletteSize - 1);
  return ColorScheme.ColorPalette[size_t(index)];
}

// The point marker "\\": a square of half-side 40.2 / zoom in the current pen.
void MarkerSquare(Device* dc, float x, float y) {
  // A zoom of zero or less counts as 1, so the size never divides by zero or turns negative.
  const float zoom = WorldWindow.zoom > 0.0f ? WorldWindow.zoom : 1.0f;
  const float a = kWorldUnitsPerMM / zoom;
  // The first call, with mode -1, goes from the corner to itself; the four calls with mode 1 then
  // draw the sides and close the square at that corner.
  WorldLineTo(dc, x - a, y - a, x - a, y - a, -1);
  WorldLineTo(dc, x - a, y - a, x + a, y - a, 1);
  WorldLineTo(dc, x + a, y - a, x + a, y + a, 1);
  WorldLineTo(dc, x + a, y + a, x - a, y + a, 1);
  WorldLineTo(dc, x - a, y + a, x - a, y - a, 1);
}

}  // namespace

void LabelDraw(Device* dc, int16_t stepIndex, uint16_t stepType, const std::string& label,
               StepBoxRec& box, const StepData& data, float x, float y, int16_t flags) {
  ErrorLocation = 3007;
  // Only type values that read as int16 below -1 take this path; 0xFFFF, used for marks, reads as
  // -1 and stays on the text path.
  if (int16_t(stepType) < -1) {
    if (stepType == kStepSpectrum) SpecPrint(dc, stepIndex, label, box.flags, data, x, y);
    if (OutputFlags & kOutputScreen) DrawHandleSquare(dc, x, y, ColorScheme.HandCol, 0);
    ErrorLocation = 3008;
    return;
  }
  std::string kindText, style, text;
  LabelParse(label, kindText, style, text);
  // A text of exactly two backslashes is the point marker, drawn only when the output equals the
  // screen flags.
  if (text == "\\\\") {
    if (OutputFlags == kOutputFlagsScreen) MarkerSquare(dc, x, y);
    ErrorLocation = 3008;
    return;
  }
  if (text.empty()) {
    ErrorLocation = 3008;
    return;
  }
  const bool ownStyle = !(flags & kDrawAttrsSet);
  // The style applied here with mode 2 is undone by the mode-4 call at the end; both calls happen
  // only for ownStyle.
  if (ownStyle) LabelAttrStack(dc, style, 2);
  // Read right after the style is applied, so the checks below see which slots the style itself
  // set.
  const uint16_t styleSlots = LabelAttrChanged;
  // A label without a kind letter is laid out as kind 'F'.
  char kind = kindText.empty() ? 'F' : kindText[0];
  if (flags & kDrawPlain) {
    box.flags = int16_t((box.flags & ~kBoxMultiLine) | kBoxPlain);
    box.x1 = 0.0f;
  } else {
    int16_t changed = 0;
    LabelLayout(dc, kind, text, changed, box, kLayoutBreakLines);
    // When the text switched bold off (^j) and the style had set the pen slot, that slot is
    // applied again so the style's pen returns; the same is done for italic and the slant slot.
    if ((changed & kLayoutMetBoldOff) && (styleSlots & SlotBit(kSlotPen)))
      LabelAttrApply(dc, SlotBit(kSlotPen));
    if ((changed & kLayoutMetItalicOff) && (styleSlots & SlotBit(kSlotSlant)))
      LabelAttrApply(dc, SlotBit(kSlotSlant));
  }

  if (box.flags & kBoxMultiLine) {
    const float advance = LabelAttrs[kSlotLineSpacing] * kWorldUnitsPerMM;
    // Lines of an 'F' label are laid out as kind 'T'.
    if (kind == 'F') kind = 'T';
    float lineY = y, before = 0.0f;
    bool keepColour = false;
    float keptColour = 0.0f;
    size_t start = 0;
    for (;;) {
      size_t end = text.find('\r', start);
      // With npos as the length, substr takes everything up to the end of the text.
      const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
      float a = advance;
      // Two returns in a row leave a blank line: "A\r\rB" draws B 1.5 advances below A, not two.
      if (end != std::string::npos && end + 1 < text.size() && text[end + 1] == '\r') {
        a = 1.5f * advance;
        ++end;  // that return is dropped
      }
      // An empty line, such as one after a leading return, moves down only by the previous line's
      // advance.
      if (!line.empty()) {
        if (ownStyle) LabelAttrStack(dc, style, 2);
        if (keepColour) {
          LabelAttrs[kSlotColour] = keptColour;
          LabelAttrChanged |= SlotBit(kSlotColour);
          LabelAttrApply(dc, SlotBit(kSlotColour));
        }
        // Each line is laid out in a box of its own: the step's box keeps the whole label's.
        std::string lineText = line;
        int16_t changed = 0;
        StepBoxRec lineBox;
        // Mode 0 lays the line out without breaking it again.
        LabelLayout(dc, kind, lineText, changed, lineBox, 0);
        float lx = x, ly = lineY;
        // When the font is rotated, the line's point is turned about the label's anchor by the
        // font direction.
        if (TextFont.dirRad != 0.0f) RotateLabelPoint(x, y, lx, ly, TextFont.dirRad);
        if (TextToPostScript()) PSColor(SlotColour());
        DrawLine(dc, lineText, lx, ly, lineBox, flags);
        // A colour command of this line goes on in the next one.
        if (lineText.find("{C") != std::string::npos || lineText.find("{c") != std::string::npos) {
          keepColour = true;
          keptColour = LabelAttrs[kSlotColour];
        }
        // Undoes the style applied for this line, so each line starts again from the same
        // attributes.
        if (ownStyle) LabelAttrStack(dc, "", 4);
        lineY -= a;
      } else {
        lineY -= before;
      }
      before = a;
      // Stops when no return is left, or when the last return is the text's final character.
      if (end == std::string::npos || end + 1 > text.size()) break;
      start = end + 1;
      if (start >= text.size()) break;
    }
  } else {
    if (TextToPostScript()) PSColor(SlotColour());
    // A single line is drawn with the step's own box.
    DrawLine(dc, text, x, y, box, flags);
  }
  if (ownStyle) LabelAttrStack(dc, "", 4);
  ErrorLocation = 3008;
}
