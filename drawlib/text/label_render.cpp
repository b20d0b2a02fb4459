/*
 * Draws one laid-out label line on a device context. LabelDrawDevice walks the MarkupReader tokens
 * and collects named-font characters into a run. TextRunFlush outputs that run whenever the font,
 * baseline or underline must change. Codes above 255, and every character of a built-in font, go
 * through GlyphDraw to GlyphStrokeDraw and its byte walker StrokeData. "CP" glyph commands change
 * the slant, the stroke weight and the glyphFlags that later break bytes read, and the
 * thick-stroke flag stays at file scope until LabelRenderReset.
 */
#include "drawlib/text/label_render.h"

#include <algorithm>
#include <cmath>

#include "drawlib/device/pen_cache.h"
#include "drawlib/device/world_lines.h"
#include "drawlib/device/world_window.h"
#include "drawlib/pardata.h"
#include "drawlib/text/glyph_tables.h"
#include "drawlib/text/label_attrs.h"
#include "drawlib/text/label_layout.h"
#include "drawlib/text/markup.h"
#include "drawlib/text/text_fonts.h"
#include "drawlib/util/error_location.h"
#include "platform/gdi/device.h"
#include "platform/runtime_numbers.h"

namespace {

// The thick-stroke flag ("CP" "SP") and its value at the previous glyph.
bool thickStrokes = false;
// Lets GlyphStrokeDraw rewrite the pen slot only on the glyph where the flag flips, not on every
// glyph.
bool thickBefore = false;

// Depth limit for "RC" glyphs inserted by byte 253; a deeper insert is read but draws nothing.
constexpr int kMaxGlyphNesting = 4;

// The grid value of a stroke byte: b XOR 64 below 128, -(b - 128) from 128.
int GridValue(unsigned char b) { return b < 128 ? (b ^ 64) : -(int(b) - 128); }

// The inverse of GridValue's upper half: v is clamped to 0..122 and stored as 128 + v, which
// GridValue reads back as -v; e.g. 4 becomes byte 132 and decodes to -4.
char GridByte(int v) { return char(std::clamp(v, 0, 122) + 128); }

// Flushes the buffered stroke with a point-buffer mode: colour index x 2048 + style code.
void StrokeFlush(Device* dc, int code) {
  // E.g. colour index 3 and code 4 give mode 6148, passed through uint16_t into the int16_t mode.
  const int mode = TextColourIndex * 2048 + code;
  PolyBuffer(dc, 0.0f, 0.0f, int16_t(uint16_t(mode)));
}

// Per-character state shared by StrokeData and its nested inserts; glyphFlags refers to the
// caller's flags, so "CP" flag commands from earlier glyphs on the line steer the break bytes
// here.
struct StrokeFrame {
  Device* dc;
  float x, y, unitX, unitY;
  int16_t& glyphFlags;
  bool rotate;
  bool slant;
  bool open = false;  // a stroke is buffered
  int steps = kMaxGlyphSteps;  // what the character may still draw
};

// Emits the buffered stroke only when one is open, so several lifts or breaks in a row flush once.
void FrameFlush(StrokeFrame& f, int code) {
  if (!f.open) return;
  StrokeFlush(f.dc, code);
  f.open = false;
}

// Bytes below 251 come in (x, y) pairs, 254 lifts the pen, 253 inserts the glyph whose code
// follows, 252 and 251 end the stroke in a style chosen from glyphFlags, others are skipped; move
// is shared by reference, so after an insert the caller's next point extends the insert's last
// stroke unless it ended with a lift.
void StrokeData(StrokeFrame& f, const std::string& data, size_t from, int depth, bool& move) {
  for (size_t i = from; i < data.size();) {
    const unsigned char b = static_cast<unsigned char>(data[i]);
    if (b < 251) {
      if (i + 1 >= data.size()) break;  // an odd count of coordinate bytes stops here
      // Once the budget is spent, this level and each outer level return at their next point or
      // insert, leaving any stroke open for GlyphStrokeDraw's closing flush.
      if (--f.steps < 0) return;
      float ox = float(GridValue(b)) * f.unitX;
      float oy = float(GridValue(static_cast<unsigned char>(data[i + 1]))) * f.unitY;
      i += 2;
      // The shear uses the unrotated y, so the slant leans along the rotated baseline.
      if (f.slant) ox += TextFont.slantTan * oy;
      if (f.rotate) RotateLabelPoint(0.0f, 0.0f, ox, oy, TextFont.dirRad);
      // After a lift the pending stroke is flushed with code 4 and a new one begins here in buffer
      // mode 1; otherwise mode 2 extends it.
      if (move) {
        FrameFlush(f, 4);
        PolyBuffer(f.dc, f.x + ox, f.y + oy, 1);
        f.open = true;
        move = false;
      } else {
        PolyBuffer(f.dc, f.x + ox, f.y + oy, 2);
      }
    } else if (b == 254) {
      move = true;
      ++i;
    } else if (b == 253) {
      if (i + 1 >= data.size()) break;
      const int code = static_cast<unsigned char>(data[i + 1]);
      i += 2;
      move = true;
      // Past the nesting limit the insert still lifts the pen but draws nothing.
      if (depth < kMaxGlyphNesting) {
        if (--f.steps < 0) return;
        GlyphWidthLoaded(code);
        const std::string& inner = GlyphString(0, code);
        // Only an "RC" glyph is drawn; an insert of another kind costs its step and draws nothing.
        if (inner.compare(0, 2, "RC") == 0) {
          const std::string copy = inner;  // the table may be reloaded while drawing
          StrokeData(f, copy, 2, depth + 1, move);
        }
      }
    } else if (b == 252 || b == 251) {
      ++i;
      const int16_t g = f.glyphFlags;
      // With none of flags 1, 4 and 32 set, these break bytes are consumed and leave the stroke
      // and move untouched.
      if (!(g & (1 | 4 | 32))) continue;
      const bool f1 = g & 1, f4 = g & 4, f32 = g & 32;
      // E.g. flags 1|32: byte 251 gives 8 and byte 252 gives 4; flag 32 alone gives 8 for both;
      // flag 4 alone gives 24 for both.
      int code = 4;
      if (b == 252 && f1 && !f32) code = 8;
      if (b == 251 && f1 && f32) code = 8;
      if (!f1 && !f4 && f32) code = 8;
      if (f4 && code == 4) code = 24;
      FrameFlush(f, code);
      move = true;
    } else {
      ++i;
    }
  }
}

}  // namespace

