/*
 * Holds the export dialog's state as plain fields and rebuilds its settings text. The graphics
 * options are the tagged choices of the formats that are not themselves enhanced, and the EMF box
 * swaps each for its enhanced format's choice where that choice has a tag. ApplyInput reads a
 * settings text through the same Click methods the widgets call, so the clipboard rule holds
 * either way. ShowCapt joins the three words and adds the boxes the chosen format reads.
 */
#include "output/export_setup.h"

#include <array>
#include <cmath>
#include <string_view>

#include "output/export_resolution.h"
#include "platform/runtime_numbers.h"

namespace {

constexpr const char* kFrameTags[kFrameOptions] = {"Box ", "Marg ", "Frame ", "Page "};
constexpr const char* kOutputTags[kOutputOptions] = {"Disk", "Clip"};

// A graphics option: a choice of a format of the table.
struct GraphicsOption {
  const ExportFormat* format = nullptr;
  int choice = 0;
};

// Filled in table order: for each format that is not enhanced, choice 0 then choice 1, each only
// where it has a tag.
constexpr std::array<GraphicsOption, kGraphicsOptions> kGraphics = [] {
  std::array<GraphicsOption, kGraphicsOptions> options{};
  int n = 0;
  for (const ExportFormat& f : kExportFormats)
    if (!(f.flags & kExportEnhanced))
      for (int c = 0; c < 2; ++c)
        if (f.choices[c].tag) options[size_t(n++)] = {&f, c};
  return options;
}();

constexpr ExportChoice kNoChoice{};

bool Has(const std::string& s, const std::string& word) {
  return s.find(word) != std::string::npos;
}

}  // namespace

const ExportChoice& ExportSetup::GraphicsChoice(int i) const {
  if (i < 0 || i >= kGraphicsOptions) return kNoChoice;
  const GraphicsOption& option = kGraphics[size_t(i)];
  // With the box checked, a format with an enhanced twin takes that twin's choice; an untagged
  // enhanced choice falls back to the plain one.
  const ExportFormat* enhanced = emf ? EnhancedFormatOf(*option.format) : nullptr;
  const ExportChoice& choice = (enhanced ? enhanced : option.format)->choices[option.choice];
  return choice.tag ? choice : option.format->choices[option.choice];
}

std::string ExportSetup::GraphicsTag(int i) const {
  const char* tag = GraphicsChoice(i).tag;
  return tag ? tag : "";
}

bool ExportSetup::GraphicsToClipboard(int i) const {
  return i >= 0 && i < kGraphicsOptions &&
         kGraphics[size_t(i)].format->clipboard != ExportClipboard::kNever;
}

void ExportSetup::ApplyInput(const std::string& settings) {
  // The words are found anywhere in the text as substrings, so a text that holds "Clip" anywhere
  // asks for the clipboard.
  const std::string s = settings.empty() ? " Draw Clip LnSmooth" : settings;
  includeZEF = Has(s, "InclZEF");
  gifTransparent = !Has(s, "Opaque");
  lineSmooth = Has(s, "LnSmooth");
  // EMF is set before the tags are gathered, so the tags searched are the enhanced ones where they
  // exist.
  if (Has(s, "EMF")) SetEMF(true);
  std::vector<std::string> tags;
  for (int16_t i = 0; i < kGraphicsOptions; ++i) tags.push_back(GraphicsTag(i));
  if (const int i = TagInText(s, tags); i >= 0) ClickGraphics(int16_t(i));
  // Every frame tag found is clicked, so the last match in table order wins, not the first in the
  // text.
  for (int16_t i = 0; i < kFrameOptions; ++i)
    if (Has(s, kFrameTags[i])) ClickFrame(i);
  // This runs after the graphics click: a disk-only format has already disabled the clipboard, so
  // "Clip" is then refused and disk stays.
  ClickOutput(Has(s, "Clip") ? 1 : 0);
  frameWord = kFrameTags[frame];
}

void ExportSetup::ClickGraphics(int16_t index) {
  if (index < 0 || index >= kGraphicsOptions) return;
  graphics = index;
  graphicsWord = GraphicsTag(index);
  // A disk-only format moves the output to disk and disables Clipboard; a format that may use it
  // enables it again.
  if (GraphicsToClipboard(index)) {
    clipboardEnabled = true;
  } else {
    ClickOutput(0);
    clipboardEnabled = false;
  }
}

void ExportSetup::ClickFrame(int16_t index) {
  if (index < 0 || index >= kFrameOptions) return;
  frame = index;
  frameWord = kFrameTags[index];
}

void ExportSetup::ClickOutput(int16_t index) {
  if (index < 0 || index >= kOutputOptions) return;
  // A disabled "Clipboard" cannot be chosen.
  if (index == 1 && !clipboardEnabled) return;
  output = index;
  outputWord = kOutputTags[index];
}

void ExportSetup::SetEMF(bool checked) {
  emf = checked;
  graphicsWord = GraphicsTag(graphics);  // only a metafile's tag changes
}

std::string ExportSetup::ShowCapt() const {
  std::string s = graphicsWord + frameWord + outputWord;
  // Each box's word is added only where the format reads it.
  const ExportFormat* format = ExportFormatOfWord(std::string_view(s).substr(0, 3));
  const ExportFlags words = format ? format->words : 0;
  if (includeZEF && (words & kExportInclZef)) s += " (InclZEF) ";
  if (!gifTransparent && (words & kExportOpaque)) s += " (Opaque) ";
  if (lineSmooth && (words & kExportSmooth)) s += " (LnSmooth) ";
  return s;
}

int TagInText(const std::string& text, const std::vector<std::string>& tags) {
  // Example: in "EPSI Frame" both "EPS" and "EPSI" match and "EPSI" wins by length. With equal
  // lengths the earlier index stays, since only a strictly longer tag replaces it.
  int found = -1;
  for (size_t i = 0; i < tags.size(); ++i)
    if (!tags[i].empty() && Has(text, tags[i]) &&
        (found < 0 || tags[i].size() > tags[size_t(found)].size()))
      found = int(i);
  return found;
}

std::string ExportInfoText(float printScale) {
  // A print scale that is not positive gives 0 dpi, and a non-finite result is shown as 0 too.
  double dpi = ScreenExportDpi(printScale);
  if (!std::isfinite(dpi)) dpi = 0;
  return "At the current Print Scale (" + Format(printScale, "0.00") +
         ") the resolution of the exported bitmaps (BMP and GIF) will be " + Format(dpi, "0") +
         " dots per inch (DPI).";
}
