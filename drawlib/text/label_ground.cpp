/*
 * Fills a world rectangle in one colour, either as a closed PostScript polyline followed by a
 * reset to the foreground colour, or as a device rectangle in pixels.
 */
#include "drawlib/text/label_ground.h"

#include "drawlib/color_scheme.h"
#include "drawlib/device/world_window.h"
#include "drawlib/ps_interface.h"
#include "platform/gdi/device.h"

void FillWorldRect(Device* dc, float left, float bottom, float right, float top, unsigned rgb) {
  if (OutputFlags == kOutputStop) return;
  if (OutputFlags & kOutputPostScript) {
    PSColor(rgb);
    PSPolyline(left, bottom, 1);
    PSPolyline(right, bottom, 2);
    PSPolyline(right, top, 2);
    PSPolyline(left, top, 2);
    PSPolyline(left, bottom, 2);
    PSPolyline(left, bottom, 8);
    PSColor(SchemeForeColor);
  } else if ((OutputFlags & kOutputGdi) && dc) {
    int32_t l, t, r, b;
    // The top-left and bottom-right world corners map to the pixel corners that the device fill
    // takes.
    WorldToPixel(left, top, l, t);
    WorldToPixel(right, bottom, r, b);
    dc->FillRect(l, t, r, b, rgb);
  }
}