void LabelRenderReset() {
  thickStrokes = false;
  thickBefore = false;
}

int16_t GlyphStrokeDraw(Device* dc, const std::string& glyph, float x, float y, float unitX,
                        float unitY, int16_t& glyphFlags, int16_t gridWidth) {
  ErrorLocation = 3035;
  int16_t result = 0;
  std::string data;
  const std::string kind = glyph.substr(0, 2);
  if (kind == "CP" && glyph.size() >= 4) {
    const std::string command = glyph.substr(2, 2);
    // A command without a number reads as 0, so "CPSP" turns thick strokes off and "CPUL" returns
    // 0.
    const float n = glyph.size() > 4 ? ValSng(std::string_view(glyph).substr(4)) : 0.0f;
    if (command == "SL") {
      TextFont.slantTan = std::clamp(n, -1.0e3f, 1.0e3f);
      LabelAttrChanged |= SlotBit(kSlotSlant);
    } else if (command == "SP") {
      thickStrokes = n > 1.5f;
    } else if (command == "UL") {
      result = int16_t(std::clamp<int32_t>(RoundToLong(n), -32768, 32767));
    } else if (command == "UD") {
      // E.g. "CPUD4" with gridWidth 20 decodes to (0, -4) and (-20, -4) in grid units: a level
      // stroke 4 units under the origin.
      const int depth = std::clamp<int>(RoundToLong(n), 0, 122);
      // A horizontal stroke: its last byte repeats the y byte.
      data = std::string("@") + GridByte(depth) + GridByte(gridWidth) + GridByte(depth);
    } else if (command == "^H") {
      // These flags stay set in the caller's glyphFlags for the rest of the line.
      glyphFlags |= 1;
    } else if (command == "^Q") {
      glyphFlags |= 32;
    } else if (command == "^N") {
      glyphFlags |= 4;
    }
  } else if (kind == "RC") {
    data = glyph.substr(2);
  }
  // Checked after every kind of glyph, so "CPSP" changes the pen slot (2 or 1) in its own call.
  if (thickStrokes != thickBefore) {
    LabelAttrs[kSlotPen] = thickStrokes ? 2.0f : 1.0f;
    LabelAttrChanged |= SlotBit(kSlotPen);
    thickBefore = thickStrokes;
  }
  if (!data.empty()) {
    const int cls = std::clamp<int>(RoundToLong(LabelAttrs[kSlotPen]), 1, 15);
    PenSetStyleColor(dc, uint16_t(cls), TextColourIndex, 0);
    // Rotation applies only with an escapement and not on PostScript output; a slant tangent of
    // 0.06 or less in magnitude is ignored.
    StrokeFrame f{dc, x, y, unitX, unitY, glyphFlags,
                  TextFont.escapement != 0 && !TextToPostScript(),
                  std::fabs(TextFont.slantTan) > 0.06f};
    bool move = true;
    StrokeData(f, data, 0, 0, move);
    // Also closes a stroke left open when the step budget ran out.
    FrameFlush(f, 4);
  }
  ErrorLocation = 3036;
  return result;
}

