// A filled ground under a drawing: the background colour of a picture or a page.
#pragma once

class Device;

// Fills the world rectangle (left, bottom)-(right, top) with `rgb` on the target the output
// flags name: the device context, or the PostScript buffer (where the pen colour is then the
// scheme's foreground colour again).
void FillWorldRect(Device* dc, float left, float bottom, float right, float top, unsigned rgb);
