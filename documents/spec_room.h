// The ink a drawing pass has put down so far around spectrum objects (trace segments and the
// labels of the objects), kept in columns of half a millimetre, so that the parameter list of
// a spectrum box can be set where nothing is drawn.
#pragma once

#include <cstdint>

class Device;

// Starts the record of a new drawing pass.
void SpecRoomClear();
// Called for each spectrum object step of a pass before it is drawn: a new pass (another
// device, or a step not after the one drawn before) starts a new record.
void SpecRoomObject(Device* dc, int16_t stepIndex);
// Called as a spectrum is drawn: one drawn outside the steps of a pass starts a record of its
// own.
void SpecRoomBeginSpectrum();

// Ink over the world rectangle (left, bottom)-(right, top).
void SpecRoomAddInk(float left, float bottom, float right, float top);
// A segment of a trace from (x1, y1) to (x2, y2).
void SpecRoomAddSegment(float x1, float y1, float x2, float y2);
// The outline of a spectrum object drawn in this pass: its frame, axis and captions as laid
// out.
void SpecRoomAddOutline(float left, float bottom, float right, float top);
// The box of a spectrum object drawn in this pass (world units): inside its frame from its
// bottom edge up, and where a parameter list in it starts looking for room.
struct SpecRoomBox {
  float left = 0, bottom = 0, right = 0, top = 0;
  float homeX = 0, homeY = 0;
};
void SpecRoomAddBox(const SpecRoomBox& box);
// The largest box of this pass that holds the point (x, y): the box a list drawn with an object
// lying in another's box (a line fit's further traces) shares with it; false when none does.
bool SpecRoomEnclosingBox(float x, float y, SpecRoomBox& box);
// The rectangle round the outlines and the label ink of this pass; false when there is none.
bool SpecRoomOutline(float& left, float& bottom, float& right, float& top);
// A digest of the trace segments recorded in this pass, to the tenth of a millimetre from the
// pass's first point (firstX, firstY): the same drawing gives the same digest on every device
// and wherever it lies.
uint64_t SpecRoomTraceDigest(float& firstX, float& firstY);
// Where a rectangle `width` wide and bottom..top high finds no ink with its left edge within
// from..to: the free position nearest to `prefer`, in steps of half a millimetre from it; false
// when there is none.
bool SpecRoomFindFree(float from, float to, float width, float bottom, float top, float prefer,
                      float& left);