void GlyphDraw(Device* dc, int16_t code, float& penX, float penY, float anchorX, float anchorY,
               float unitX, float unitY, int16_t& glyphFlags, int16_t& gridWidth) {
  // Codes outside the table draw as a space.
  if (code < 0 || code >= kGlyphCodes) code = 32;
  const int16_t width = GlyphWidthLoaded(code);
  // E.g. width 100 gives 100 x 21 / 150 = 14, and width 110 gives round(15.4) = 15.
  const int16_t grid = int16_t(std::clamp<int32_t>(RoundToLong(double(width) * 21.0 / 150.0), 0, 122));
  float ox = penX, oy = penY;
  if (TextFont.dirRad != 0.0f && !TextToPostScript())
    RotateLabelPoint(anchorX, anchorY, ox, oy, TextFont.dirRad);
  const std::string glyph = GlyphString(0, code);
  GlyphStrokeDraw(dc, glyph, ox, oy, unitX, unitY, glyphFlags, grid);
  // The advance uses the unrounded width: 110 moves the pen 15.4 x unitX.
  penX += float(width) * unitX * 21.0f / 150.0f;
  // Glyphs 50 wide or narrower return 0, so underlineStroke skips them.
  gridWidth = width > 50 ? grid : int16_t(0);
}

float SubSuperBaseline(float y0, int ss, float h, float offset) {
  // E.g. y0 0, h 10, offset 0.1: a subscript sits at -2, a superscript at 3.4.
  if (ss == 1) return y0 - 2.0f * h * offset;
  if (ss == 2) return y0 + 2.0f * h * 1.7f * offset;
  return y0;
}

void FontHeightSwitch(int16_t& oldState, int16_t newState, int16_t namedFont) {
  // Only named fonts off PostScript change the device height, and only when the state crosses
  // between zero and nonzero; the state is recorded in every case.
  if (namedFont && !TextToPostScript() && (oldState != 0) != (newState != 0))
    LabelFont.height = RoundToLong(newState ? TextFont.subDevHeight : TextFont.devHeight);
  oldState = newState;
}

