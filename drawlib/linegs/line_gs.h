// Anti-aliased lines, ellipses and elliptic arcs in one colour, either straight onto a device
// with pixel access (the GP members) or into a 32-bit pixel array that is written back to the
// bitmap afterwards (the DIB members). A device without pixel access gets plain lines from the
// line members and nothing from the curve members. Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <vector>

class Device;

class LineGS {
 public:
  // Takes the bitmap device and its size (limited to the device's surface) and loads its pixels
  // into the array. A device without pixel access loads nothing. The device must outlive the
  // array: Array2Pic writes back to it.
  void DIB(Device* dc, int32_t width, int32_t height);

  // Ellipse around the centre and elliptic arc from the start to the end angle (degrees, 0
  // towards negative y, running towards positive x); step mode 1 places the points twice as
  // densely.
  void CircleGP(Device* dc, float cx, float cy, float rx, float ry, uint32_t colour,
                int32_t stepMode);
  void ArcGP(Device* dc, float cx, float cy, float rx, float ry, float startDeg, float endDeg,
             uint32_t colour, int32_t stepMode);
  void CircleDIB(float cx, float cy, float rx, float ry, uint32_t colour, int32_t stepMode);
  void ArcDIB(float cx, float cy, float rx, float ry, float startDeg, float endDeg,
              uint32_t colour, int32_t stepMode);
  void SetRGBComponents(uint32_t colour);
  // One pixel wide line by integer stepping, its sides and end caps blended.
  void LineGP(Device* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
  void LineDIB(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
  // Writes the array back to the bitmap and forgets it.
  void Array2Pic();
  // A line of the width (1 to 1000 pixels) whose two edge pixels are blended by their share.
  void WuLineGP(Device* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour,
                int32_t width);
  void WuLineDIB(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t width);
  // A plain solid line of the width and colour; the device's pen is restored afterwards.
  static void DrawLineFast(Device* dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           uint32_t colour, int32_t width);

  // True between DIB and Array2Pic.
  bool PixelsLoaded() const { return loaded_; }

 private:
  // Where a member draws: onto a device or into the array, and the pixel rectangle that
  // stepping is limited to.
  struct Target;
  Target ArrayTarget() const;
  // Angle step in radians for the radius: 1.0681413 / |r|, half that in step mode 1.
  static float AngleStep(float radius, int32_t stepMode);
  // Blend the current colour with alpha 0..255 into a device pixel or an array pixel: above 252
  // the pixel takes the colour, 0 leaves it unchanged.
  void BlendPixelGP(Device* dc, int32_t x, int32_t y, int32_t alpha);
  void BlendPixelDIB(int32_t x, int32_t y, int32_t alpha);
  void BlendPixel(const Target& t, int32_t x, int32_t y, int32_t alpha);
  void SolidPixel(const Target& t, int32_t x, int32_t y);
  void WuLine(const Target& t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour,
              int32_t width);
  void Line(const Target& t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
  void Circle(const Target& t, float cx, float cy, float rx, float ry, uint32_t colour,
              int32_t stepMode);
  void Arc(const Target& t, float cx, float cy, float rx, float ry, float startDeg, float endDeg,
           uint32_t colour, int32_t stepMode);
  static void OffWholeNumbers(float& x, float& y);
  void SpreadPoint(const Target& t, float px, float py);

  Device* dibDC_ = nullptr;
  int32_t width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;  // row-major, 0x00RRGGBB as the DIB's bytes blue, green, red
  bool loaded_ = false;
  int32_t red = 0, green = 0, blue = 0;
  uint32_t colour = 0;
};

// The library's one LineGS object, made on first use.
LineGS& SharedLineGS();
