/*
 * Builds and runs the target that the renderer draws on: the printer page, a bitmap, a Windows or
 * enhanced metafile, or the PostScript buffer. MakeRenderTarget picks one from the export flags.
 * The renderer then calls Open, which sets the world window, checks the pixel size and sets the
 * library's output flags and its reference and measuring devices. The renderer draws on Dc and
 * finally calls Finish, which hands the result to the page footer, the clipboard or a save dialog.
 * When Open returns false nothing is drawn and Finish is not called.
 */
#include "output/render_targets.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "documents/file_location.h"
#include "drawlib/app_hooks.h"
#include "drawlib/color_scheme.h"
#include "drawlib/device/pen_cache.h"
#include "drawlib/device/world_window.h"
#include "drawlib/page_room.h"
#include "drawlib/params_apply.h"
#include "drawlib/pardata.h"
#include "drawlib/printer_interface.h"
#include "drawlib/ps_interface.h"
#include "drawlib/text/text_fonts.h"
#include "drawlib/util/error_location.h"
#include "output/bottom_label.h"
#include "output/export_files.h"
#include "output/export_flags.h"
#include "output/export_formats.h"
#include "output/export_pictures.h"
#include "output/export_resolution.h"
#include "output/output_printer.h"
#include "output/printer_control.h"
#include "platform/clipboard.h"
#include "platform/gdi/emf_writer.h"
#include "platform/gdi/tee_device.h"
#include "platform/gdi/wmf_writer.h"
#include "platform/msgbox.h"
#include "platform/runtime_numbers.h"

namespace {

// SizeFits checks a bitmap's width and its height against this limit, each side on its own.
constexpr int32_t kMaxBitmapSide = 20000;
constexpr int32_t kMaxMetafileSide = 32767;  // the 16-bit coordinates of Windows metafiles
// Enhanced metafiles: 32-bit coordinates, kept where 32-bit floats still count every unit.
constexpr int32_t kMaxEnhancedMetafileSide = 1 << 24;
// The screen that screen-referenced metafiles name: 96 dpi, 1920 x 1080 pixels.
constexpr int32_t kScreenPixelsX = 1920, kScreenPixelsY = 1080;
// This is the physical size of that screen as the enhanced metafile header names it: 1920 pixels
// at 96 dpi are 20 inches, or 508 mm, and 1080 pixels are 285.75 mm, rounded to 286.
constexpr int32_t kScreenMmX = 508, kScreenMmY = 286;

struct PixelBox {
  int32_t width = 0, height = 0;
};

// Converts the top-left and bottom-right corners to pixels, so the result depends on the world
// window set just before. A region with no extent gives zero, and reversed corners give a negative
// side.
PixelBox PixelBoxOf(const OutputRegion& r) {
  int32_t px1, py1, px2, py2;
  WorldToPixel(r.left, r.top, px1, py1);
  WorldToPixel(r.right, r.bottom, px2, py2);
  return {px2 - px1, py2 - py1};
}

}  // namespace

// A metafile is drawn only for GDI output that names neither the printer nor a raster format. For
// example, GDI alone or GDI with EPS gives a metafile, while GDI with JPG gives a bitmap.
bool DrawsMetafile(ExportFlags flags) {
  return (flags & kExportGdi) &&
         !(flags & (kExportPrinter | kExportGif | kExportBitmap | kExportJpg));
}