void TextRunFlush(Device* dc, std::string& run, float& penX, float penY, float anchorX,
                  float anchorY, bool symbol, bool& reposition) {
  if (run.empty()) return;
  if (symbol) LabelFont.face = "Symbol";
  float px = penX, py = penY;
  if (TextFont.escapement != 0) RotateLabelPoint(anchorX, anchorY, px, py, TextFont.dirRad);
  if (dc) {
    // The font is selected again when the logical font changed or was last selected on another
    // device context.
    if (LogFontChanged() || FontObjects.drawingDC != dc) FontSetAPI(dc, 1);
    if (OutputIsPlainMetafile()) {
      GdiPoint p;
      WorldToPixelPt(px, py, p);
      dc->TextOut(p.x, p.y, run);
    } else {
      // Off plain metafiles the text is drawn at the current point, which alignment 25 advances,
      // so the current point is moved only when reposition asks for it.
      if (reposition) WorldLineTo(dc, px, py, px, py, -1);
      dc->TextOut(0, 0, run);
    }
    // Without a device context the pen does not advance, but the run is still cleared.
    penX += float(TextMeasure(dc, run).cx) / TextPixelScaleX();
    if (OutputIsPlainMetafile()) {
      float ex = penX, ey = penY;
      if (TextFont.escapement != 0) RotateLabelPoint(anchorX, anchorY, ex, ey, TextFont.dirRad);
      WorldToPixelPt(ex, ey, LastPixelPoint);
    }
  }
  reposition = false;
  run.clear();
  if (symbol) LabelFont.face = TextFont.face;
}

