// Anti-aliased lines in one colour, drawn straight onto a device with pixel access; a device
// without pixel access gets a plain line. Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>

class Device;

class LineGS {
 public:
  // A line of the width (1 to 1000 pixels) whose two edge pixels are blended by their share.
  void WuLineGP(Device* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour,
                int32_t width);

 private:
  // The device and the pixel rectangle that stepping is limited to.
  struct Target;
  void SetRGBComponents(uint32_t colour);
  // Blends the current colour with alpha 0..255 into a pixel: above 252 the pixel takes the
  // colour, 0 leaves it unchanged.
  void BlendPixel(const Target& t, int32_t x, int32_t y, int32_t alpha);
  void SolidPixel(const Target& t, int32_t x, int32_t y);
  void WuLine(const Target& t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour,
              int32_t width);
  // A plain solid line of the width and colour; the device's pen is restored afterwards.
  static void DrawLineFast(Device* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           uint32_t colour, int32_t width);

  int32_t red = 0, green = 0, blue = 0;
  uint32_t colour = 0;
};

// The library's one LineGS object, made on first use.
LineGS& SharedLineGS();