// Puts the world window's origin at the region's top-left and returns the region's size at the
// print scale in twips.
void SetExportWorldWindow(const OutputRegion& r, ExportFlags flags, float& widthTwips,
                          float& heightTwips) {
  WorldWindow.x0 = r.left;
  WorldWindow.y0 = r.top;
  widthTwips = (r.right - r.left) * ExportPrintScale() / kTwipsToWorld;
  heightTwips = (r.top - r.bottom) * ExportPrintScale() / kTwipsToWorld;
  // A screen-referenced export takes its scale from the screen's pixels per world unit. A metafile
  // then multiplies that by its units per pixel, worked out from the picture's size in screen
  // pixels.
  if (flags & kExportScreenRef) {
    float perWorldUnit = ScreenExportPixelsPerWorldUnit(ExportPrintScale());
    if (DrawsMetafile(flags))
      perWorldUnit *= float(ScreenMetafileUnitsPerPixel(double(r.right - r.left) * perWorldUnit,
                                                        double(r.top - r.bottom) * perWorldUnit));
    WorldWindow.sx = WorldWindow.sy = perWorldUnit;
  } else {
    // Otherwise the printer set-up stores the pixel scales at the print scale. The origin is set
    // again afterwards so that it stays at the region's top-left.
    int16_t options = 35;
    PrinterSetupRun(options);
    WorldWindow.x0 = r.left;
    WorldWindow.y0 = r.top;
  }
}

namespace {

// A picture of `box` pixels, at most `limit` on a side; else a message with its size, the limit
// and what to do instead.
bool SizeFits(const PixelBox& box, int32_t limit, const std::string& kind,
              const std::string& remedy) {
  // Both sides must be positive and within the limit. For example, 25000 x 4000 pixels against a
  // bitmap's 20000 is too large, and 0 x 300 is too small.
  if (box.width > 0 && box.height > 0 && box.width <= limit && box.height <= limit) return true;
  const std::string size = std::to_string(box.width) + " x " + std::to_string(box.height);
  if (box.width <= 0 || box.height <= 0) {
    MsgBox("The region is too small to export (" + size + " pixels).", vbExclamation,
           "ZEF Export");
  } else {
    MsgBox("The picture is too large for " + kind + ": " + size + " pixels, where " +
               std::to_string(limit) + " pixels on a side are the most it can hold.\r\n\r\n" +
               remedy,
           vbExclamation, "ZEF Export");
  }
  return false;
}

}  // namespace

// Deselects the pen and font from the device. With `measuring` it also clears the measuring
// device's font; the printer target passes false because its Open already cleared that device.
void ReleaseDeviceObjects(Device* dc, bool measuring) {
  if (measuring) FontSetMeasure(TextMeasureDevice, 0);
  PenSetAPI(dc, 0, 0, 0);
  FontSetAPI(dc, 0);
}

namespace {

// The main window's preview frame: the image plus its border.
void ShowPreviewFrame(ExportPictures& pictures, float widthTwips, float heightTwips) {
  // Rounds the twips sizes and adds a fixed border to the width and to the height.
  pictures.ShowFrame(true, int32_t(std::lround(widthTwips)) + 110,
                     int32_t(std::lround(heightTwips)) + 180);
}

class PrinterTarget final : public RenderTarget {
 public:
  // Returns false, so that nothing is drawn, when the set-up finds no printer or no printer is
  // registered. A job that has already begun is drawn into rather than started again.
  bool Open(const OutputRegion&, ExportFlags) override {
    int16_t options = 7;
    if (PrinterSetupRun(options) == 0) return false;
    OutputPrinter* printer = RegisteredPrinter();
    if (!printer) return false;
    if (!printer->Printing() && !printer->BeginDocument()) {
      ErrorLocation = 7210;  // the job belongs to the printer set-up that just finished
      // The renderer catches this error, drops the job and reports it; the location set above
      // selects the PDF wording for a printer whose name holds PDF.
      throw PrinterJobError("The print job could not be started.");
    }
    // The page is rotated when the printable area does not match the print direction, and a square
    // area always counts as rotated. The same flag turns the page device and is stored as the EPS
    // rotation.
    int16_t rotated = PageMatchesOrientation(float(PrinterPage.printableWidth),
                                             float(PrinterPage.printableHeight))
                          ? 0
                          : 1;
    EpsRotatedSet(rotated);
    dc_ = printer->PageDevice(rotated != 0);
    if (!dc_) throw PrinterJobError("The printer has no page to draw on.");
    OutputFlags = kOutputFlagsPrinter;
    ReferenceDevice = dc_;
    // The measuring device is cleared while the page device becomes the reference. The renderer
    // puts both devices back however the render ends.
    TextMeasureDevice = nullptr;
    SetUpDevice(dc_);
    return true;
  }
  Device* Dc() override { return dc_; }
  void Finish(const OutputRegion&, ExportFlags) override {
    const float s = ExportPrintScale();
    // The footer's millimetre offsets become world units at the print scale and are added to the
    // printable area's bottom-left corner. At print scale 2 the offset in world units is half of
    // what it is at scale 1, so on paper the footer keeps the same distance from the edge.
    const float x = kFooterLeftMM * kWorldUnitsPerMM / s + PrintableRect.left;
    const float y = kFooterRaiseMM * kWorldUnitsPerMM / s + PrintableRect.bottom;
    DrawPrintCaption(dc_, BottomLabelText(""), x, y);
    ReleaseDeviceObjects(dc_, false);
  }
  static void SetUpDevice(Device* dc) { PenSetAPI(dc, 1, int32_t(SchemeForeColor), 4); }

