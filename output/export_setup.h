// The export dialog's choices without widgets: the graphics, framing and output words, the
// option boxes, the reading of a settings text and the settings text they give.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/export_formats.h"

// kGraphicsOptions, the graphics options, come from the table of export formats.
inline constexpr int kFrameOptions = 4;
inline constexpr int kOutputOptions = 2;

struct ExportSetup {
  int16_t graphics = 0;  // selected graphics option 0 .. kGraphicsOptions - 1
  int16_t frame = 2;     // selected framing option 0..3
  int16_t output = 1;    // 0 disk, 1 clipboard
  bool emf = false;
  bool includeZEF = false;
  bool gifTransparent = true;
  bool lineSmooth = true;
  bool clipboardEnabled = true;
  std::string graphicsWord = "WMF-P ", frameWord = "Frame ", outputWord = "Clip";

  // Graphics option i as the "Enhanced MF" box makes it: its format's choice (tag, caption,
  // tooltip), or an empty choice outside the options.
  const ExportChoice& GraphicsChoice(int i) const;
  std::string GraphicsCaption(int i) const { return GraphicsChoice(i).caption; }
  std::string GraphicsTag(int i) const;
  // Graphics option i may go to the clipboard (else it goes to disk only).
  bool GraphicsToClipboard(int i) const;

  // Reads the settings text the dialog is shown with ("" gives " Draw Clip LnSmooth").
  void ApplyInput(const std::string& settings);
  void ClickGraphics(int16_t index);
  void ClickFrame(int16_t index);
  void ClickOutput(int16_t index);
  void SetEMF(bool checked);
  // The settings text of the current choices.
  std::string ShowCapt() const;
};

// The index of the tag the text holds; where one tag holds another ("EPS" within "EPSI"), the
// longer one, so that the order of the tags never decides. -1 when it holds none.
int TagInText(const std::string& text, const std::vector<std::string>& tags);

// The resolution note: the print scale and the dots per inch of the bitmaps an export then
// writes, at the size the drawing prints.
std::string ExportInfoText(float printScale);