void LabelDrawDevice(Device* dc, const std::string& text, float x, float y,
                     const StepBoxRec& box, int16_t /*flags*/) {
  ErrorLocation = 3009;
  const TextFontRec& t = TextFont;
  const bool named = t.named != 0;
  const float h = t.h;
  // The baseline lies half a height under the anchor.
  const float y0 = y - h / 2.0f;
  const float v = Pardata[22].Default;
  float penX = x + box.x1;
  bool reposition = true;
  std::string run;
  // In GDI terms 24 is baseline alignment and 25 adds TA_UPDATECP, which TextRunFlush's TextOut at
  // (0, 0) relies on.
  if (named && dc) dc->SetTextAlign(OutputIsPlainMetafile() ? 24 : 25);
  // A plain box skips markup: control characters become spaces and the line is one run.
  if (named && (box.flags & kBoxPlain)) {
    for (const char c : text) run += static_cast<unsigned char>(c) < 32 ? ' ' : c;
    TextRunFlush(dc, run, penX, y0, x, y, false, reposition);
    ErrorLocation = 3010;
    return;
  }

  int16_t heightState = 0, glyphFlags = 0, prevCode = 32;
  float runBaseline = y0;
  bool rangeUnderline = false, italicByLine = false, boldByLine = false;
  auto flush = [&] { TextRunFlush(dc, run, penX, runBaseline, x, y, false, reposition); };
  // The built-in command glyphs of "^I", "^i", "^J", "^j": slant and stroke weight.
  auto commandGlyph = [&](int code) {
    if (named) return;
    GlyphWidthLoaded(code);
    const std::string glyph = GlyphString(0, code);
    GlyphStrokeDraw(dc, glyph, penX, y0, t.unitX, t.unitY, glyphFlags, 0);
  };
  auto underlineStroke = [&](float ux, float baseline, float unitX, float unitY, int16_t grid) {
    // The stroke bytes decode to (0, -4) and (-grid, -4): from the advanced pen back across the
    // glyph, 4 grid units under its baseline.
    if (grid <= 0) return;
    float ox = ux, oy = baseline;
    if (t.dirRad != 0.0f) RotateLabelPoint(x, y, ox, oy, t.dirRad);
    const std::string stroke = std::string("RC@") + char(132) + char(grid + 128) + char(132);
    GlyphStrokeDraw(dc, stroke, ox, oy, unitX, unitY, glyphFlags, grid);
  };

  // Computed once, so each brace token is checked without rescanning the text.
  const std::vector<bool> unclosed = MarkupUnclosed(text);
  MarkupReader reader(text, named);
  for (MarkupToken tok = reader.Next(); tok.kind != MarkupToken::kEnd; tok = reader.Next()) {
    if (OutputFlags == kOutputStop) break;
    if (tok.kind == MarkupToken::kBrace) {
      // A "{" without its "}" is a character of the run it stands in.
      const bool command = !unclosed[tok.pos];
      // The run so far is output at normal height before the command runs.
      if (command) {
        flush();
        FontHeightSwitch(heightState, 0, t.named);
      }
      size_t pos = tok.pos;
      const int16_t code =
          LabelInlineCommand(dc, x, y, penX, text, pos, prevCode, t.named, &unclosed);
      reader.ResumeAfter(pos);
      if (command) reposition = true;
      if (code == 0) continue;
      tok.kind = MarkupToken::kChar;
      // A returned code, such as 123 for an unclosed "{", is drawn as an ordinary character.
      tok.code = code;
    }
    if (tok.kind != MarkupToken::kChar) {
      // The run so far is output before the style changes, so it keeps its own style.
      if (named) flush();
      if (tok.kind == MarkupToken::kItalic) {
        ItalicSet(tok.on, 2);
        commandGlyph(tok.on ? 'I' + kGlyphCaretOffset : 'i' + kGlyphCaretOffset);
        // Records whether the line leaves italic on, so that the end of the line can switch it
        // off.
        italicByLine = tok.on;
      } else if (tok.kind == MarkupToken::kBold) {
        BoldSet(tok.on, 2);
        commandGlyph(tok.on ? 'J' + kGlyphCaretOffset : 'j' + kGlyphCaretOffset);
        boldByLine = tok.on;
      } else {
        rangeUnderline = tok.on;
      }
      continue;
    }
    const float s = tok.ss ? t.subFactor : 1.0f;
    const float baseline = SubSuperBaseline(y0, tok.ss, h, v);
    const bool underlined = rangeUnderline || tok.underlined;
    if (named) {
      if (underlined != LabelFont.underline) {
        flush();
        LabelFont.underline = underlined;
      }
      // A sub- or superscript character always flushes and switches the height; with the flush at
      // its end, each such character is a run of its own.
      if (baseline != runBaseline || tok.ss) {
        flush();
        FontHeightSwitch(heightState, tok.ss ? 1 : 0, t.named);
        if (baseline != runBaseline) reposition = true;
        runBaseline = baseline;
      }
      if (tok.digitSpace) {
        flush();
        // A backslash draws nothing and moves the pen by t.d.
        penX += t.d;
        reposition = true;
      } else if (tok.code > 255) {
        flush();
        int16_t grid = 0;
        GlyphDraw(dc, tok.code, penX, baseline, x, y, t.unitX * s, t.unitY * s, glyphFlags, grid);
        if (underlined) underlineStroke(penX, baseline, t.unitX * s, t.unitY * s, grid);
        reposition = true;
      } else if (tok.symbol) {
        flush();
        run = std::string(1, char(tok.code));
        TextRunFlush(dc, run, penX, baseline, x, y, true, reposition);
      } else {
        run += char(tok.code);
      }
      if (tok.ss) {
        flush();
        FontHeightSwitch(heightState, 0, t.named);
        if (runBaseline != y0) reposition = true;
        runBaseline = y0;
      }
    } else {
      int16_t code = tok.code;
      // Built-in fonts map Symbol characters into the glyph table with SymbolMap mode 2.
      if (tok.symbol) SymbolMap(code, 2);
      int16_t grid = 0;
      GlyphDraw(dc, code, penX, baseline, x, y, t.unitX * s, t.unitY * s, glyphFlags, grid);
      if (underlined) underlineStroke(penX, baseline, t.unitX * s, t.unitY * s, grid);
    }
    prevCode = tok.code;
  }
  flush();
  FontHeightSwitch(heightState, 0, t.named);
  LabelFont.underline = false;
  if (italicByLine) {
    ItalicSet(0, 2);
    commandGlyph('i' + kGlyphCaretOffset);
  }
  if (boldByLine) {
    BoldSet(0, 2);
    commandGlyph('j' + kGlyphCaretOffset);
  }
  if (OutputFlags == kOutputStop) OutputFlags = kOutputFlagsScreen;
  ErrorLocation = 3010;
}