 private:
  Device* dc_ = nullptr;
};

class BitmapTarget final : public RenderTarget {
 public:
  // A bitmap cannot be drawn without the registered pictures, so without them nothing is exported.
  bool Open(const OutputRegion& r, ExportFlags flags) override {
    pictures_ = RegisteredExportPictures();
    if (!pictures_) return false;
    SetExportWorldWindow(r, flags, widthTwips_, heightTwips_);
    const PixelBox box = PixelBoxOf(r);
    if (!SizeFits(box, kMaxBitmapSide, "a bitmap", "Export it at a smaller print scale."))
      return false;
    // A print-scaled export shows its frame at the bitmap's own size in screen pixels, which
    // replaces the twips from the world window. A screen-referenced export keeps those twips.
    if (!(flags & kExportScreenRef)) {
      widthTwips_ = float(box.width) * kTwipsPerScreenPixel;
      heightTwips_ = float(box.height) * kTwipsPerScreenPixel;
    }
    ReferenceDevice = nullptr;
    // Of the export flags, only the smoothing bit reaches the output flags, beside the bitmap
    // mark.
    OutputFlags = uint16_t((flags & kExportSmooth) | kOutputFlagsBitmap);
    dc_ = pictures_->PictureBegin(box.width, box.height, 1.0, SchemeBackColor);
    // A null device means the bitmap of that size could not be had.
    if (!dc_) {
      MsgBox("Not enough memory for a bitmap of " + std::to_string(box.width) + " x " +
                 std::to_string(box.height) + " pixels.",
             vbExclamation, "ZEF Export");
      return false;
    }
    // The bitmap measures its own text, so no reference device is set.
    TextMeasureDevice = dc_;
    PenSetAPI(dc_, 1, int32_t(SchemeForeColor), 4);
    return true;
  }
  Device* Dc() override { return dc_; }
  void Finish(const OutputRegion& region, ExportFlags flags) override {
    ReleaseDeviceObjects(dc_, true);
    pictures_->PictureEnd("", false);
    ShowPreviewFrame(*pictures_, widthTwips_, heightTwips_);
    std::string message;
    // The clipboard gets the picture as PNG. Its message is set only when the batch ends well. A
    // save to disk replaces that message, and an empty name from the dialog leaves it unchanged.
    if (ExportGoesToClipboard(flags)) {
      ClipboardBatch batch;
      ClipboardAddImage(pictures_->PictureEncoded("PNG"));
      if (batch.End()) message = "Windows Bitmap Copied to Clipboard.";
    }
    if (flags & kExportDisk) {
      const std::string name = ExportSaveAsDialog(FileLocationGet(kLocLastExport), flags, region);
      if (!name.empty()) {
        FileLocationSet(name, kSetLastExport);
        message = "Saved to Disk: " + name;
      }
    }
    if (!message.empty()) ShowExportMessage(message);
    pictures_->ShowFrame(false, 0, 0);
  }

