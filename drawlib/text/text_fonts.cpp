/*
 * Keeps the label font state of the text layer: the device font description, the metrics every
 * label uses, and where the drawing and measuring fonts were last selected, with a shadow copy of
 * the description each was made from. FontMetricsUpdate derives height, digit width and glyph
 * units by one of three paths: a named font on a device context, a named font in PostScript, or a
 * built-in stroke font. The select and measure functions compare the description with the shadows,
 * so a font is made again only when the description or the device changed.
 */
#include "drawlib/text/text_fonts.h"

#include <algorithm>
#include <cmath>

#include "drawlib/device/world_window.h"
#include "drawlib/ps_interface.h"
#include "drawlib/text/glyph_tables.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/named_font_size.h"
#include "drawlib/util/error_location.h"
#include "platform/msgbox.h"

GdiFont LabelFont;
Device* TextMeasureDevice = nullptr;
TextFontRec TextFont;
FontObjectsRec FontObjects;

namespace {

// World sizes beyond this are taken as this: a letter 25 m high is no letter.
constexpr float kLargestSize = 1.0e6f;

// Infinities become the signed bound and NaN becomes 0, since both of its comparisons fail; finite
// values are clamped to the same bound, so 3e7 gives 1e6.
float Finite(float v) {
  if (!std::isfinite(v)) return v > 0 ? kLargestSize : (v < 0 ? -kLargestSize : 0.0f);
  return std::clamp(v, -kLargestSize, kLargestSize);
}

}  // namespace

bool TextToPostScript() { return (OutputFlags & kOutputPostScript) != 0; }

int PSFaceStyle() { return (TextFont.psBold ? 1 : 0) | (TextFont.psItalic ? 2 : 0); }

float TextPixelScaleX() {
  // The absolute value, so a window with Y flipped still gives its size; a zero, NaN or infinite
  // scale gives 1, which keeps the divisions in FontMetricsUpdate finite.
  const float s = std::fabs(WorldWindow.sx);
  return s > 0.0f && std::isfinite(s) ? s : 1.0f;
}

float TextPixelScaleY() {
  const float s = std::fabs(WorldWindow.sy);
  return s > 0.0f && std::isfinite(s) ? s : 1.0f;
}

void LogFontSetFace(const std::string& face) {
  ErrorLocation = 3023;
  LabelFont.face = face.substr(0, 31);
  ErrorLocation = 3024;
}

bool LogFontChanged() { return !FontObjects.shadowValid || !(FontObjects.shadow == LabelFont); }

void FontSetAPI(Device* dc, int16_t mode) {
  ErrorLocation = 3017;
  FontObjectsRec& f = FontObjects;
  if (mode == 1) {
    if (f.drawing && f.drawingDC != dc)
      MsgBox("Program error 1 - PenSetAPI - Attempting to destroy Font in invalid DC");
    if (dc) dc->SetFont(LabelFont);
    f.drawing = dc != nullptr;
    f.drawingDC = dc;
    f.shadow = LabelFont;
    f.shadowValid = dc != nullptr;
  } else if (mode == 4) {
    // Only weight, italic, underline and face are reset; the height stays and the shadow is
    // untouched, so LogFontChanged sees the reset.
    LabelFont.weight = 400;
    LabelFont.italic = false;
    LabelFont.underline = false;
    LabelFont.face = "Arial";
  } else if (mode == 0) {
    if (f.drawing) {
      if (f.drawingDC == dc) {
        f.drawing = false;
        f.drawingDC = nullptr;
      } else {
        MsgBox("Program error 1 - PenSetAPI - Attempting to destroy pen in invalid DC");
      }
    }
    f.shadowValid = false;
  }
  ErrorLocation = 3018;
}

void FontSetMeasure(Device* measureDC, int16_t mode) {
  ErrorLocation = 3025;
  FontObjectsRec& f = FontObjects;
  if (mode == 1) {
    if (measureDC) measureDC->SetFont(LabelFont);
    f.measuring = measureDC != nullptr;
    f.measuringDC = measureDC;
    f.measureShadow = LabelFont;
    f.measureShadowValid = measureDC != nullptr;
  } else if (mode == 0) {
    f.measuring = false;
    f.measuringDC = nullptr;
    f.measureShadowValid = false;
  }
  // In every mode the drawing font's shadow is cleared too, so the next LogFontChanged reports a
  // change and the drawing font is selected again.
  f.shadowValid = false;
  ErrorLocation = 3026;
}

