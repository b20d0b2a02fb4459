// The targets of the output renderer: each opens its device and sets up the world window, and
// finishes its output (file, clipboard, preview, footer) after the steps are drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "output/export_flags.h"
#include "output/output_services.h"

class Device;

// Thrown by a target that could not start the print job.
struct PrinterJobError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class RenderTarget {
 public:
  virtual ~RenderTarget() = default;
  // The device drawn on (nullptr for PostScript); false when there is nothing to draw on (the
  // reason was shown, or there is no printer).
  virtual bool Open(const OutputRegion& region, ExportFlags flags) = 0;
  virtual Device* Dc() = 0;
  // After the steps: closes the output and tells the user what became of it.
  virtual void Finish(const OutputRegion& region, ExportFlags flags) = 0;
};

// The target of the flags: the printer (0x0004), a bitmap (0x0018, JPG), a metafile or the
// PostScript buffer.
std::unique_ptr<RenderTarget> MakeRenderTarget(ExportFlags flags);

// Takes the pen, brush and font out of `dc` (and with `measuring` the font out of the measuring
// device), as a target does when it finishes.
void ReleaseDeviceObjects(Device* dc, bool measuring);

// True when the flags draw a metafile (on a device context, no printer, no bitmap).
bool DrawsMetafile(ExportFlags flags);

// Maps the region onto the screen-sized picture of the print scale (a "-S" export), or takes
// the printer's scales. Returns the picture's size in twips for screen-referenced exports. A
// screen-referenced metafile is drawn in finer units (ScreenMetafileUnitsPerPixel).
void SetExportWorldWindow(const OutputRegion& r, ExportFlags flags, float& widthTwips,
                          float& heightTwips);

// The box "ZEF Export" with the message and two line ends.
void ShowExportMessage(const std::string& message);