 private:
  ExportPictures* pictures_ = nullptr;
  Device* dc_ = nullptr;
  float widthTwips_ = 0, heightTwips_ = 0;
};

class MetafileTarget final : public RenderTarget {
 public:
  // Here the registered pictures are optional. Without them there is no preview and no measuring
  // device, but the metafile is still written.
  bool Open(const OutputRegion& r, ExportFlags flags) override {
    pictures_ = RegisteredExportPictures();
    enhanced_ = (flags & kExportEnhanced) != 0;
    float widthTwips = 0, heightTwips = 0;
    SetExportWorldWindow(r, flags, widthTwips, heightTwips);
    const PixelBox box = PixelBoxOf(r);
    // A Windows metafile's coordinates are 16-bit; an enhanced metafile's are 32-bit.
    if (enhanced_ ? !SizeFits(box, kMaxEnhancedMetafileSide, "an enhanced metafile",
                              "Export it at a smaller print scale.")
                  : !SizeFits(box, kMaxMetafileSide, "a Windows metafile (WMF)",
                              "Export it at a smaller print scale, as a screen metafile "
                              "(WMF-S), or as an enhanced metafile (EMF-P)."))
      return false;
    // Only the metafile, GDI and enhanced bits pass to the output flags.
    OutputFlags = uint16_t(flags & (kOutputMetafile | kOutputGdi | kOutputEnhanced));
    Device* measure = pictures_ ? pictures_->MeasureDevice() : nullptr;
    const float s = ExportPrintScale();
    if (enhanced_) {
      EmfHeaderInfo info;
      // The frame is the print size in hundredths of a millimetre, so a region that prints 50 mm
      // wide gives frameRight 5000.
      info.frameRight = CLng(double(r.right - r.left) * 100 * s / kWorldUnitsPerMM);
      info.frameBottom = CLng(double(r.top - r.bottom) * 100 * s / kWorldUnitsPerMM);
      // A screen-referenced metafile names the fixed 96-dpi screen. Otherwise the reference device
      // is the printer paper at the pixel size of the print scale, with its millimetres worked
      // back from those pixels.
      if (flags & kExportScreenRef) {
        info.devicePixelsX = kScreenPixelsX;
        info.devicePixelsY = kScreenPixelsY;
        info.unitsPerDevicePixel = ScreenUnitsPerPixel(s);
        info.deviceMmX = kScreenMmX;
        info.deviceMmY = kScreenMmY;
      } else {
        // The printer page at the print scale's pixel size.
        const double pixelsPerMm = WorldWindow.sx * kWorldUnitsPerMM / s;
        info.devicePixelsX = int32_t(std::lround(PrinterPage.paperWidth * WorldWindow.sx / s));
        info.devicePixelsY = int32_t(std::lround(PrinterPage.paperHeight * WorldWindow.sy / s));
        info.deviceMmX = int32_t(std::lround(info.devicePixelsX / pixelsPerMm));
        info.deviceMmY = int32_t(std::lround(info.devicePixelsY / pixelsPerMm));
      }
      const std::string app = (flags & kExportScreenRef) ? "TOLVEN V 7.1" : "TOLVEN V 6.2g";
      // The description is two null-ended strings, the application and then the picture's name,
      // with one more null ending the list.
      info.description = app + '\0' + "ZEF1620 EMF - " + FileLocationGet(kLocDrawingName) +
                         '\0' + '\0';
      writer_ = std::make_unique<EmfWriter>(measure, info);
    } else {
      PlaceableBox placeable;
      // These values fit the 16-bit fields because SizeFits has already held the box to 32767 on a
      // side.
      placeable.right = int16_t(box.width);
      placeable.bottom = int16_t(box.height);
      // The value is held within 1 to 65535, the range of the header's 16-bit field.
      placeable.unitsPerInch = uint16_t(std::clamp<long>(
          std::lround(std::floor(WorldWindow.sx * 1021.08f / s)), 1, 65535));
      writer_ = std::make_unique<WmfWriter>(measure, placeable);
    }
    // Anisotropic mapping with the pixel box as window extent lets a viewer stretch the picture to
    // any frame. The transparent background mode leaves the space behind text unpainted, and
    // winding fill fills overlapping parts of a path.
    writer_->SetMapMode(kMapModeAnisotropic);
    writer_->SetWindowExt(box.width, box.height);
    writer_->SetWindowOrg(0, 0);
    writer_->SetBkMode(kBkModeTransparent);
    writer_->SetPolyFillMode(kPolyFillWinding);
    dc_ = writer_.get();
    // PreviewSize must run before PictureBegin because it sets previewScale_. When the preview
    // cannot begin, drawing goes to the metafile alone; otherwise a tee device draws on both.
    if (pictures_) {
      PreviewSize(r, flags, box);
      if (Device* preview = pictures_->PictureBegin(box.width, box.height, previewScale_,
                                                    SchemeBackColor)) {
        tee_ = std::make_unique<TeeDevice>(*writer_, *preview);
        dc_ = tee_.get();
      }
    }
    // Text is measured on the pictures' device, or on no device when there are no pictures.
    ReferenceDevice = measure;
    TextMeasureDevice = measure;
    PenSetAPI(dc_, 1, int32_t(SchemeForeColor), 4);
    return true;
  }
  Device* Dc() override { return dc_; }