GdiSize TextMeasure(Device* dc, const std::string& text) {
  // A set measuring device wins and dc is then ignored; without one, a null dc gives an empty
  // size.
  if (TextMeasureDevice) {
    FontObjectsRec& f = FontObjects;
    if (!f.measureShadowValid || f.measuringDC != TextMeasureDevice ||
        !(f.measureShadow == LabelFont))
      FontSetMeasure(TextMeasureDevice, 1);
    return TextMeasureDevice->TextExtent(text);
  }
  if (!dc) return {};
  if (LogFontChanged() || FontObjects.drawingDC != dc) FontSetAPI(dc, 1);
  return dc->TextExtent(text);
}

void BoldSet(int16_t on, int16_t source) {
  ErrorLocation = 3027;
  if (TextToPostScript()) {
    // In PostScript only the flag changes and the device description keeps its weight; the writer
    // is told only for source 1.
    TextFont.psBold = on != 0;
    if (source == 1) PSBoldToggle(on != 0, source);
  } else {
    LabelFont.weight = on ? 700 : 400;
  }
  ErrorLocation = 3028;
}

void ItalicSet(int16_t on, int16_t source) {
  ErrorLocation = 3021;
  if (TextToPostScript()) {
    TextFont.psItalic = on != 0;
    if (source == 1) PSItalicToggle(on != 0, source);
  } else {
    LabelFont.italic = on != 0;
  }
  ErrorLocation = 3022;
}

void FontMetricsUpdate(Device* dc, bool allApplied) {
  TextFontRec& t = TextFont;
  t.h = Finite(LabelAttrs[8] * LabelAttrs[2] * kWorldUnitsPerMM);
  const float breadth = LabelAttrs[3];
  if (t.named && !TextToPostScript()) {
    LogFontSetFace(t.face);
    // Negative means character height: h = 10 world units at pixel scale 2 gives 2 x -1.43 x 10 =
    // -28.6 pixels, then rounded into the description.
    t.devHeight = Finite(TextPixelScaleY() * -kNamedFontEmPerLetterHeight * t.h);
    LabelFont.height = RoundToLong(t.devHeight);
    t.subDevHeight = t.subFactor * t.devHeight;
    // A new h changes the description's height, so LogFontChanged catches it; when nothing
    // changed, the previous line height and digit width stay.
    if (allApplied || LogFontChanged()) {
      if (TextMeasureDevice) FontSetMeasure(TextMeasureDevice, 1);
      if (dc) FontSetAPI(dc, 1);
      Device* m = TextMeasureDevice ? TextMeasureDevice : dc;
      if (m) {
        t.lineHeight = Finite(float(m->TextExtent("N").cy) / TextPixelScaleY());
        t.d = Finite(float(m->TextExtent("0").cx) / TextPixelScaleX());
      } else {
        // Nothing to measure on: the proportions of a common sans face.
        t.lineHeight = t.h;
        t.d = t.h * 0.55f;
      }
    }
  } else if (t.named) {
    // Entry 31 is the digit advance in 1/1000 em, and the prolog draws the em 1.43 h high.
    t.d = Finite(float(GlyphWidth(t.psRow, 31)) * kNamedFontEmPerLetterHeight * t.h * breadth /
                 1000.0f);
    PSFont(t.face, Finite(t.h * breadth), t.h, t.number);
  } else {
    t.d = t.lineHeight = t.h;
    if (t.fontClass & 8) t.d = Finite(t.h * breadth);
    FontObjects.shadowValid = false;
  }
  // A glyph grid of 21 units each way: d = 10.5 gives unitX = 0.5.
  t.unitX = t.d / 21.0f;
  t.unitY = t.h / 21.0f;
}

void TextFontReset() {
  LabelFont = GdiFont{};
  TextMeasureDevice = nullptr;
  TextFont = TextFontRec{};
  FontObjects = FontObjectsRec{};
}
