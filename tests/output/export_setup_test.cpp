/*
 * Tests the export setup model, which reads a settings text into its selections (graphics option,
 * frame, output, GIF transparency, line smoothing) and rebuilds that text with ShowCapt. It also
 * tests the helpers the model relies on: whole-tag matching, the clipboard rule of each format's
 * row, finding a format by word or by flags, and the footer field list. Each case starts from a
 * fresh ExportSetup filled through Shown, so no selection carries over from one case to the next.
 */
#include "output/export_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "output/export_flags.h"
#include "output/export_formats.h"
#include "output/footer_fields.h"

namespace {

ExportSetup Shown(const std::string& input) {
  ExportSetup e;
  e.ApplyInput(input);
  return e;
}

TEST(ExportSetupModel, InputsGiveTheirSelectionsAndSettingsText) {
  struct Case {
    const char* input;
    int16_t graphics, frame, output;
    bool transparent, smooth;
    const char* text;
  };
  // An empty input gives the defaults: option 0, frame 2, output 1, and the text "WMF-P Frame
  // Clip". "(Opaque)" turns GIF transparency off. The last case's Clip comes back as Disk with
  // output 0.
  const Case cases[] = {
      {"", 0, 2, 1, true, true, "WMF-P Frame Clip"},
      {"GIF-S Page Disk (Opaque)  (LnSmooth) ", 4, 3, 0, false, true,
       "GIF-S Page Disk (Opaque)  (LnSmooth) "},
      {"EPSPage Disk", 3, 3, 0, true, false, "EPSPage Disk"},
      {"BMP-S Marg Clip", 2, 1, 1, true, false, "BMP-S Marg Clip"},
      {"EMF-S Frame Clip (InclZEF) ", 1, 2, 1, true, false, "EMF-S Frame Clip (InclZEF) "},
      {"GIF-S Frame Clip", 4, 2, 0, true, false, "GIF-S Frame Disk"},  // GIF goes to disk only
  };
  for (const Case& c : cases) {
    const ExportSetup e = Shown(c.input);
    EXPECT_EQ(e.graphics, c.graphics) << c.input;
    EXPECT_EQ(e.frame, c.frame) << c.input;
    EXPECT_EQ(e.output, c.output) << c.input;
    EXPECT_EQ(e.gifTransparent, c.transparent) << c.input;
    EXPECT_EQ(e.lineSmooth, c.smooth) << c.input;
    EXPECT_EQ(e.ShowCapt(), c.text) << c.input;
  }
}

TEST(ExportSetupModel, EpsGreysClipboardAndWmfEnablesItWithoutReselecting) {
  ExportSetup e = Shown("");
  // Option 3 is EPS, which cannot go to the clipboard, so output switches to 0 and the clipboard
  // is disabled. Clicking WMF again enables the clipboard but keeps output 0, so the text ends in
  // "Disk".
  e.ClickGraphics(3);
  EXPECT_EQ(e.output, 0);
  EXPECT_FALSE(e.clipboardEnabled);
  e.ClickGraphics(0);
  EXPECT_TRUE(e.clipboardEnabled);
  EXPECT_EQ(e.output, 0);
  EXPECT_EQ(e.ShowCapt(), "WMF-P Frame Disk");
}

TEST(ExportSetupModel, OnlyMetafilesAndBitmapsMayGoToTheClipboard) {
  const std::pair<const char*, bool> cases[] = {{"WMF-P ", true},  {"WMF-S ", true},
                                                {"BMP-S ", true},  {"EPS", false},
                                                {"GIF-S ", false}, {"JPG-S", false}};
  // The cases table is indexed by option number, so the option count must match its six rows.
  ASSERT_EQ(kGraphicsOptions, 6);
  for (int16_t i = 0; i < kGraphicsOptions; ++i) {
    ExportSetup e = Shown(" Draw Clip");
    e.ClickGraphics(i);
    EXPECT_EQ(e.graphicsWord, cases[i].first);
    EXPECT_EQ(e.clipboardEnabled, cases[i].second) << cases[i].first;
    // Every case starts from " Draw Clip", so output stays 1 where the clipboard is allowed and
    // drops to 0 where it is not.
    EXPECT_EQ(e.output, cases[i].second ? 1 : 0) << cases[i].first;
  }
}

// A settings text selects the tag it holds whole: a tag within a longer one ("EPS" within a
// format's "EPSI ") is not taken for it, whatever the order of the tags.
TEST(ExportSetupModel, ATagIsFoundWholeWhateverTheOrderOfTheTags) {
  // TagInText returns the index of the matched tag in the given list, or -1. "EPSFrame Disk"
  // matches entry 0 of tags but entry 1 of reversed, because "EPSI " is not whole in it.
  const std::vector<std::string> tags{"EPS", "EPSI ", "WMF-P "}, reversed{"EPSI ", "EPS"};
  const struct {
    const char* text;
    int tag, reversedTag;
  } cases[] = {
      {"EPSI Frame Disk", 1, 0},
      {"EPSFrame Disk", 0, 1},
      {"WMF-P Frame Clip", 2, -1},
      {" Draw Clip LnSmooth", -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TagInText(c.text, tags), c.tag) << c.text;
    EXPECT_EQ(TagInText(c.text, reversed), c.reversedTag) << c.text;
  }
}

// Which exports put their picture on the clipboard is read from their format's row: a metafile
// always (saved to disk too when asked), a bitmap when it is not saved, the others never.
TEST(ExportSetupModel, TheClipboardFollowsTheFormatsRow) {
  // A WMF or EMF spec gives true with Clip or with Disk. BMP-S gives true with Clip and false with
  // Disk. GIF, EPS, JPG and PRN give false, and TIF, whose word yields no flags, also gives false.
  const std::pair<const char*, bool> cases[] = {
      {"WMF-P Frame Clip", true}, {"WMF-S Disk", true},  {"EMF-S Page Disk", true},
      {"BMP-S Frame Clip", true}, {"BMP-S Disk", false}, {"GIF-S Frame Clip", false},
      {"EPSPage Disk", false},    {"JPG-S Disk", false}, {"PRN", false},
      {"TIF Clip", false},
  };
  for (const auto& [spec, clipboard] : cases)
    EXPECT_EQ(ExportGoesToClipboard(ExportFlagsFromSpec(spec)), clipboard) << spec;
}

TEST(ExportSetupModel, EveryOptionGivesTheFlagsAndFileOfItsOwnFormat) {
  for (bool emf : {false, true}) {
    ExportSetup e;
    e.SetEMF(emf);
    for (int i = 0; i < kGraphicsOptions; ++i) {
      const std::string tag = e.GraphicsTag(i);
      SCOPED_TRACE(tag);
      // The first three letters of an option's tag name its format. Flags parsed back from that
      // tag plus "Page Disk" must lead to the same format, for both the WMF and the EMF tag sets.
      const ExportFormat* format = ExportFormatOfWord(tag.substr(0, 3));
      ASSERT_NE(format, nullptr);
      EXPECT_EQ(ExportFormatOfFlags(ExportFlagsFromSpec(tag + "Page Disk")), format);
      ASSERT_NE(format->file.extension, nullptr);
      EXPECT_EQ(tag.substr(0, 3), format->word);
    }
  }
  for (const ExportFormat& f : kExportFormats)  // a format with a file has its writer
    EXPECT_EQ(f.file.extension == nullptr, f.file.write == nullptr) << f.word;
  EXPECT_EQ(ExportFormatOfFlags(ExportFlagsFromSpec("PRN")), ExportFormatOfWord("PRN"));
  // Zero flags match no format.
  EXPECT_EQ(ExportFormatOfFlags(0), nullptr);
  EXPECT_EQ(ExportFormatOfFlags(kExportGif | kExportBitmap), nullptr);  // two formats: none
}

TEST(ExportSetupModel, EnhancedMetafileSwitchesCaptionsAndTags) {
  ExportSetup e = Shown("");
  e.ClickGraphics(1);
  e.SetEMF(true);
  EXPECT_EQ(e.graphicsWord, "EMF-S ");
  // With EMF on, option 0's caption names EMF-P as well.
  EXPECT_EQ(e.GraphicsCaption(0), "Windows Metafile (EMF-P) - Format for Printer");
  e.SetEMF(false);
  EXPECT_EQ(e.graphicsWord, "WMF-S ");
  e.ClickGraphics(2);
  e.SetEMF(true);
  EXPECT_EQ(e.graphicsWord, "BMP-S ");  // only the metafile options change
}

TEST(ExportSetupModel, SmoothingAddsOnlyToBitmapsAndTheInfoTextShowsTheResolution) {
  ExportSetup e = Shown("");
  e.lineSmooth = true;
  EXPECT_EQ(e.ShowCapt(), "WMF-P Frame Clip");
  e.ClickGraphics(2);
  EXPECT_EQ(e.ShowCapt(), "BMP-S Frame Clip (LnSmooth) ");
  EXPECT_EQ(ExportInfoText(0.7f),
            "At the current Print Scale (0.70) the resolution of the exported bitmaps (BMP and "
            "GIF) will be 96 dots per inch (DPI).");
}

// FooterFieldAdd appends the field and a "|" and returns false for a duplicate. It compares whole
// fields, so "Filename" is still added after "Filename and Path".
TEST(FooterFieldList, EachFieldOnceByWholeWord) {
  std::string list;
  EXPECT_TRUE(FooterFieldAdd(list, "Date"));
  EXPECT_FALSE(FooterFieldAdd(list, "Date"));
  EXPECT_EQ(list, "Date|");
  EXPECT_TRUE(FooterFieldAdd(list, "Filename and Path"));
  EXPECT_TRUE(FooterFieldAdd(list, "Filename"));
  EXPECT_EQ(list, "Date|Filename and Path|Filename|");
}

}  // namespace