  void Finish(const OutputRegion& region, ExportFlags flags) override {
    ReleaseDeviceObjects(dc_, true);
    // The writer returns the finished metafile bytes, which both the pictures and the clipboard
    // receive.
    const std::string bytes = writer_->Finish();
    std::string message;
    if (pictures_) pictures_->PictureEnd(bytes, enhanced_);
    // The clipboard gets the metafile and, when there are pictures, a PNG of the preview. As with
    // bitmaps, a successful save replaces the clipboard message.
    if (ExportGoesToClipboard(flags)) {
      ClipboardBatch batch;
      ClipboardAddData(enhanced_ ? "image/x-emf" : "image/x-wmf", bytes);
      if (pictures_) ClipboardAddImage(pictures_->PictureEncoded("PNG"));
      if (batch.End())
        message = enhanced_ ? "Windows Metafile (EMF) Copied to ClipBoard"
                            : "Windows Metafile(WMF)Copied to ClipBoard";
    }
    if (pictures_) ShowPreviewFrame(*pictures_, previewWidthTwips_, previewHeightTwips_);
    if (flags & kExportDisk) {
      const std::string name = ExportSaveAsDialog(FileLocationGet(kLocLastExport), flags, region);
      if (!name.empty()) {
        FileLocationSet(name, kSetLastExport);
        message = "Saved to Disk: " + name;
      }
    }
    if (!message.empty()) ShowExportMessage(message);
    if (pictures_) pictures_->ShowFrame(false, 0, 0);
  }

 private:
  // The preview: the picture's own size for screen-referenced exports, else 0.8 of the print
  // size, kept within the spectrum picture less 300 twips.
  void PreviewSize(const OutputRegion& r, ExportFlags flags, const PixelBox& box) {
    // Without screen reference the preview starts at 0.8 of the region in twips. It then shrinks,
    // keeping its shape, to fit the picture space less 300 twips. For example, 6000 x 3000 against
    // a 4000 x 1500 limit becomes 4000 x 2000 and then 3000 x 1500. A limit of zero or less is
    // skipped.
    float w = (r.right - r.left) * 0.8f / kTwipsToWorld;
    float h = (r.top - r.bottom) * 0.8f / kTwipsToWorld;
    // The picture, which the clipboard also gets beside the metafile, has the metafile's own
    // size on a 96-dpi screen; the preview shows it stretched to its frame.
    if (flags & kExportScreenRef) {
      // The preview draws one pixel per screen pixel of the metafile, so its scale undoes the
      // metafile's units per pixel.
      previewScale_ = 1.0 / ScreenUnitsPerPixel(ExportPrintScale());
      w = float(box.width * previewScale_) * kTwipsPerScreenPixel;
      h = float(box.height * previewScale_) * kTwipsPerScreenPixel;
    } else {
      const float maxW = float(pictures_->SpacePictureWidthTwips() - 300);
      const float maxH = float(pictures_->SpacePictureHeightTwips() - 300);
      if (maxW > 0 && w > maxW) {
        h *= maxW / w;
        w = maxW;
      }
      if (maxH > 0 && h > maxH) {
        w *= maxH / h;
        h = maxH;
      }
    }
    previewWidthTwips_ = w;
    previewHeightTwips_ = h;
    // The preview scale is the print width in screen pixels divided by the box width, and
    // PictureBegin opens the preview at that scale.
    if (!(flags & kExportScreenRef) && box.width > 0)
      previewScale_ = double(r.right - r.left) * ExportPrintScale() / kTwipsToWorld /
                      kTwipsPerScreenPixel / box.width;
  }

  // A screen-referenced metafile's units to the screen's pixel (the world window set up).
  static int32_t ScreenUnitsPerPixel(float printScale) {
    // Expects the world window that SetExportWorldWindow set up. The result is its scale divided
    // by the screen's pixels per world unit, rounded.
    return int32_t(std::lround(WorldWindow.sx / ScreenExportPixelsPerWorldUnit(printScale)));
  }

  ExportPictures* pictures_ = nullptr;
  bool enhanced_ = false;
  std::unique_ptr<MetafileWriter> writer_;
  std::unique_ptr<TeeDevice> tee_;
  Device* dc_ = nullptr;
  double previewScale_ = 1.0;
  float previewWidthTwips_ = 0, previewHeightTwips_ = 0;
};

class EpsTarget final : public RenderTarget {
 public:
  bool Open(const OutputRegion& r, ExportFlags flags) override {
    // All the export flags become the output flags, and the PostScript header takes the footer
    // text and the region.
    OutputFlags = uint16_t(flags);
    PSHeader(BottomLabelText(""), r.left, r.bottom, r.right, r.top);
    return true;
  }
  // There is no device here: the renderer draws with a null device, and the drawing goes to the
  // PostScript buffer.
  Device* Dc() override { return nullptr; }
  void Finish(const OutputRegion& region, ExportFlags flags) override {
    // A saved EPS shows no box.
    ExportSaveAsDialog(FileLocationGet(kLocDefaultDrawing), flags, region);
  }
};

// Flags that name no target draw nothing.
class NoTarget final : public RenderTarget {
 public:
  // Returning false stops the renderer before it draws anything.
  bool Open(const OutputRegion&, ExportFlags) override { return false; }
  Device* Dc() override { return nullptr; }
  void Finish(const OutputRegion&, ExportFlags) override {}
};

}  // namespace

// The printer flag comes first. Without GDI, the target is EPS or nothing. With GDI, it is a
// metafile unless the printer or a raster format is named, and otherwise a bitmap.
std::unique_ptr<RenderTarget> MakeRenderTarget(ExportFlags flags) {
  if (flags & kExportPrinter) return std::make_unique<PrinterTarget>();
  if (!(flags & kExportGdi)) {
    if (flags & kExportEps) return std::make_unique<EpsTarget>();
    return std::make_unique<NoTarget>();
  }
  if (DrawsMetafile(flags)) return std::make_unique<MetafileTarget>();
  return std::make_unique<BitmapTarget>();
}

void ShowExportMessage(const std::string& message) {
  MsgBox(message + "\r\n\r\n", vbInformation, "ZEF Export");
}
